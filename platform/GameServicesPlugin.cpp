// The slot holding the installed game-services plug-in.
#include "platform/GameServicesPlugin.h"

namespace tk::platform {

namespace {
GameServicesPlugin* gInstalled = nullptr;
}

GameServicesPlugin* GameServicesPlugin::installed() { return gInstalled; }

void GameServicesPlugin::install(GameServicesPlugin* plugin) { gInstalled = plugin; }

}  // namespace tk::platform
