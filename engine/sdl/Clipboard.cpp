// The desktop clipboard through SDL; nothing while no video subsystem runs.
#include "engine/sdl/Clipboard.h"

#include <SDL.h>

namespace tk {

std::string clipboardText() {
    if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_HasClipboardText()) return {};
    char* text = SDL_GetClipboardText();
    std::string copy = text ? text : "";
    SDL_free(text);
    return copy;
}

bool setClipboardText(const std::string& text) {
    return SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(text.c_str()) == 0;
}

}  // namespace tk
