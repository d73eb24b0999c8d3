// The tessark program: reads the flags, points the engine at the package and the data directory, and runs
// the game in a window until it is closed.
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "DataManager.h"
#include "DesktopOptions.h"
#include "EmbeddedServer.h"
#include "Game.h"
#include "NativeCodeLauncher.h"
#include "ServerAddress.h"
#include "Splash.h"
#include "TranslateManager.h"
#include "engine/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/sdl/WindowLoop.h"
#include "engine/support/FileUtils.h"
#include "engine/support/Log.h"
#include "engine/support/Random.h"
#include "platform/DataFolderLock.h"
#include "platform/DesktopHost.h"
#include "platform/overlays/DesktopOverlays.h"
#include "platform/services/DesktopGameServices.h"
#include "tessark_config.h"

namespace {

// Prints once, after the first frame of the play screen is shown, how long after `start` that was.
std::function<void()> startupTimePrinter(std::chrono::steady_clock::time_point start) {
    return [start, printed = false]() mutable {
        if (printed || !dynamic_cast<Game*>(tk::Director::getInstance()->getRunningScene())) return;
        printed = true;
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        std::printf("first play frame after %lld ms\n", static_cast<long long>(ms.count()));
        std::fflush(stdout);
    };
}

}  // namespace

int main(int argc, char** argv) {
    const auto start = std::chrono::steady_clock::now();
    // Pictures (a megabyte and more) get pages of their own, which go back to the system as soon as the
    // picture is freed (the splash's, a closed screen's); glibc would otherwise raise this threshold after
    // the first such free and keep later pictures' memory in its heap.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    AppDelegate::configureEngine();
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = tessark::parseDesktopOptions(args, error);
    if (!options) {
        tk::error(error);
        std::fputs(("\n" + tessark::desktopUsage()).c_str(), stderr);
        return 2;
    }
    if (options->help) {
        std::fputs(tessark::desktopUsage().c_str(), stdout);
        return 0;
    }

    auto* files = tk::FileUtils::getInstance();
    if (!files->isDirectoryExist(options->packageDir)) {
        tk::error("the application package is missing: " + options->packageDir +
                  " (build it, or pass --package-dir)");
        return 1;
    }
    files->setWritablePath(options->dataDir);
    if (!files->isDirectoryExist(files->getWritablePath())) {
        tk::error("cannot create the data directory " + options->dataDir);
        return 1;
    }
    files->setSearchPaths({options->packageDir});
    tk::Random::seedShared(options->seed);
    // One copy per data folder, so that no second copy reads a store half-saved or saves over the first.
    const tk::platform::DataFolderLock lock(files->getWritablePath());
    if (!lock.held()) {
        tk::error(lock.error());
        return 1;
    }
    if (const std::string problem = DataManager::storeAccessProblem(files->getWritablePath() + "data.sqlite");
        !problem.empty()) {
        tk::error(problem);
        return 1;
    }

    const std::string geometryFile = files->getWritablePath() + "window.txt";
    tk::WindowGeometry geometry = tessark::loadWindowGeometry(geometryFile);
    if (options->windowSize) geometry = *options->windowSize;

    std::unique_ptr<tessark::server::Server> embeddedServer;
    if (options->serverUrl.empty()) {
        std::string serverError;
        embeddedServer = tessark::startEmbeddedServer(files->getWritablePath(), serverError);
        if (embeddedServer) {
            options->serverUrl = embeddedServer->baseUrl();
        } else {
            tk::warn("the game's server could not start (" + serverError + "); playing without it");
        }
    }
    ServerAddress::set(options->serverUrl);

    tk::platform::DesktopHost host({.writableDir = files->getWritablePath(),
                                    .finishApplication = [] { tk::requestWindowLoopQuit(); },
                                    .serverOnThisMachine = tessark::isLoopbackUrl(options->serverUrl),
                                    .setFullscreen = &tk::requestFullscreen,
                                    .isFullscreen = &tk::isWindowFullscreen,
                                    .setWindowSize = &tk::requestWindowSize});
    host.install(tk::platform::HostMethods::instance(), TESSARK_HOST_CLASS);
    // The table answers a missing key with the key itself; the overlays then use their English text.
    const tk::platform::TranslateText translate = [](const std::string& key) {
        std::string text = TranslateManager::getInstance()->getString(key);
        return text == key ? std::string{} : text;
    };
    tk::platform::DesktopOverlays overlays({
        .translate = translate,
        .onVideoEarned = &NativeCodeLauncher::didCompleteShowVideo,
        .onVideoReady = &NativeCodeLauncher::recevedVideo,
        .picturesDir = {},  // the user's pictures folder
    });
    overlays.install(tk::platform::HostMethods::instance(), TESSARK_HOST_CLASS);
    // The game services speak to the same server; the one inside the game has one player and no passwords.
    tk::platform::DesktopGameServices gameServices({
        .serverUrl = options->serverUrl,
        .serverName = embeddedServer ? "this machine" : "",
        .askPassword = embeddedServer == nullptr,
        .sessionFile = files->getWritablePath() + "game-services.json",
        .suggestedName = tk::platform::DesktopGameServices::desktopUserName(),
        .overlayParent = [&overlays] { return overlays.root(); },
        .translate = translate,
    });
    tk::platform::GameServicesPlugin::install(&gameServices);

    // Decoded while the window opens, the splash shows at once.
    tk::TextureCache::getInstance().decodeAhead(Splash::PICTURE);
    AppDelegate app;
    tk::WindowSettings settings{"Tessark", AppDelegate::DESIGN_SIZE};
    if (options->printStartupTime) settings.framePresented = startupTimePrinter(start);
    int status = tk::runWindowLoop(app, settings, geometry);
    if (status == 0) tessark::saveWindowGeometry(geometryFile, geometry);
    tk::platform::GameServicesPlugin::install(nullptr);
    return status;
}
