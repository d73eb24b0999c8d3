// Contact sheet layout: fixed-size cells, thumbnails scaled down to fit, names below in small type.
#include "ContactSheet.h"

#include <algorithm>
#include <stdexcept>

#include "Draw.h"

namespace content {
namespace {

// Draws pictures as a grid of eight columns on a sheet 1600 pixels wide, under a title with their
// count. One loop derives each cell from the picture's index, scales the picture to fit, paints it
// over a checkerboard that shows its transparency, and writes its name and original size below.
constexpr int kCell = 200, kThumb = 176, kLabel = 28, kColumns = 8, kTitle = 40;

void checkerboard(cairo_t* cr, double x, double y, double w, double h) {
    setColor(cr, rgb(0x9A9A9A));
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    setColor(cr, rgb(0xC8C8C8));
    // The light squares of odd rows start one step later. Those at the right and bottom edges are
    // cut to fit: in a width of 30 the square at 24 is 6 wide.
    for (int j = 0; j * 12 < h; ++j)
        for (int i = (j % 2); i * 12 < w; i += 2)
            cairo_rectangle(cr, x + i * 12, y + j * 12, std::min(12.0, w - i * 12),
                            std::min(12.0, h - j * 12));
    cairo_fill(cr);
}

}  // namespace

void writeContactSheet(const std::filesystem::path& path, const std::string& title,
                       const std::vector<RenderedPicture>& pictures) {
    // Rounds up, so 9 pictures take 2 rows; an empty list still gets one row.
    const int rows = std::max<int>(1, (pictures.size() + kColumns - 1) / kColumns);
    const int width = kColumns * kCell, height = kTitle + rows * (kCell + kLabel);
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(sheet);
    setColor(cr, palette::night);
    cairo_paint(cr);
    TextStyle heading{.size = 24, .outlineWidth = 0};
    drawText(cr, title + " (" + std::to_string(pictures.size()) + ")", "en", width / 2.0, kTitle / 2.0,
             heading);
    TextStyle caption{.size = 11, .outlineWidth = 0, .bold = false, .maxWidth = kCell - 6};
    for (size_t i = 0; i < pictures.size(); ++i) {
        const double x = (i % kColumns) * kCell, y = kTitle + (i / kColumns) * (kCell + kLabel);
        const int w = cairo_image_surface_get_width(pictures[i].surface);
        const int h = cairo_image_surface_get_height(pictures[i].surface);
        // The cap at 1.0 keeps small pictures at their own size; a 352x88 picture gets 0.5 and
        // shows as 176x44.
        const double scale = std::min(1.0, std::min(double(kThumb) / w, double(kThumb) / h));
        checkerboard(cr, x + (kCell - w * scale) / 2, y + (kCell - h * scale) / 2, w * scale, h * scale);
        cairo_save(cr);
        // Translating before scaling keeps the offset in sheet pixels.
        cairo_translate(cr, x + (kCell - w * scale) / 2, y + (kCell - h * scale) / 2);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, pictures[i].surface, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        const std::string label = pictures[i].name + " " + std::to_string(w) + "x" + std::to_string(h);
        drawText(cr, label, "en", x + kCell / 2.0, y + kCell + kLabel / 2.0 - 4, caption);
    }
    cairo_destroy(cr);
    writePng(sheet, path);
    cairo_surface_destroy(sheet);
}

}  // namespace content
