// The input lock: an invisible full-screen layer that swallows every touch that begins while it is on the
// scene. Screens add it (tag/z 400 on the play scene) for timed sequences and remove it to give input back.
#pragma once

#include "engine/scene/Scene.h"

class Lock : public tk::LayerColor {
  public:
    TK_CREATE_FUNC(Lock)
    bool init() override;
};
