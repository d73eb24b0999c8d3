// Bitmap font baking: each glyph laid out by pango, outlined and filled with a vertical gradient, packed in
// rows.
#include "BitmapFont.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "Draw.h"

namespace content {
namespace {

// Bakes the characters 32 to 126 in two passes over one glyph list. The first lays out each
// character on a 1x1 scratch context, sizes its box from the ink extents and gives it a place in
// left-to-right rows. The page height follows from those rows, so the page surface is created
// after that, and the second pass draws each glyph that has ink into its recorded box. The PNG and
// the text metrics both come from the same records, so a change to measuring must stay in step
// with the drawing.
struct Glyph {
    int code = 0;
    int x = 0, y = 0, width = 0, height = 0;  // on the page
    int xoffset = 0, yoffset = 0, xadvance = 0;
    // For a glyph with ink these are the negated xoffset and yoffset: ink.x 2 with pad 6 gives
    // inkX 4 and xoffset -4.
    int inkX = 0, inkY = 0;  // where the layout origin goes inside the glyph box
};

constexpr int kPageWidth = 512;
constexpr int kSpacing = 2;

// The caller unrefs the layout. Measuring and drawing both build it here, so the drawn path
// matches the measured extents.
PangoLayout* glyphLayout(cairo_t* cr, PangoFontDescription* font, char c) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    pango_layout_set_font_description(layout, font);
    const char text[2] = {c, 0};
    pango_layout_set_text(layout, text, 1);
    return layout;
}

}  // namespace

void writeBitmapFont(const std::filesystem::path& dir, const std::string& baseName,
                     const BitmapFontStyle& style) {
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* measure = cairo_create(scratch);
    PangoFontDescription* font = pango_font_description_from_string(style.family.c_str());
    pango_font_description_set_absolute_size(font, style.pixelSize * PANGO_SCALE);
    // Room for the outline on each side plus one pixel for its soft edge: an outlineWidth of 5
    // gives 6.
    const int pad = static_cast<int>(std::ceil(style.outlineWidth)) + 1;

    // Measure and place glyphs in rows.
    std::vector<Glyph> glyphs;
    int lineHeight = 0, base = 0, penX = kSpacing, penY = kSpacing, rowHeight = 0;
    for (int code = 32; code <= 126; ++code) {
        PangoLayout* layout = glyphLayout(measure, font, static_cast<char>(code));
        PangoRectangle ink, logical;
        pango_layout_get_pixel_extents(layout, &ink, &logical);
        lineHeight = std::max(lineHeight, logical.height);
        base = std::max(base, pango_layout_get_baseline(layout) / PANGO_SCALE);
        g_object_unref(layout);

        Glyph g;
        g.code = code;
        // A character without ink, such as the space, gets an empty box but keeps its record and
        // its advance.
        const bool blank = ink.width == 0 || ink.height == 0;
        g.width = blank ? 0 : ink.width + 2 * pad;
        g.height = blank ? 0 : ink.height + 2 * pad;
        g.xoffset = blank ? 0 : ink.x - pad;
        g.yoffset = blank ? 0 : ink.y - pad;
        g.xadvance = logical.width + pad;
        g.inkX = -ink.x + pad;
        g.inkY = -ink.y + pad;
        // The right-hand gap counts too: penX 470 with width 41 needs 513 pixels and starts a new
        // row.
        if (penX + g.width + kSpacing > kPageWidth) {
            penX = kSpacing;
            penY += rowHeight + kSpacing;
            rowHeight = 0;
        }
        g.x = penX;
        g.y = penY;
        penX += g.width + kSpacing;
        rowHeight = std::max(rowHeight, g.height);
        glyphs.push_back(g);
    }
    // Rounds up to a multiple of 4: 201 becomes 204, while 200 stays 200.
    const int pageHeight = (penY + rowHeight + kSpacing + 3) / 4 * 4;

    // Draw the page: outline first, then the gradient fill over it.
    cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kPageWidth, pageHeight);
    cairo_t* cr = cairo_create(page);
    for (const Glyph& g : glyphs) {
        if (g.width == 0) continue;
        PangoLayout* layout = glyphLayout(cr, font, static_cast<char>(g.code));
        cairo_save(cr);
        // The clip keeps a stroke from spilling into neighbouring boxes; the restore below drops
        // it together with the translation.
        cairo_rectangle(cr, g.x, g.y, g.width, g.height);
        cairo_clip(cr);
        cairo_translate(cr, g.x + g.inkX, g.y + g.inkY);
        pango_cairo_layout_path(cr, layout);
        setColor(cr, style.outline);
        // A stroke is centred on the path, so the doubled width leaves outlineWidth outside the
        // letter; the fill then covers the inner half.
        cairo_set_line_width(cr, style.outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        // In layout coordinates this is the ink's own span without the padding: ink.y 10, ink
        // height 30 and pad 6 give top 10 and bottom 40.
        const double top = -g.inkY + pad, bottom = top + g.height - 2 * pad;
        setVerticalGradient(cr, top, bottom, style.fillTop, style.fillBottom);
        cairo_fill(cr);
        cairo_restore(cr);
        g_object_unref(layout);
    }
    cairo_destroy(cr);
    const std::string pngName = baseName + ".png";
    writePng(page, dir / pngName);
    cairo_surface_destroy(page);
    pango_font_description_free(font);
    cairo_destroy(measure);
    cairo_surface_destroy(scratch);

    std::ostringstream fnt;
    fnt << "info face=\"" << baseName << "\" size=" << style.pixelSize
        << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing="
        << kSpacing << "," << kSpacing << "\n";
    fnt << "common lineHeight=" << lineHeight + pad << " base=" << base << " scaleW=" << kPageWidth
        << " scaleH=" << pageHeight << " pages=1 packed=0\n";
    fnt << "page id=0 file=\"" << pngName << "\"\n";
    fnt << "chars count=" << glyphs.size() << "\n";
    for (const Glyph& g : glyphs)
        fnt << "char id=" << g.code << " x=" << g.x << " y=" << g.y << " width=" << g.width
            << " height=" << g.height << " xoffset=" << g.xoffset << " yoffset=" << g.yoffset
            << " xadvance=" << g.xadvance << " page=0 chnl=15\n";
    std::ofstream out(dir / (baseName + ".fnt"), std::ios::binary);
    out << fnt.str();
    if (!out) throw std::runtime_error("cannot write " + (dir / (baseName + ".fnt")).string());
}

}  // namespace content
