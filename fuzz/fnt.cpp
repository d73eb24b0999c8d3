// The bitmap-font reader: any text gives a font, complete, incomplete or empty.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/BMFontData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const tk::BMFontData font = tk::BMFontData::parse(std::string(reinterpret_cast<const char*>(data), size));
    for (const auto& [id, glyph] : font.glyphs) font.kerningBetween(id, id);
    font.incomplete();
    return 0;
}
