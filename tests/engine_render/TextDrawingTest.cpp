// Labels drawn headless: TrueType wrapping, CJK through the fallback font, bitmap fonts with kerning,
// and bitmap fonts that are missing or corrupt.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/Utf8.h"
#include "engine/render/BMFontData.h"
#include "engine/render/FontRegistry.h"
#include "engine/render/Label.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/support/FileUtils.h"
#include "support/SceneFixture.h"

using namespace tk;
using tessark::appendUtf8;
using tessark::decodeUtf8;

namespace {

class TextDrawing : public SceneFixture {
  protected:
    static constexpr const char* kFont = "test-sans";

    // Tests ask for the font by its registered name, never by its path. The name is registered
    // anew before each test, as some of them clear the registry.
    void SetUp() override {
        SceneFixture::SetUp();
        FontRegistry::getInstance().registerFont(
            kFont, {"/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf"});
    }

    // Pixels of the last frame inside a node's box that are not the black background.
    int litPixels(Node* node) {
        Rect box = node->getBoundingBox();
        int lit = 0;
        for (float y = box.getMinY(); y < box.getMaxY(); y += 1)
            for (float x = box.getMinX(); x < box.getMaxX(); x += 1) {
                // Reads at pixel centres. The three channels must add up to more than 150, so a
                // faint edge of {50, 50, 50} does not count while {51, 51, 51} does. The box is in
                // the parent's coordinates, so the node must sit directly in a scene that is
                // itself not moved.
                Color4B c = pixelAt({x + 0.5f, y + 0.5f});
                lit += (c.r + c.g + c.b) > 150;
            }
        return lit;
    }
    Label* systemLabel(const std::string& text, Size dimensions = {}) {
        return Label::createWithSystemFont(text, kFont, 24, dimensions);
    }
};

TEST_F(TextDrawing, LabelsWrapAtTheirWidth) {
    const std::string text = "The quick brown fox jumps over the lazy dog again and again";
    Label* single = systemLabel(text);
    // A width with height 0 fixes the line length and lets the height follow from the number of
    // lines.
    Label* wrapped = systemLabel(text, {200, 0});
    ASSERT_TRUE(single && wrapped);
    EXPECT_GT(single->getContentSize().width, 400);
    // The label reports the width of the box, not that of its longest line. The text is over 400
    // wide on one line, so at 200 it needs several.
    EXPECT_EQ(wrapped->getContentSize().width, 200);
    EXPECT_GT(wrapped->getContentSize().height, 3 * single->getContentSize().height);

    float before = wrapped->getContentSize().height;
    // New dimensions and new text must both show in the size at once, with no frame drawn in
    // between.
    wrapped->setDimensions(400, 0);
    EXPECT_LT(wrapped->getContentSize().height, before);
    wrapped->setString("short");
    EXPECT_NEAR(wrapped->getContentSize().height, single->getContentSize().height, 1);
}

TEST_F(TextDrawing, CjkTextIsDrawnThroughTheFallback) {
    Scene* scene = Scene::create();
    Label* latin = systemLabel("Score");
    struct Sample {
        const char* language;
        const char* text;
    };
    const Sample samples[] = {{"ja", "日本語のテキスト"}, {"ko", "한국어 텍스트"}, {"zh-tw", "繁體中文"}};
    std::vector<Label*> labels;
    float y = 900;
    for (const Sample& s : samples) {
        // The language is set before the label is made, so each sample is laid out with the
        // fallback for its own language. All of them are drawn only after the language has gone
        // back to English, and must still show their text.
        FontRegistry::getInstance().setFallbackLanguage(s.language);
        Label* label = systemLabel(s.text);
        ASSERT_NE(label, nullptr);
        // Lowers y before using it, so the labels stand at 820, 740 and 660 and their boxes do not
        // overlap in the pixel counts.
        label->setPosition(384, y -= 80);
        scene->addChild(label);
        labels.push_back(label);
    }
    FontRegistry::getInstance().setFallbackLanguage("en");
    latin->setPosition(384, 200);
    scene->addChild(latin);
    runScene(scene);
    savePng("labels_cjk");

    for (Label* label : labels) {
        EXPECT_GT(label->getContentSize().width, 60) << label->getString();
        EXPECT_GT(litPixels(label), 100) << label->getString();
    }
    EXPECT_GT(litPixels(latin), 50);
}

TEST_F(TextDrawing, DamagedPackagedFallbackIsNamedOnceAndGivesWayToTheInstalledOne) {
    // The test needs a good installed font to fall back to; without one it could only fail for the
    // wrong reason.
    if (!std::filesystem::exists("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"))
        GTEST_SKIP() << "no installed CJK font";
    std::filesystem::create_directories(writablePath() + "fonts");
    std::ofstream(writablePath() + "fonts/NotoSansCJK-Regular.ttc") << "not a font at all";
    // With the writable folder as the search path, the damaged file stands where the packaged font
    // is looked for.
    tk::FileUtils::getInstance()->setSearchPaths({writablePath()});
    // Drops fonts opened by earlier tests; otherwise the fallback could already be open and the
    // damaged file would never be tried.
    FontRegistry::getInstance().clear();
    testing::internal::CaptureStderr();
    EXPECT_NE(FontRegistry::getInstance().fallback(24), nullptr);
    // The second request must find a usable font again without repeating the message about the
    // damaged one.
    EXPECT_NE(FontRegistry::getInstance().fallback(24), nullptr);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("NotoSansCJK-Regular.ttc' cannot be opened"), std::string::npos) << said;
    // First and last occurrence are the same only if the text appears once. With no occurrence
    // both would be npos and equal too, which is why the check above has to come first.
    EXPECT_EQ(said.find("cannot be opened"), said.rfind("cannot be opened")) << "named once";
    FontRegistry::getInstance().clear();
}

// The pixels of a text rasterised alone, or empty when nothing was drawn.
std::vector<uint32_t> rasterised(const std::string& text, const TextStyle& style) {
    SDL_Surface* surface = renderTextSurface(text, style);
    if (!surface) return {};
    // Width and height come first, so two pictures with the same pixels but another shape compare
    // as different. A result longer than 2 therefore has real pixels in it.
    std::vector<uint32_t> pixels{uint32_t(surface->w), uint32_t(surface->h)};
    for (int y = 0; y < surface->h; ++y) {
        // Rows are found by the pitch, which is in bytes and may exceed the width times 4. Copying
        // only `w` pixels keeps the padding, whose content means nothing, out of the comparison.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                            y * surface->pitch);
        pixels.insert(pixels.end(), row, row + surface->w);
    }
    SDL_FreeSurface(surface);
    return pixels;
}

TEST_F(TextDrawing, OneFaceServesEverySizeAndTheFallbackOpensOnlyForTextThatNeedsIt) {
    FontRegistry& fonts = FontRegistry::getInstance();
    // The count below is of all open fonts, so it has to start from none.
    fonts.clear();
    fonts.setFallbackLanguage("ja");
    for (int size : {12, 24, 40}) {
        rasterised("Score 1,234", {.fontName = kFont, .pixelSize = size});
        // A box of 50 makes the text wrap, so measuring for line breaks is also shown to open
        // nothing more.
        rasterised("Level Up!", {.fontName = kFont, .pixelSize = size, .boxWidth = 50});
    }
    EXPECT_EQ(fonts.openFontCount(), 1u) << "Latin text needs neither another size nor the fallback";
    for (int size : {12, 24, 40}) rasterised("日本語のテキスト", {.fontName = kFont, .pixelSize = size});
    EXPECT_EQ(fonts.openFontCount(), 2u);
    // Changing the language closes the old fallback, so the Korean text brings the count back to
    // two rather than to three.
    fonts.setFallbackLanguage("ko");
    rasterised("한국어 텍스트", {.fontName = kFont, .pixelSize = 24});
    EXPECT_EQ(fonts.openFontCount(), 2u) << "the Japanese face is closed";
    // The registry is shared by all tests in the process, so the language is put back for those
    // that follow.
    fonts.setFallbackLanguage("en");
}

TEST_F(TextDrawing, OutsideCjkLanguagesTheFallbackClosesAfterAFrameThatDrewNothingWithIt) {
    FontRegistry& fonts = FontRegistry::getInstance();
    const TextStyle style{.fontName = kFont, .pixelSize = 24};
    struct Case {
        const char* language;
        size_t openAfterLatin;
    };
    // Only English is expected to let go of the fallback after a frame of Latin text; the three
    // CJK languages keep it and stay at two open fonts.
    for (const Case& c : {Case{"en", 1u}, Case{"ja", 2u}, Case{"ko", 2u}, Case{"zh-tw", 2u}}) {
        SCOPED_TRACE(c.language);
        fonts.clear();
        fonts.setFallbackLanguage(c.language);
        // The language window's names, one after another, share one opening.
        const std::vector<uint32_t> first = rasterised("日本語", style);
        for (const char* name : {"한국어", "繁體中文"}) rasterised(name, style);
        EXPECT_EQ(fonts.openFontCount(), 2u);
        // Marks the end of a frame. The fallback was used since the last one, so it must survive
        // this call even in English.
        fonts.frameDrawn();
        EXPECT_EQ(fonts.openFontCount(), 2u) << "the frame drew with it";
        // This frame uses Latin text only, so at its end the fallback counts as idle.
        rasterised("English", style);
        fonts.frameDrawn();
        EXPECT_EQ(fonts.openFontCount(), c.openAfterLatin);
        EXPECT_EQ(rasterised("日本語", style), first) << "opened again, drawn the same";
        // No box width is set, so mixed text stays on one line, although its characters come from
        // two fonts.
        EXPECT_EQ(layoutLines("English 日本語", style).size(), 1u);
        EXPECT_EQ(fonts.openFontCount(), 2u);
    }
    fonts.setFallbackLanguage("en");
}

TEST_F(TextDrawing, ASharedFaceDrawsEachSizeAsAFreshlyOpenedOne) {
    struct Sample {
        const char* language;
        const char* text;
    };
    const Sample samples[] = {{"en", "Quick brown fox, 98,765 HP!"},
                              {"ja", "動かせるカード（200）がありません。"},
                              {"ko", "양 끝 세로줄 중 적이 많은 쪽"},
                              {"zh-tw", "已經沒有能移動的卡片了。"}};
    FontRegistry& fonts = FontRegistry::getInstance();
    for (const Sample& s : samples) {
        fonts.setFallbackLanguage(s.language);
        for (int size : {13, 26, 52}) {
            SCOPED_TRACE(std::string(s.text) + " at " + std::to_string(size));
            // The box grows with the size, eight times the pixel size, so the longer samples wrap
            // at each size and the line layout is compared along with the glyphs.
            const TextStyle style{.fontName = kFont, .pixelSize = size, .boxWidth = 8 * size};
            fonts.clear();
            // The reference: the registry was just cleared, so the faces have been used at no
            // other size.
            const std::vector<uint32_t> fresh = rasterised(s.text, style);
            ASSERT_GT(fresh.size(), 2u);
            // The same faces opened at other sizes first.
            fonts.clear();
            // None of these equals the size under test: for 13 they are 20, 9 and 64. Anything a
            // shared face kept from them, such as metrics or cached glyphs, would show as a
            // difference in the next comparison.
            for (int other : {size + 7, 9, 64}) rasterised(s.text, {.fontName = kFont, .pixelSize = other});
            EXPECT_EQ(rasterised(s.text, style), fresh);
        }
    }
    fonts.setFallbackLanguage("en");
}

TEST_F(TextDrawing, CjkLinesFollowTheLineBreakingRulesOfTheirLanguage) {
    const std::vector<std::pair<const char*, const char*>> samples = {
        {"ja",
         "動かせるカードがありません。コンティニューすると敵がスキルカードに変わり、プレイを続けられます！"},
        {"ja", "「スキル」を使うとゲージが（200）減ります。ちょっと待ってね。"},
        {"zh-tw", "已經沒有能移動的卡片了。接關後敵人會變成技能卡，可以繼續遊戲！"},
    };
    // Characters that must not begin a line: closing punctuation and brackets, the long vowel mark
    // and small kana.
    const std::u32string closing = U"、。，．！？）」』ーっょ";
    for (const auto& [language, text] : samples) {
        FontRegistry::getInstance().setFallbackLanguage(language);
        // From five characters up: a narrower box breaks even a kept-together pair between its characters.
        for (int width = 120; width <= 420; width += 6) {
            SCOPED_TRACE(std::string(text) + " at " + std::to_string(width));
            TextStyle style{.fontName = kFont, .pixelSize = 24, .boxWidth = width};
            const std::vector<std::string> lines = layoutLines(text, style);
            std::string joined;
            for (size_t i = 0; i < lines.size(); ++i) {
                // Decoded to whole characters, because the first or last byte of a UTF-8 line is
                // only a part of one.
                const std::u32string line = decodeUtf8(lines[i]);
                ASSERT_FALSE(line.empty());
                // The first line is exempt, as it starts where the text starts and not at a break.
                if (i > 0) {
                    EXPECT_EQ(closing.find(line.front()), std::u32string::npos) << lines[i];
                }
                // An opening bracket may not be left behind at the end of a line; the last line
                // has no break after it.
                if (i + 1 < lines.size()) {
                    EXPECT_NE(line.back(), U'「') << lines[i];
                }
                joined += lines[i];
            }
            // Breaking must neither lose nor add a character, so the lines put together give the
            // text back.
            EXPECT_EQ(joined, text);
        }
    }
    FontRegistry::getInstance().setFallbackLanguage("ko");
    const std::string korean = "양 끝 세로줄 중 적이 많은 쪽의 적을 모두 스킬 카드로 바꾼다.";
    // Korean is written with spaces, and the space at a break stays on the line before it. So each
    // line except the last must end in one; any other ending means a word was split.
    for (int width = 120; width <= 420; width += 6) {
        TextStyle style{.fontName = kFont, .pixelSize = 24, .boxWidth = width};
        const std::vector<std::string> lines = layoutLines(korean, style);
        for (size_t i = 0; i + 1 < lines.size(); ++i)
            EXPECT_EQ(lines[i].back(), ' ')
                << "Korean breaks between words, at " << width << ": " << lines[i];
    }
    FontRegistry::getInstance().setFallbackLanguage("en");
}

TEST_F(TextDrawing, ColourTintsTheText) {
    Scene* scene = Scene::create();
    Label* label = Label::createWithSystemFont("IIIIIIII", kFont, 80);
    label->setColor({255, 0, 0});
    label->setPosition(384, 512);
    scene->addChild(label);
    runScene(scene);
    int red = 0, other = 0;
    Rect box = label->getBoundingBox();
    for (float x = box.getMinX(); x < box.getMaxX(); x += 1) {
        Color4B c = pixelAt({x, box.getMidY()});
        // Counts the solid cores of the strokes. Soft edges fade from red to black and fall in
        // neither count, while a green or blue share would mean the tint was not applied.
        if (c.r > 200 && c.g < 30) ++red;
        if (c.g > 30 || c.b > 30) ++other;
    }
    EXPECT_GT(red, 10);
    EXPECT_EQ(other, 0);
}

TEST_F(TextDrawing, BitmapFontAppliesKerningAndAdditionalKerning) {
    Label* label = Label::createWithBMFont("fonts/digits.fnt", "12");
    ASSERT_NE(label, nullptr);
    // 8 + 8 advance, kerning pair 1-2 of -2, line height 10.
    EXPECT_EQ(label->getContentSize(), Size(14, 10));
    // The extra kerning goes between glyphs and not after the last: 14 - 3 = 11, where applying it
    // to both glyphs would give 8.
    label->setAdditionalKerning(-3);
    EXPECT_EQ(label->getContentSize(), Size(11, 10));
    // Two lines of 10 give a height of 20, and the width stays that of the wider line, "12".
    label->setString("12\n1");
    EXPECT_EQ(label->getContentSize(), Size(11, 20));

    Scene* scene = Scene::create();
    label->setScale(4);
    label->setPosition(384, 512);
    scene->addChild(label);
    runScene(scene);
    // At scale 4 this is 2.5 points left of and above the label's centre, which falls in the first
    // line on the glyph "1". A sum above 700 out of 765 means almost white.
    Color4B glyph = pixelAt({384 - 10, 512 + 10});
    EXPECT_GT(glyph.r + glyph.g + glyph.b, 700);
}

TEST_F(TextDrawing, BitmapFontWrapsAtMaxLineWidth) {
    Label* label = Label::createWithBMFont("fonts/digits.fnt", "11 22 11", TextHAlignment::LEFT, 40);
    ASSERT_NE(label, nullptr);
    // Six digits with an advance of 8 come to 48 before the spaces are counted, so the text cannot
    // fit in 40 and takes two lines of 10.
    EXPECT_EQ(label->getContentSize().height, 20);
    EXPECT_EQ(label->getContentSize().width, 40);
}

TEST_F(TextDrawing, MissingOrCorruptBitmapFontGivesAnEmptyLabel) {
    // A damaged font, one that does not exist and a file of another kind. The label is still
    // created in each case, just without size.
    for (const char* file : {"fonts/corrupt.fnt", "fonts/nowhere.fnt", "images/atlas.plist"}) {
        Label* label = Label::createWithBMFont(file, "12");
        ASSERT_NE(label, nullptr) << file;
        EXPECT_EQ(label->getContentSize(), Size(0, 0)) << file;
        // Changing the text and drawing the label must work as well when there is no font behind
        // it.
        label->setString("21");
        Scene* scene = Scene::create();
        scene->addChild(label);
        runScene(scene);
    }
}

TEST(BMFontParsing, SkipsMalformedLinesAndKeepsTheRest) {
    const std::string text =
        "common lineHeight=12 base=10\n"
        "page id=0 file=\"page 0.png\"\n"
        "char id=65 x=1 y=2 width=3 height=4 xoffset=-1 yoffset=2 xadvance=5 page=0\n"
        "char id=66 x=-1 y=0 width=3 height=4\n"        // negative coordinate
        "char id=67 x=0 y=0 width=3 height=99999999\n"  // absurd size
        "char id=68 x=0 y=0 width=3 height=4 page=7\n"  // undeclared page
        "char id=zz x=0 y=0 width=3 height=4\n"
        "kerning first=65 second=65 amount=-2\n"
        "kerning first=65\n";
    BMFontData font = BMFontData::parse(text);
    ASSERT_EQ(font.pages.size(), 1u);
    EXPECT_EQ(font.pages[0], "page 0.png");
    EXPECT_EQ(font.lineHeight, 12);
    // Of the five glyph lines only the first is sound. A bad line is dropped alone, and those
    // after it are still read, as the kerning pair below shows.
    ASSERT_EQ(font.glyphs.size(), 1u);
    EXPECT_EQ(font.glyphs.at(U'A').rect, Rect(1, 2, 3, 4));
    EXPECT_EQ(font.kerningBetween(U'A', U'A'), -2);
    // A pair without an entry has no kerning, and neither glyph needs to exist for the question to
    // be asked.
    EXPECT_EQ(font.kerningBetween(U'A', U'B'), 0);

    // The second string ends at its zero byte, so the parser sees only the two invalid bytes
    // before it.
    for (const char* garbage : {"", "\xff\xfe\x00", "char", "page id=-1 file=x", "char id=65 x=1"}) {
        EXPECT_TRUE(BMFontData::parse(garbage).empty()) << garbage;
    }
}

TEST(BMFontParsing, TruncatedFileIsKnownByItsDeclaredGlyphCount) {
    const std::string whole =
        "page id=0 file=\"p.png\"\nchars count=2\n"
        "char id=65 x=0 y=0 width=3 height=4 page=0\nchar id=66 x=4 y=0 width=3 height=4 page=0\n";
    EXPECT_FALSE(BMFontData::parse(whole).incomplete());
    // Taking 20 characters off ends the text inside the second glyph's width field. That line is
    // dropped, leaving one glyph where the file declares two.
    const BMFontData cut = BMFontData::parse(whole.substr(0, whole.size() - 20));
    EXPECT_EQ(cut.glyphs.size(), 1u);
    EXPECT_TRUE(cut.incomplete());
}

TEST(Utf8, DecodesAndMarksInvalidBytes) {
    // One character each of one, two, three and four bytes.
    EXPECT_EQ(decodeUtf8("a\xc3\xa9\xe6\x97\xa5\xf0\x9f\x98\x80"),
              (std::u32string{U'a', 0xE9, 0x65E5, 0x1F600}));
    // The literal is split because "a" is a hex digit and would otherwise be read as part of the
    // escape.
    EXPECT_EQ(decodeUtf8("\xff"
                         "a"),
              (std::u32string{0xFFFD, U'a'}));
    // The first two bytes of a three-byte character: each byte that cannot be decoded gives one
    // replacement mark, so there are two.
    EXPECT_EQ(decodeUtf8("\xe6\x97"), (std::u32string{0xFFFD, 0xFFFD}));
    std::string back;
    // Decoding and encoding again must give the same bytes for valid text.
    for (char32_t cp : decodeUtf8("日本 ok")) appendUtf8(back, cp);
    EXPECT_EQ(back, "日本 ok");
}

}  // namespace
