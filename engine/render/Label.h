// Text nodes. TrueType labels (system font name or font file) are rasterised at the output's pixel scale
// and cached until their text, font, size, box or scale changes; bitmap-font labels place glyph quads of
// an AngelCode .fnt. Colour and opacity tint the whole label. Default anchor (0.5, 0.5).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace tk {

struct BMFontAtlas;

class Label : public Node {
  public:
    // `dimensions` 0 x 0 sizes the label to its text; a width wraps lines at it; a height fixes the box.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = {},
                                       TextHAlignment hAlign = TextHAlignment::LEFT,
                                       TextVAlignment vAlign = TextVAlignment::TOP);
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = {}, TextHAlignment hAlign = TextHAlignment::LEFT,
                                TextVAlignment vAlign = TextVAlignment::TOP);
    // A missing or corrupt .fnt gives a label that shows nothing (never null).
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment hAlign = TextHAlignment::LEFT, float maxLineWidth = 0,
                                   Vec2 imageOffset = {});
    static Label* create();
    ~Label() override;

    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // Glyph colour, multiplied with the node colour.
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor_; }
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return fontSize_; }
    void setSystemFontName(const std::string& fontName);
    const std::string& getSystemFontName() const { return fontName_; }
    void setDimensions(float width, float height);
    Size getDimensions() const { return dimensions_; }
    void setWidth(float width) { setDimensions(width, dimensions_.height); }
    // Bitmap fonts wrap at this width (0 = no wrapping).
    void setMaxLineWidth(float width);
    void setAlignment(TextHAlignment hAlign);
    void setAlignment(TextHAlignment hAlign, TextVAlignment vAlign);
    void setHorizontalAlignment(TextHAlignment hAlign) { setAlignment(hAlign, vAlign_); }
    void setVerticalAlignment(TextVAlignment vAlign) { setAlignment(hAlign_, vAlign); }
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }
    // Extra space between bitmap-font glyphs, in font pixels (negative tightens).
    void setAdditionalKerning(float space);
    float getAdditionalKerning() const { return additionalKerning_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  protected:
    Label();

  private:
    enum class Kind { TRUETYPE, BITMAP };
    struct GlyphQuad {
        int page;
        Rect source;  // page pixels
        Rect target;  // node space
    };

    void updateContent();
    void updateTrueType(float pixelScale);
    void layoutBitmap();
    Color4B drawColor() const;

    Kind kind_ = Kind::TRUETYPE;
    std::string text_;
    std::string fontName_;
    float fontSize_ = 12;
    Size dimensions_;
    TextHAlignment hAlign_ = TextHAlignment::LEFT;
    TextVAlignment vAlign_ = TextVAlignment::TOP;
    Color4B textColor_{255, 255, 255, 255};

    std::shared_ptr<Texture2D> texture_;
    float renderedScale_ = 0;  // pixel scale of texture_, 0 = not rendered

    std::shared_ptr<BMFontAtlas> bitmapFont_;
    float maxLineWidth_ = 0;
    Vec2 imageOffset_;
    float additionalKerning_ = 0;
    std::vector<GlyphQuad> glyphs_;
};

}  // namespace tk
