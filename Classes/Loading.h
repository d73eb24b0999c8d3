// The loading layer: preloads the sound effects and the atlases (the language atlas by the current locale),
// drops the cached help pictures, and hands over to the tutorial or the play scene when it enters. The
// work can be done ahead while the splash shows, so that loading finds the pictures and sounds ready.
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
    // Work ahead of the next pass through loading, for a screen shown before it (the splash): once it shows,
    // start decoding its atlas pictures, the play screen's background and, when the tutorial is next, the
    // tutorial's atlas on worker threads, and make the textures they will fill; later make the textures of
    // those decoded by then, load the bitmap fonts of the board and preload the sound effects. Loading and
    // the next screen then find them ready.
    static void decodeAhead();
    static void prepareAhead();
    TK_CREATE_FUNC(Loading)
    bool init() override;
    void onEnter() override;

  private:
    // The atlas base names for the current locale, in the order of LOAD_IMAGE.
    static std::array<std::string, 3> atlasesForLocale();
    static void loadAtlases();
};
