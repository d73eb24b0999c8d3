// A texture region scaled and tinted once, for the frame floors.
#include "FloorCopies.h"

// Draws the region through a temporary switch of render target, then puts back the target and the
// source's blend mode.
SDL_Texture* floorCopy(SDL_Renderer* sdl, SDL_Texture* from, const SDL_Rect& src, int w, int h,
                       tk::Color3B tint) {
    SDL_Texture* made = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!made) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(sdl);
    SDL_SetRenderTarget(sdl, made);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 0);
    SDL_RenderClear(sdl);
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(from, &blend);
    // Blending over the transparent clear would multiply colours by alpha here, and again when the
    // copy is drawn.
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(from, tint.r, tint.g, tint.b);
    SDL_RenderCopy(sdl, from, &src, nullptr);
    SDL_SetTextureBlendMode(from, blend);
    SDL_SetTextureColorMod(from, 255, 255, 255);
    // A null `previous` stands for the default target, so this restores that too.
    SDL_SetRenderTarget(sdl, previous);
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    return made;
}
