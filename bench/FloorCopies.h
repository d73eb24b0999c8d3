// What the frame floors make before their frames: a region of a texture scaled and tinted once into a
// texture of its own, so that a frame copies it pixel for pixel.
#pragma once

#include <SDL.h>

#include "engine/base/Types.h"

// `src` of `from` scaled to `w` x `h` and tinted, written unblended into a new texture that blends as it is
// drawn; null when the renderer cannot draw into textures. The caller destroys it.
SDL_Texture* floorCopy(SDL_Renderer* sdl, SDL_Texture* from, const SDL_Rect& src, int w, int h,
                       tk::Color3B tint);
