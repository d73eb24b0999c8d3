// The tessark program: reads the flags, points the engine at the package and the data directory, and runs
// the game in a window until it is closed.
#include <cstdio>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "DesktopOptions.h"
#include "NativeCodeLauncher.h"
#include "TranslateManager.h"
#include "engine/sdl/WindowLoop.h"
#include "engine/support/FileUtils.h"
#include "platform/DesktopHost.h"
#include "platform/overlays/DesktopOverlays.h"
#include "tessark_config.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = tessark::parseDesktopOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "tessark: %s\n\n%s", error.c_str(), tessark::desktopUsage().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(tessark::desktopUsage().c_str(), stdout);
        return 0;
    }

    auto* files = tk::FileUtils::getInstance();
    if (!files->isDirectoryExist(options->packageDir)) {
        std::fprintf(stderr,
                     "tessark: the application package is missing: %s (build it, or pass --package-dir)\n",
                     options->packageDir.c_str());
        return 1;
    }
    files->setWritablePath(options->dataDir);
    if (!files->isDirectoryExist(files->getWritablePath())) {
        std::fprintf(stderr, "tessark: cannot create the data directory %s\n", options->dataDir.c_str());
        return 1;
    }
    files->setSearchPaths({options->packageDir});

    const std::string geometryFile = files->getWritablePath() + "window.txt";
    tk::WindowGeometry geometry = tessark::loadWindowGeometry(geometryFile);
    if (options->windowSize) geometry = *options->windowSize;

    tk::platform::DesktopHost host({files->getWritablePath(), [] { tk::requestWindowLoopQuit(); }, {}});
    host.install(tk::platform::HostMethods::instance(), TESSARK_HOST_CLASS);
    tk::platform::DesktopOverlays overlays({
        // The table answers a missing key with the key itself; the overlays then use their English text.
        .translate =
            [](const std::string& key) {
                std::string text = TranslateManager::getInstance()->getString(key);
                return text == key ? std::string{} : text;
            },
        .onVideoEarned = &NativeCodeLauncher::didCompleteShowVideo,
        .onVideoReady = &NativeCodeLauncher::recevedVideo,
    });
    overlays.install(tk::platform::HostMethods::instance(), TESSARK_HOST_CLASS);

    AppDelegate app;
    int status = tk::runWindowLoop(app, "Tessark", geometry);
    if (status == 0) tessark::saveWindowGeometry(geometryFile, geometry);
    return status;
}
