// Pictures of the settings menu and its windows for a person to look at, in every language.
#include <cstdio>
#include <string>

#include "Help.h"
#include "TranslateManager.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/PageView.h"
#include "settings/MenuFixture.h"

using namespace tk;

namespace {

// Opens the menu and its windows by taps, once per language, and saves a PNG at each stop, named
// after the window and the locale. The checks go no further than that a file was written and that
// the help and its tab were found; the look is left to the eye. Each window starts from a newly
// opened menu, so no earlier one covers it.
class MenuSnapshotTest : public MenuFixture {
  protected:
    void shoot(const std::string& name) {
        // Half a second lets pop-ins, scrolling and page turns come to rest before the picture.
        stepFor(0.5f);
        const std::string path = savePng(name);
        EXPECT_FALSE(path.empty());
        std::printf("snapshot: %s\n", path.c_str());
    }
};

TEST_F(MenuSnapshotTest, MenuAndWindowsInEveryLanguage) {
    data->setMissionProgress(6);
    data->setDiamond(120);
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.locale);
        useLanguage(language.type, language.locale);
        const std::string suffix = std::string("_") + language.locale;
        openMenu();
        shoot("settings_menu" + suffix);
        tapButton(Setting::MISSIONS);
        shoot("settings_missions" + suffix);
        drag({384, 200}, {384, 700});
        shoot("settings_missions_end" + suffix);
        openMenu();
        tapButton(Setting::LANGUAGE);
        shoot("settings_language" + suffix);
        openMenu();
        tapButton(Setting::STATUS);
        shoot("settings_status" + suffix);
        openMenu();
        tapButton(Setting::UNITS);
        shoot("settings_unit_warning" + suffix);
        openMenu();
        tapButton(Setting::HELP);
        shoot("settings_help_puzzle_0" + suffix);
        // openMenu has replaced the menu, so the help is looked up under the current one.
        auto* help = dynamic_cast<Help*>(menu->getChildByTag(Setting::TAG_HELP));
        ASSERT_NE(help, nullptr);
        help->getPageView()->scrollToPage(3);
        shoot("settings_help_puzzle_3" + suffix);
        Node* tab = findByName(Help::TAB_NAME, help);
        ASSERT_NE(tab, nullptr);
        tapItem(tab);
        help->getPageView()->scrollToPage(4);
        shoot("settings_help_unit_4" + suffix);
    }
}

}  // namespace
