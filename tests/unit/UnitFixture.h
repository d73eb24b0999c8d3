// Fixture of the unit-screen scene tests: the generated package and its atlases, a fresh game state with
// the tutorial over, a recording host that may offer a rewarded video, and taps on the roster's columns,
// the slots and the open window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "DataManager.h"
#include "Modal.h"
#include "TranslateManager.h"
#include "Unit.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "platform/HostMethodIds.h"
#include "platform/HostMethods.h"
#include "platform/RecordingHost.h"
#include "support/GameFixture.h"
#include "tessark_config.h"

// Drives a real unit screen from its first frame to its open windows. SetUp installs the host and
// a new game state, a test then adjusts the state through `data`, and start() builds the screen
// from it. The lookups and taps search the running screen through `unit`, so they need start() to
// have run. Each lookup gives null, or "(none)" for a cost text, when nothing matches, which lets
// a test assert absence.
class UnitFixture : public GameFixture<SceneFixture> {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        // A fatal failure here leaves SetUp early with `host` still null; TearDown still runs, and
        // resetting an empty pointer is harmless.
        ASSERT_TRUE(useGeneratedPackage()) << "build the package (target tessark_package) first";
        loadAtlases("en");
        host = std::make_unique<tk::platform::RecordingHost>(tk::platform::HostMethods::instance(),
                                                             TESSARK_HOST_CLASS);
        namespace ids = tk::platform::host;
        for (const auto& id : {ids::kShowVideo, ids::kShowAlertView, ids::kSendScreen}) host->answer(id);
        // Needs `host` to exist already. Tests that want the offer turn this on before start().
        setVideoReady(false);
        resetGame();
    }

    void TearDown() override {
        host.reset();
        GameFixture::TearDown();
    }

    static void loadAtlases(const std::string& locale) {
        for (const std::string& atlas : std::vector<std::string>{"images/main0.plist", "images/main1.plist",
                                                                 "images/image_" + locale + ".plist"})
            tk::SpriteFrameCache::getInstance().addSpriteFramesWithFile(atlas);
    }

    // May be called again in mid-test, for instance to withdraw the video while the offer window
    // is already open.
    void setVideoReady(bool ready) { host->answer(tk::platform::host::kIsReadyVideo, ready); }

    // A new game state (tutorial over): only unit 0, at level 1, in slot 0.
    void resetGame() {
        data = restartGame();
        // One past 22, the state of the tutorial's last text.
        data->setTutorialState(23);
    }

    Unit* start() {
        unit = Unit::scene();
        runScene(unit);
        // A frame of zero length lets the new scene begin running without moving the clock.
        step(0);
        return unit;
    }

    tk::Node* column(const char* part, int index) const {
        return unit->getRoster()->getInnerContainer()->getChildByName(Unit::columnNode(part, index));
    }
    tk::ui::Button* levelUpButton(int index) const {
        return dynamic_cast<tk::ui::Button*>(column("lvupbtn", index));
    }
    std::string costText(int index, const char* which) const {
        auto* label = levelUpButton(index)
                          ? dynamic_cast<tk::Label*>(levelUpButton(index)->getChildByName(which))
                          : nullptr;
        return label ? label->getString() : "(none)";
    }
    static bool shows(tk::Node* sprite, const std::string& frame) {
        auto* picture = dynamic_cast<tk::Sprite*>(sprite);
        return picture &&
               picture->isFrameDisplayed(tk::SpriteFrameCache::getInstance().getSpriteFrameByName(frame));
    }
    tk::Node* slot(int s) const { return unit->getChildByTag(Unit::TAG_SLOT + s); }

    // Brings the node into the roster's view (its left end, or its right end when the node lies beyond the
    // view there) and taps the node's centre.
    void tapInRoster(tk::Node* node) {
        ASSERT_NE(node, nullptr);
        tk::ui::ScrollView* roster = unit->getRoster();
        // Measured from the inner container's origin, so the current scroll position cancels out
        // and the jumps below don't invalidate it.
        const tk::Vec2 centre =
            node->convertToWorldSpace(tk::Vec2(node->getContentSize().width, node->getContentSize().height) *
                                      0.5f) -
            roster->getInnerContainer()->convertToWorldSpace({0, 0});
        roster->jumpToLeft();
        // The 40 keeps the tap off the view's right edge: in a view 600 wide, a centre at 570
        // scrolls right, while one at 550 is tapped from the left end.
        if (centre.x > roster->getContentSize().width - 40) roster->jumpToRight();
        tapCentre(node);
    }
    void tapCentre(tk::Node* node) {
        // A fatal assertion returns only from this helper, so the calling test carries on after a
        // null node.
        ASSERT_NE(node, nullptr);
        tap(node->convertToWorldSpace(tk::Vec2(node->getContentSize().width, node->getContentSize().height) *
                                      0.5f));
    }

    // The open (not closing) window of that name.
    Modal* window(const char* name) const {
        for (tk::Node* child : unit->getChildren()) {
            auto* modal = dynamic_cast<Modal*>(child);
            // A window that is closing may still be a child of the screen; the flag leaves it out,
            // so a test can expect null right after the closing tap.
            if (modal && modal->getName() == name && modal->getCloseOkFlg()) return modal;
        }
        return nullptr;
    }
    // Searches depth first for an exact match among the descendants; the root's own text is not
    // compared.
    static tk::Label* labelShowing(tk::Node* root, const std::string& shown) {
        for (tk::Node* child : root->getChildren()) {
            auto* label = dynamic_cast<tk::Label*>(child);
            if (label && label->getString() == shown) return label;
            if (tk::Label* inside = labelShowing(child, shown)) return inside;
        }
        return nullptr;
    }
    // The button of the window's contents whose caption reads getString(key).
    tk::ui::Button* windowButton(Modal* modal, const std::string& key) const {
        // Only direct children of the content layer are tried as buttons, but the caption may sit
        // at any depth inside one. The match depends on the language loaded at the time.
        for (tk::Node* child : modal->getChildLayer()->getChildren()) {
            auto* button = dynamic_cast<tk::ui::Button*>(child);
            if (button && labelShowing(button, text(key))) return button;
        }
        return nullptr;
    }
    static std::string text(const std::string& key) {
        return TranslateManager::getInstance()->getString(key);
    }

    bool played(const std::string& file) const {
        for (const std::string& line : sounds)
            if (line.rfind("effect ", 0) == 0 && line.find("/" + file + " ") != std::string::npos)
                return true;
        return false;
    }
    int playedCount(const std::string& file) const {
        int count = 0;
        for (const std::string& line : sounds)
            count += line.rfind("effect ", 0) == 0 && line.find("/" + file + " ") != std::string::npos;
        return count;
    }

    DataManager* data = nullptr;
    // Not owning: once another scene replaces the screen, a test that still needs it must hold its
    // own RefPtr.
    Unit* unit = nullptr;
    std::unique_ptr<tk::platform::RecordingHost> host;
};
