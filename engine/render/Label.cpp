// Label state, TrueType rasterising and drawing.
#include "engine/render/Label.h"

#include <SDL.h>

#include <cmath>

#include "engine/Director.h"
#include "engine/render/BMFontAtlas.h"
#include "engine/render/TextureCache.h"

namespace tk {

Label::Label() = default;
Label::~Label() = default;

Label* Label::create() {
    auto* label = new Label();
    return autoreleaseIfInitialised(label, label->init());
}

bool Label::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

// The fields are set directly rather than through the setters, each of which would rasterise
// again; the single updateContent() at the end does it once.
Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    auto* label = new Label();
    if (!label->init()) return autoreleaseIfInitialised(label, false);
    label->text_ = text;
    label->fontName_ = fontName;
    label->fontSize_ = fontSize;
    label->dimensions_ = dimensions;
    label->hAlign_ = hAlign;
    label->vAlign_ = vAlign;
    label->updateContent();
    return autoreleaseIfInitialised(label, true);
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    return createWithSystemFont(text, fontFile, fontSize, dimensions, hAlign, vAlign);
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    updateContent();
}

// The colour isn't part of the TextStyle. drawColor() applies it at each draw, so the texture
// stays valid.
void Label::setTextColor(const Color4B& color) { textColor_ = color; }

void Label::setSystemFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    updateContent();
}

void Label::setSystemFontName(const std::string& fontName) {
    if (fontName == fontName_) return;
    fontName_ = fontName;
    updateContent();
}

void Label::setDimensions(float width, float height) {
    if (Size(width, height) == dimensions_) return;
    dimensions_ = {width, height};
    updateContent();
}

void Label::setMaxLineWidth(float width) {
    if (width == maxLineWidth_) return;
    maxLineWidth_ = width;
    updateContent();
}

void Label::setAlignment(TextHAlignment hAlign) { setAlignment(hAlign, vAlign_); }

void Label::setAlignment(TextHAlignment hAlign, TextVAlignment vAlign) {
    if (hAlign == hAlign_ && vAlign == vAlign_) return;
    hAlign_ = hAlign;
    vAlign_ = vAlign;
    updateContent();
}

void Label::setAdditionalKerning(float space) {
    if (space == additionalKerning_) return;
    additionalKerning_ = space;
    updateContent();
}

// Every setter that changes the layout ends here. The TrueType path reads font, size, box and both
// alignments; layoutBitmap() reads the line width, kerning, image offset and horizontal alignment.
// No renderer is at hand, so the design scale stands in for the output scale until draw() compares
// the two.
void Label::updateContent() {
    if (kind_ == Kind::BITMAP) {
        layoutBitmap();
    } else {
        updateTrueType(Director::getInstance()->getDesignScale());
    }
}

void Label::updateTrueType(float pixelScale) {
    // Dropped first, so that a failed rasterisation leaves no picture of the old text.
    texture_.reset();
    renderedScale_ = pixelScale > 0 ? pixelScale : 1;
    TextStyle style;
    style.fontName = fontName_;
    // Sizes go to the rasteriser in output pixels: a 12 unit font at scale 1.5 becomes 18 px. A
    // tiny font still gets 1 px.
    style.pixelSize = std::max(1, int(std::lround(fontSize_ * renderedScale_)));
    style.boxWidth = int(std::lround(dimensions_.width * renderedScale_));
    style.boxHeight = int(std::lround(dimensions_.height * renderedScale_));
    style.hAlign = hAlign_;
    style.vAlign = vAlign_;
    SDL_Surface* surface = renderTextSurface(text_, style);
    Size size = dimensions_;
    if (surface) {
        // Only an axis without a fixed size follows the text, converted back to node units: a
        // surface 90 px wide at scale 1.5 makes the label 60 wide. Without a surface such an axis
        // keeps its given value.
        if (size.width <= 0) size.width = float(surface->w) / renderedScale_;
        if (size.height <= 0) size.height = float(surface->h) / renderedScale_;
        texture_ = Texture2D::createFromSurface(TextureCache::getInstance().getRenderer(), surface);
        // The surface belongs to this method and is freed whether or not a texture came of it.
        SDL_FreeSurface(surface);
    }
    setContentSize(size);
}

// Multiplies the node's displayed colour and opacity by the text colour, where 255 leaves the
// other factor unchanged. The division rounds down: 200 with 128 gives 25600 / 255 = 100.
Color4B Label::drawColor() const {
    Color3B c = getDisplayedColor();
    return {uint8_t(c.r * textColor_.r / 255), uint8_t(c.g * textColor_.g / 255),
            uint8_t(c.b * textColor_.b / 255), uint8_t(getDisplayedOpacity() * textColor_.a / 255)};
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    Color4B color = drawColor();
    if (kind_ == Kind::BITMAP) {
        if (!bitmapFont_) return;
        for (const GlyphQuad& g : glyphs_) {
            // layoutBitmap() stores only glyphs whose page has a texture, so the page pointer
            // isn't tested here.
            QuadSource source{bitmapFont_->pages[size_t(g.page)].get(), g.source};
            renderer.drawQuad(source, g.target, nodeToWorld, color);
        }
        return;
    }
    // Re-rasterise when the output scale changed or the texture could not be made before a renderer existed.
    if (renderedScale_ != renderer.pixelScale() || (!texture_ && !text_.empty())) {
        // This may also change the content size, so it has to come before the target rectangle is
        // built from getContentSize().
        updateTrueType(renderer.pixelScale());
    }
    // Still null when the text is empty or couldn't be rasterised; there is nothing to draw then.
    if (!texture_) return;
    QuadSource source{texture_.get(), {0, 0, float(texture_->pixelsWide()), float(texture_->pixelsHigh())}};
    renderer.drawQuad(source, {{0, 0}, getContentSize()}, nodeToWorld, color);
}

}  // namespace tk
