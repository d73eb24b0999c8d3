// The splash layer: the portrait picture for 1.5 s, then the loading scene. Touches do nothing.
#pragma once

#include "engine/scene/Scene.h"

namespace tk {
class Scene;
}

class Splash : public tk::Layer {
  public:
    static tk::Scene* scene();
    TK_CREATE_FUNC(Splash)
    bool init() override;
    // Replaces the running scene with the loading scene; the elapsed time is not used.
    void gameStart(float elapsed);
};
