// A loaded bitmap font: the parsed .fnt and its page textures, shared by every label using that file.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/BMFontData.h"
#include "engine/render/Texture2D.h"

namespace tk {

struct BMFontAtlas {
    BMFontData data;
    std::vector<std::shared_ptr<Texture2D>> pages;  // null where a page image is missing

    // The font of a .fnt file, loaded once per file; null when the file is missing or holds no glyphs.
    static std::shared_ptr<BMFontAtlas> load(const std::string& fntFile);
    // Forgets the loaded fonts (labels keep theirs).
    static void clearCache();
};

}  // namespace tk
