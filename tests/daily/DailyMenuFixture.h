// Fixture of the daily board's scene tests: the settings menu with the network up, the game's server address
// given back afterwards (and any daily try left), and the board's window opened from the menu's entry.
#pragma once

#include <cstdio>

#include "DailyBoardWindow.h"
#include "DailyRun.h"
#include "ServerAddress.h"
#include "network/LoopbackServer.h"
#include "settings/MenuFixture.h"

class DailyMenuFixture : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        host->answer(tk::platform::host::kIsNetworkConnected, true);
    }
    void TearDown() override {
        DailyRun::end();
        ServerAddress::set(previousAddress);
        MenuFixture::TearDown();
    }
    // Opens the menu, taps the entry and waits (bounded) for the server's answer.
    DailyBoardWindow* openBoard() {
        openMenu();
        tapItem(findByName(Setting::DAILY_BOARD_BUTTON, menu));
        auto* window = dynamic_cast<DailyBoardWindow*>(menu->getChildByTag(Setting::TAG_WINDOW));
        if (!window) return nullptr;
        EXPECT_TRUE(stepUntil([&] { return window->answered(); }, [&] { step(1.0f / 30); }));
        stepFor(0.5f);
        return window;
    }
    void shoot(const std::string& name) {
        const std::string path = savePng(name);
        EXPECT_FALSE(path.empty());
        std::printf("snapshot: %s\n", path.c_str());
    }

    std::string previousAddress = ServerAddress::get();
};
