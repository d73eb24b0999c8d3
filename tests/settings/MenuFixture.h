// Fixture of the settings-menu scene tests: the play fixture's package and game state, a recording host,
// the menu on screen, and taps on its buttons and on the items of its windows.
#pragma once

#include <memory>
#include <string>

#include "Modal.h"
#include "Setting.h"
#include "TranslateManager.h"
#include "engine/Director.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "platform/HostMethodIds.h"
#include "play/PlayFixture.h"
#include "support/TestHost.h"

class MenuFixture : public PlayFixture {
  protected:
    void SetUp() override {
        PlayFixture::SetUp();
        host = makeTestHost();
        namespace id = tk::platform::host;
        for (const auto& method : {id::kSendScreen, id::kOpenShareDialog, id::kShowLocalNotification,
                                   id::kCancelLocalNotification})
            host->answer(method);
        host->answer(id::kGetVersionName, std::string("1.2"));
    }
    void TearDown() override {
        host.reset();
        PlayFixture::TearDown();
    }

    struct Language {
        int type;
        const char* locale;
    };
    // The game's languages, each by its type and its locale.
    static constexpr Language kLanguages[] = {{0, "en"}, {9, "ja"}, {8, "ko"}, {1, "zh-tw"}};

    // The language, its string table and its atlas, as a pass through loading leaves them.
    void useLanguage(int type, const std::string& locale) {
        auto& frames = tk::SpriteFrameCache::getInstance();
        for (const char* old : {"en", "ja", "ko", "zh-tw"})
            frames.removeSpriteFramesFromFile(std::string("images/image_") + old + ".plist");
        frames.addSpriteFramesWithFile("images/image_" + locale + ".plist");
        data->setLanguageType(type);
        TranslateManager::getInstance()->load();
    }

    Setting* openMenu() {
        menu = Setting::scene();
        runScene(menu);
        step(0);
        return menu;
    }
    // The icon of button i (the normal image of its menu item).
    tk::MenuItemSprite* buttonItem(int i) const {
        tk::Node* holder = menu->getChildByTag(Setting::TAG_BUTTON + i);
        return holder ? dynamic_cast<tk::MenuItemSprite*>(holder->getChildren().at(0)) : nullptr;
    }
    void tapButton(int i) { tapItem(buttonItem(i)); }
    void tapItem(const tk::Node* item) {
        ASSERT_NE(item, nullptr);
        const tk::Size size = item->getContentSize();
        tap(item->convertToWorldSpace(tk::Vec2(size.width, size.height) * 0.5f));
    }
    // The window the menu opened at its window tag, after its pop-in.
    Modal* openWindow() {
        stepFor(0.3f);
        return dynamic_cast<Modal*>(menu->getChildByTag(Setting::TAG_WINDOW));
    }
    // The label under `root` that shows `text`, or null.
    tk::Label* labelShowing(const std::string& text, tk::Node* root) const {
        auto* label = dynamic_cast<tk::Label*>(root);
        if (label && label->getString() == text) return label;
        for (tk::Node* child : root->getChildren())
            if (tk::Label* found = labelShowing(text, child)) return found;
        return nullptr;
    }
    size_t hostCalls(const std::string& name) const { return host->callsOf(name).size(); }
    tk::Vec2 centre() const { return {384, 512}; }

    TestHost host;
    Setting* menu = nullptr;
};
