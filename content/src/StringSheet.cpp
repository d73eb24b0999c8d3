// String-table review sheets: keys in the left column, texts wrapped in the right, in the language's own
// face.
#include "StringSheet.h"

#include <pango/pangocairo.h>

#include <cstdio>
#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

#include "Draw.h"
#include "Manifest.h"

namespace content {
namespace {

// The text column is what remains after the keys and a 40-pixel right margin: 1400 - 300 - 40 =
// 1060 pixels.
constexpr int kWidth = 1400, kKeyColumn = 300, kTextWidth = kWidth - kKeyColumn - 40, kGap = 10;

using Entries = std::vector<std::pair<std::string, std::string>>;

// The top-level dict's key/string pairs in file order; empty when the file is not a property list.
Entries readTable(const std::filesystem::path& path) {
    pugi::xml_document doc;
    Entries entries;
    // A missing or unparsable file gives an empty list instead of an exception, and
    // writeStringSheets turns that into a warning.
    if (!doc.load_file(path.c_str())) return entries;
    // pugixml returns a null node for a missing child, so a file without this structure simply
    // runs the loop zero times.
    const pugi::xml_node dict = doc.child("plist").child("dict");
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        // A key's value is the element right after it, so entries of other types, such as nested
        // dicts, are skipped.
        const pugi::xml_node value = key.next_sibling();
        if (std::string(value.name()) != "string") continue;
        // The game turns a written backslash-n into a line break.
        std::string text = value.text().get();
        // The two written characters shrink to one, and the search resumes just past the new line
        // break.
        for (auto at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
            text.replace(at, 2, "\n");
        entries.emplace_back(key.text().get(), std::move(text));
    }
    return entries;
}

// Used for both measuring and drawing, so a text wraps the same way in both passes. The caller
// owns the layout and releases it with g_object_unref.
PangoLayout* textLayout(cairo_t* cr, const std::string& text, const std::string& locale, double size,
                        int width) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    const char* family = locale == "ja"      ? "Noto Sans CJK JP"
                         : locale == "ko"    ? "Noto Sans CJK KR"
                         : locale == "zh-tw" ? "Noto Sans CJK TC"
                                             : "Roboto, Noto Sans CJK JP";
    PangoFontDescription* font = pango_font_description_from_string(family);
    // An absolute size is in pixels and not points, which keeps the result independent of the
    // surface's resolution. Pango counts in 1/1024 units, so 20 becomes 20480.
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    PangoAttrList* attrs = pango_attr_list_new();
    // The language tag lets Pango pick the regional form of characters that Chinese, Japanese and
    // Korean share. The list takes ownership of the attribute, so only the list is released here.
    pango_attr_list_insert(attrs, pango_attr_language_new(pango_language_from_string(locale.c_str())));
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);
    pango_layout_set_width(layout, width * PANGO_SCALE);
    // Breaks between words where possible and inside a word when it alone is too wide, as a long
    // key without spaces can be.
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_text(layout, text.c_str(), -1);
    return layout;
}

int layoutHeight(PangoLayout* layout) {
    int w = 0, h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    return h;
}

// Runs in two passes, because the image height must be known before the surface is created: the
// first adds up the row heights, the second draws with the same sizes and widths.
void writeSheet(const Entries& entries, const std::string& locale, const std::filesystem::path& path) {
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* measure = cairo_create(scratch);
    // Room for the title line; the drawing pass starts its rows at the same 60.
    int height = 60;
    for (const auto& [key, text] : entries) {
        PangoLayout* layout = textLayout(measure, text, locale, 20, kTextWidth);
        // A row is at least 24 pixels high, so an empty text still gets a line. A text 50 pixels
        // high adds 60 with the gap.
        height += std::max(24, layoutHeight(layout)) + kGap;
        g_object_unref(layout);
    }
    cairo_destroy(measure);
    cairo_surface_destroy(scratch);

    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, height);
    cairo_t* cr = cairo_create(sheet);
    setColor(cr, palette::night);
    cairo_paint(cr);
    drawText(cr, "strings_" + locale + " (" + std::to_string(entries.size()) + " keys)", "en", kWidth / 2.0,
             28, {.size = 26, .outlineWidth = 0});
    double y = 60;
    for (const auto& [key, text] : entries) {
        // Starting at x 16 with a width of 280, a wrapped key ends at 296, just before the text
        // column at 300.
        PangoLayout* keyLayout = textLayout(cr, key, "en", 16, kKeyColumn - 20);
        cairo_move_to(cr, 16, y + 2);
        setColor(cr, palette::steel);
        pango_cairo_show_layout(cr, keyLayout);
        g_object_unref(keyLayout);
        PangoLayout* layout = textLayout(cr, text, locale, 20, kTextWidth);
        cairo_move_to(cr, kKeyColumn, y);
        setColor(cr, palette::cream);
        pango_cairo_show_layout(cr, layout);
        const int h = std::max(24, layoutHeight(layout));
        g_object_unref(layout);
        y += h + kGap;
        // y has already moved to the next row, so stepping back half a gap puts the rule midway: a
        // 24-pixel row at 60 moves y to 94 and draws the rule at 89.
        cairo_rectangle(cr, 16, y - kGap / 2.0, kWidth - 32, 1);
        setColor(cr, palette::navyLight);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    writePng(sheet, path);
    cairo_surface_destroy(sheet);
}

}  // namespace

void writeStringSheets(const std::filesystem::path& stringsDir, const std::filesystem::path& outDir) {
    for (const auto& locale : packageLocales()) {
        const auto table = stringsDir / ("strings_" + locale + ".plist");
        const Entries entries = readTable(table);
        // Also true for a valid table that holds no strings. One bad language does not stop the
        // others.
        if (entries.empty()) {
            std::fprintf(stderr, "tessark_content: warning: no string table to show at %s\n", table.c_str());
            continue;
        }
        writeSheet(entries, locale, outDir / ("strings_" + locale + ".png"));
    }
}

}  // namespace content
