// The loading layer: preloads the sound effects and the atlases (the language atlas by the current locale),
// drops the cached help pictures, and hands over to the tutorial or the play scene when it enters.
#pragma once

#include <array>
#include <string>

#include "engine/scene/Scene.h"

namespace tk {
class Scene;
}

class Loading : public tk::LayerColor {
  public:
    static const std::array<std::string, 26> LOAD_SE;
    static const std::array<std::string, 3> LOAD_IMAGE;
    // The language-dependent help pictures, without ".png".
    static const std::array<std::string, 4> HELP_IMAGES;

    static tk::Scene* scene();
    TK_CREATE_FUNC(Loading)
    bool init() override;
    void onEnter() override;

  private:
    static void loadAtlases();
};
