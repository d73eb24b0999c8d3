// The splash layer: the portrait picture for 1.5 s, then the loading scene. Touches do nothing. While it
// shows, the atlases of loading are decoded ahead; the picture leaves the texture cache with the splash.
#pragma once

#include "engine/scene/Scene.h"

namespace tk {
class Scene;
}

class Splash : public tk::Layer {
  public:
    static constexpr const char* PICTURE = "portrait.png";

    static tk::Scene* scene();
    TK_CREATE_FUNC(Splash)
    bool init() override;
    void onExit() override;
    // Replaces the running scene with the loading scene; the elapsed time is not used.
    void gameStart(float elapsed);
};
