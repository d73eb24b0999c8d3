// Fixture of the game-services tests against the real server on loopback: a shared server (passwords,
// argon2id at the library's minimum cost), the desktop plug-in on the overlays of the director, and helpers
// that sign in through the overlay as a player types and wait, boundedly, for answers.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "CloudSave.h"
#include "engine/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/support/FileUtils.h"
#include "engine/ui/Button.h"
#include "network/LoopbackServer.h"
#include "platform/overlays/DesktopOverlays.h"
#include "platform/overlays/SignInOverlay.h"
#include "platform/services/DesktopGameServices.h"
#include "services/ServicesFixture.h"

class LoopbackServicesFixture : public ServicesFixture {
  protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        server =
            std::make_unique<LoopbackServer>(1706724309.5, [this](tessark::server::ServerConfig& config) {
                config.services.passwordCost = tessark::server::PasswordCost::minimum();
                config.services.proveScores = proveScores;
            });
        ASSERT_TRUE(server->running());
        overlays = std::make_unique<tk::platform::DesktopOverlays>(tk::platform::OverlaySettings{});
        startServices();
    }
    void TearDown() override {
        tk::platform::GameServicesPlugin::install(nullptr);
        services.reset();
        overlays.reset();
        ServicesFixture::TearDown();
        server.reset();
    }

    // The plug-in of the machine whose data folder is the writable path now.
    void startServices() {
        tk::platform::GameServicesPlugin::install(nullptr);
        services.reset();
        services =
            std::make_unique<tk::platform::DesktopGameServices>(tk::platform::DesktopGameServicesSettings{
                .serverUrl = server->url(),
                .askPassword = true,
                .sessionFile = tk::FileUtils::getInstance()->getWritablePath() + "game-services.json",
                .suggestedName = "",
                .overlayParent = [this] { return overlays->root(); },
                .translate = {},
            });
        tk::platform::GameServicesPlugin::install(services.get());
    }

    // Steps frames, with a little real time between them, until `done` holds (at most 5 s of real time).
    bool waitFor(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            step(1.0f / 30);
        }
        return true;
    }

    // Types into the sign-in overlay as a player would: the name, Tab, the password, Enter.
    void typeSignIn(const std::string& name, const std::string& password) {
        tk::platform::SignInOverlay* overlay = services->signInOverlay();
        ASSERT_NE(overlay, nullptr);
        tk::EventDispatcher* keys = tk::Director::getInstance()->getEventDispatcher();
        overlay->nameField()->setText("");
        tap(overlay->nameField()->convertToWorldSpace({10, 10}));
        keys->dispatchText(name);
        keys->dispatchKey(tk::KeyCode::KEY_TAB, true);
        keys->dispatchText(password);
        keys->dispatchKey(tk::KeyCode::KEY_ENTER, true);
    }

    // Opens the cloud-save screen, taps sign in and signs in; true once the screen shows the player signed
    // in.
    bool signInFromCloudScreen(const std::string& name, const std::string& password) {
        openCloudScreen();
        tapNamed("button1");
        if (!waitFor([this] { return services->signInOverlay() != nullptr; })) return false;
        typeSignIn(name, password);
        return waitFor([this] { return services->isSignedIn() && button("button1")->isEnabled(); });
    }

    // Opens the cloud-save screen and waits until its waiting window has gone (an answer, or 5 s).
    void openCloudScreen() {
        screen = CloudSave::scene();
        runScene(screen);
        step(0);
        waitFor([this] { return screen->getChildByTag(CloudSave::TAG_WINDOW) == nullptr; });
    }
    tk::ui::Button* button(const char* name) const {
        return dynamic_cast<tk::ui::Button*>(screen->getChildByName(name));
    }
    void tapNamed(const char* name) { tap(button(name)->getPosition()); }
    int requestsTo(const std::string& methodAndPath) const {
        int count = 0;
        for (const std::string& line : server->log())
            count += line.find(" " + methodAndPath + " ") != std::string::npos;
        return count;
    }

    std::unique_ptr<LoopbackServer> server;
    bool proveScores = false;  // set before SetUp: the server ranks only scores its replay reaches
    std::unique_ptr<tk::platform::DesktopOverlays> overlays;
    std::unique_ptr<tk::platform::DesktopGameServices> services;
    CloudSave* screen = nullptr;
};
