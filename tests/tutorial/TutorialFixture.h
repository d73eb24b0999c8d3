// Fixture of the tutorial's scene tests: the generated package, a fresh store (a first launch), sounds
// recorded, launches through the loading scene, and the player's part of each step: tap the gift, tap the
// window's button once it has popped in, make the swipe the finger shows, use the unit's skill.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "Card.h"
#include "DataManager.h"
#include "Loading.h"
#include "Modal.h"
#include "TranslateManager.h"
#include "Tutorial.h"
#include "audio/RecordingAudioBackend.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/ui/Button.h"
#include "support/SceneFixture.h"

class TutorialFixture : public SceneFixture {
  protected:
    struct Swipe {
        int from, to;
    };
    // The swipe the finger shows in each gesture state.
    const std::map<int, Swipe> kScriptedSwipes{{5, {4, 1}},  {7, {1, 0}},  {9, {2, 1}},  {10, {1, 0}},
                                               {13, {0, 1}}, {15, {1, 2}}, {17, {5, 4}}, {18, {1, 4}}};

    void SetUp() override {
        SceneFixture::SetUp();
        ASSERT_TRUE(useGeneratedPackage()) << "build the package (target tessark_package) first";
        tk::AudioEngine::getInstance()->setBackend(std::make_unique<RecordingAudioBackend>(sounds));
        DataManager::destroyInstance();
        TranslateManager::getInstance()->load();
    }

    void TearDown() override {
        DataManager::destroyInstance();
        TranslateManager::getInstance()->load();  // the next test's language, not this one's
        tk::AudioEngine::getInstance()->setBackend(nullptr);
        SceneFixture::TearDown();
    }

    // A launch: the loading scene, then the scene it hands over to one frame later.
    void launch() {
        runScene(Loading::scene());
        step(1.0f / 30);
        step(0);  // the replacement's first actions run
    }

    DataManager* data() const { return DataManager::getInstance(); }
    int state() const { return data()->getTutorialState(); }
    Tutorial* tutorial() const { return dynamic_cast<Tutorial*>(runningScene()); }
    tk::Node* child(int tag) const { return runningScene()->getChildByTag(tag); }
    bool locked() const { return child(Game::TAG_LOCK) != nullptr; }
    Card* cardNode(int cell) const { return dynamic_cast<Card*>(child(cell + Game::CARD_TAG_OFFSET)); }
    std::set<Card*> cardNodes() const {
        std::set<Card*> cards;
        for (tk::Node* node : runningScene()->getChildren())
            if (auto* card = dynamic_cast<Card*>(node)) cards.insert(card);
        return cards;
    }

    static tk::Vec2 centreOf(const tk::Node* node) {
        const tk::Size& size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }
    Modal* window() const { return dynamic_cast<Modal*>(child(Game::TAG_WINDOW)); }
    // The open window's button (next, OK, or the skill window's use button).
    tk::ui::Button* windowButton() const {
        Modal* open = window();
        if (!open || !open->getChildLayer()) return nullptr;
        for (tk::Node* node : open->getChildLayer()->getChildren())
            if (auto* button = dynamic_cast<tk::ui::Button*>(node)) return button;
        return nullptr;
    }
    // Whether the open window shows a label with `text` (its title, its text, not a button's caption).
    bool windowShows(const std::string& text) const {
        Modal* open = window();
        if (!open || !open->getChildLayer()) return false;
        for (tk::Node* node : open->getChildLayer()->getChildren())
            if (auto* label = dynamic_cast<tk::Label*>(node); label && label->getString() == text)
                return true;
        return false;
    }
    // Steps until the window's button has popped in, at most `seconds`; false when none came.
    bool waitForWindowButton(float seconds = 3) {
        for (float waited = 0; waited < seconds; waited += 0.1f) {
            tk::ui::Button* button = windowButton();
            if (button && window()->getChildLayer()->getNumberOfRunningActions() == 0 && !locked())
                return true;
            step(0.1f);
        }
        return false;
    }
    bool tapWindowButton() {
        if (!waitForWindowButton()) return false;
        tap(centreOf(windowButton()));
        return true;
    }
    tk::Vec2 cell(int n) const { return tutorial()->getCardPosition(n); }
    // Swipes once the finger shows the step (no lock, and the last window gone), then lets the turn play out.
    void swipe(int from, int to) {
        for (int i = 0; i < 30 && (locked() || window() || !child(Tutorial::TAG_FINGER)); ++i) step(0.1f);
        drag(cell(from), cell(to));
        stepFor(1.0f);
    }
    // The skill button on the unit picture of slot 0, or null.
    tk::MenuItem* skillButton() const {
        tk::Node* picture = child(Game::TAG_UNIT_PICTURE);
        if (!picture) return nullptr;
        for (tk::Node* node : picture->getChildren())
            if (dynamic_cast<tk::Menu*>(node) && !node->getChildren().empty())
                return dynamic_cast<tk::MenuItem*>(node->getChildren().front());
        return nullptr;
    }
    bool useSkill() {
        for (int i = 0; i < 10 && window(); ++i) step(0.1f);  // the last text window goes
        if (!skillButton()) return false;
        tap(centreOf(skillButton()));
        if (!tapWindowButton()) return false;
        stepFor(2.0f);  // the cut-in, then the skill
        return true;
    }

    // Does the player's part of the current step: what the script asks for, once it can be done.
    void playStep() {
        const int now = state();
        if (now == 0) {
            tap({100, 100});
        } else if (now == 4 && !window()) {
            waitForWindowButton(4);  // the deal
        } else if (kScriptedSwipes.count(now)) {
            swipe(kScriptedSwipes.at(now).from, kScriptedSwipes.at(now).to);
        } else if (now == 21) {
            useSkill();
        } else {
            tapWindowButton();
        }
    }
    // The player's language from now on (language types: 0 English, 9 Japanese, 8 Korean, 1 Chinese).
    void useLanguage(int type) {
        data()->setLanguageType(type);
        TranslateManager::getInstance()->load();
    }
    std::string text(const std::string& key) const { return TranslateManager::getInstance()->getString(key); }

    // Plays from a first launch until the tutorial state is `target` (or stops moving on).
    void playUntil(int target) {
        launch();
        for (int guard = 0; guard < 40 && state() < target; ++guard) playStep();
        ASSERT_EQ(state(), target);
    }

    std::vector<std::string> sounds;
};
