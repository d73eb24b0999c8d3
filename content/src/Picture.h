// One picture of the application package: its name, where it goes, its size and how to draw it.
// Drawing code registers pictures with TK_PICTURE; the generator packs them into atlases or writes files.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace content {

struct PictureDef {
    std::string name;   // atlas frame name ("panel_weapon_00.png") or package path ("images/main_bg.png")
    std::string atlas;  // "main0", "main1", "tutorial", "image" (one atlas per locale), or "" for a file
    int width = 0;      // size in pixels (the game draws 1 pixel = 1 design point)
    int height = 0;
    // Draws into a cleared ARGB surface of width x height; locale is "en", "ja", "ko" or "zh-tw" for
    // pictures that show words (atlas "image", or a file named "..._<locale>.png"), "" otherwise.
    std::function<void(cairo_t* cr, int width, int height, const std::string& locale)> draw;
};

std::vector<PictureDef>& pictureRegistry();

struct PictureRegistrar {
    explicit PictureRegistrar(PictureDef def) { pictureRegistry().push_back(std::move(def)); }
};

}  // namespace content

#define TK_PICTURE_CAT2(a, b) a##b
#define TK_PICTURE_CAT(a, b) TK_PICTURE_CAT2(a, b)
// TK_PICTURE({"name.png", "main0", 98, 121, [](cairo_t* cr, int w, int h, const std::string&) { ... }});
#define TK_PICTURE(...)                                                                \
    static const ::content::PictureRegistrar TK_PICTURE_CAT(tkPicture_, __COUNTER__) { \
        ::content::PictureDef __VA_ARGS__                                              \
    }
