// Text layout: tokens (words, single CJK characters, spaces, line breaks) are measured per font run,
// placed greedily into lines no wider than the box, then rasterised run by run on one surface.
#include "engine/render/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

#include "common/Utf8.h"
#include "engine/render/FontRegistry.h"

namespace tk {

namespace {

constexpr int MAX_SURFACE_SIDE = 8192;

struct Run {
    TTF_Font* font;
    std::string utf8;
    int width;
};

struct Line {
    std::vector<Run> runs;
    int width = 0;  // without trailing spaces
};

// The text's font and, opened only once a character needs it, the CJK fallback at the same size.
class Fonts {
  public:
    Fonts(int pixelSize, TTF_Font* main) : pixelSize_(pixelSize), main_(main) {}
    TTF_Font* main() const { return main_; }
    TTF_Font* fontFor(char32_t cp) const {
        if (cp < 0x80 || TTF_GlyphIsProvided32(main_, Uint32(cp))) return main_;
        TTF_Font* other = fallback();
        return other && TTF_GlyphIsProvided32(other, Uint32(cp)) ? other : main_;
    }

  private:
    TTF_Font* fallback() const {
        if (!fallbackOpened_) fallback_ = FontRegistry::getInstance().fallback(pixelSize_);
        fallbackOpened_ = true;
        return fallback_;
    }
    int pixelSize_;
    TTF_Font* main_;
    mutable TTF_Font* fallback_ = nullptr;
    mutable bool fallbackOpened_ = false;
};

// Scripts without spaces between words may break after any character. Korean separates its words with
// spaces and breaks there, like Latin text.
bool breaksAnywhere(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF);
}

int measure(TTF_Font* font, const std::string& utf8) {
    int w = 0, h = 0;
    if (utf8.empty() || TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Splits code points into runs of one font.
std::vector<Run> runsOf(const std::u32string& cps, const Fonts& fonts) {
    std::vector<Run> runs;
    for (char32_t cp : cps) {
        TTF_Font* f = fonts.fontFor(cp);
        if (runs.empty() || runs.back().font != f) runs.push_back({f, "", 0});
        tessark::appendUtf8(runs.back().utf8, cp);
    }
    for (auto& r : runs) r.width = measure(r.font, r.utf8);
    return runs;
}

// CJK line-breaking rules: closing marks and small kana never begin a line, opening brackets never end one.
bool noLineStart(char32_t cp) {
    static const std::u32string marks =
        U"\u3001\u3002\uFF0C\uFF0E\u30FB\uFF1A\uFF1B\uFF01\uFF1F\uFF09\u300D\u300F\u3011\u3015\u3009"
        U"\u300B\u30FC\u3005\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u30A1\u30A3"
        U"\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7";
    return marks.find(cp) != std::u32string::npos;
}
bool noLineEnd(char32_t cp) {
    static const std::u32string marks = U"\uFF08\u300C\u300E\u3010\u3014\u3008\u300A";
    return marks.find(cp) != std::u32string::npos;
}

// Tokens: a word with its trailing spaces, or one character of a script that breaks anywhere (kept
// together with a closing mark after it or an opening bracket before it).
std::vector<std::u32string> tokensOf(const std::u32string& paragraph) {
    std::vector<std::u32string> tokens;
    std::u32string current;
    auto finish = [&] {
        if (!current.empty()) tokens.push_back(std::move(current));
        current.clear();
    };
    for (char32_t cp : paragraph) {
        bool space = cp == ' ' || cp == '\t';
        if (noLineStart(cp) && current.empty() && !tokens.empty()) {
            current = std::move(tokens.back());
            tokens.pop_back();
        }
        const bool held = !current.empty() && (noLineEnd(current.back()) || noLineStart(cp));
        if (!held && !space && !current.empty() && (current.back() == ' ' || breaksAnywhere(current.back())))
            finish();
        if (!held && breaksAnywhere(cp)) finish();
        current.push_back(cp);
    }
    finish();
    return tokens;
}

int widthOf(const std::vector<Run>& runs) {
    int w = 0;
    for (auto& r : runs) w += r.width;
    return w;
}

std::u32string trimTrailingSpaces(std::u32string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return s;
}

std::vector<Line> layout(const std::u32string& text, const Fonts& fonts, int maxWidth) {
    std::vector<Line> lines;
    std::u32string paragraph;
    auto layParagraph = [&](const std::u32string& p) {
        std::u32string line;
        auto emit = [&] {
            Line l;
            l.runs = runsOf(line, fonts);
            l.width = widthOf(runsOf(trimTrailingSpaces(line), fonts));
            lines.push_back(std::move(l));
            line.clear();
        };
        for (const auto& token : tokensOf(p)) {
            std::u32string candidate = trimTrailingSpaces(line + token);
            if (maxWidth > 0 && !line.empty() && widthOf(runsOf(candidate, fonts)) > maxWidth) emit();
            // A word longer than the whole width is broken between characters.
            for (char32_t cp : token) {
                if (maxWidth > 0 && !line.empty() && cp != ' ' &&
                    widthOf(runsOf(trimTrailingSpaces(line + cp), fonts)) > maxWidth)
                    emit();
                line.push_back(cp);
            }
        }
        emit();
    };
    for (char32_t cp : text) {
        if (cp == '\n') {
            layParagraph(paragraph);
            paragraph.clear();
        } else if (cp != '\r') {
            paragraph.push_back(cp);
        }
    }
    layParagraph(paragraph);
    return lines;
}

// Copies a white glyph run onto the target keeping the stronger coverage (runs may overhang).
void mergeCoverage(SDL_Surface* target, SDL_Surface* run, int x, int y) {
    SDL_Surface* src = SDL_ConvertSurfaceFormat(run, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!src) return;
    for (int sy = 0; sy < src->h; ++sy) {
        int ty = y + sy;
        if (ty < 0 || ty >= target->h) continue;
        auto* srcRow =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + sy * src->pitch);
        auto* dstRow = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + ty * target->pitch);
        for (int sx = 0; sx < src->w; ++sx) {
            int tx = x + sx;
            if (tx < 0 || tx >= target->w) continue;
            Uint32 a = std::max(srcRow[sx] >> 24, dstRow[tx] >> 24);
            dstRow[tx] = (a << 24) | 0x00FFFFFF;
        }
    }
    SDL_FreeSurface(src);
}

// The named font, or the fallback in its place when it names none or cannot be opened.
Fonts fontsFor(const TextStyle& style) {
    auto& registry = FontRegistry::getInstance();
    TTF_Font* main = registry.font(style.fontName, style.pixelSize);
    return Fonts(style.pixelSize, main ? main : registry.fallback(style.pixelSize));
}

}  // namespace

std::vector<std::string> layoutLines(const std::string& utf8, const TextStyle& style) {
    std::vector<std::string> texts;
    const Fonts fonts = fontsFor(style);
    if (!fonts.main()) return texts;
    for (const Line& line : layout(tessark::decodeUtf8(utf8), fonts, style.boxWidth)) {
        std::string text;
        for (const Run& run : line.runs) text += run.utf8;
        texts.push_back(std::move(text));
    }
    return texts;
}

SDL_Surface* renderTextSurface(const std::string& utf8, const TextStyle& style) {
    const Fonts fonts = fontsFor(style);
    if (!fonts.main() || utf8.empty()) return nullptr;

    std::vector<Line> lines = layout(tessark::decodeUtf8(utf8), fonts, style.boxWidth);
    int lineSkip = TTF_FontLineSkip(fonts.main());
    int textWidth = 0;
    for (auto& l : lines) textWidth = std::max(textWidth, l.width);
    int textHeight = lineSkip * int(lines.size());
    int w = std::clamp(style.boxWidth > 0 ? style.boxWidth : textWidth, 1, MAX_SURFACE_SIDE);
    int h = std::clamp(style.boxHeight > 0 ? style.boxHeight : textHeight, 1, MAX_SURFACE_SIDE);

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_FillRect(surface, nullptr, 0x00FFFFFF);
    int top = style.vAlign == TextVAlignment::TOP      ? 0
              : style.vAlign == TextVAlignment::CENTER ? (h - textHeight) / 2
                                                       : h - textHeight;
    int baseline = TTF_FontAscent(fonts.main());
    const SDL_Color white{255, 255, 255, 255};
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        int x = style.hAlign == TextHAlignment::LEFT     ? 0
                : style.hAlign == TextHAlignment::CENTER ? (w - line.width) / 2
                                                         : w - line.width;
        int lineTop = top + int(i) * lineSkip;
        for (const Run& run : line.runs) {
            if (SDL_Surface* glyphs = TTF_RenderUTF8_Blended(run.font, run.utf8.c_str(), white)) {
                mergeCoverage(surface, glyphs, x, lineTop + baseline - TTF_FontAscent(run.font));
                SDL_FreeSurface(glyphs);
            }
            x += run.width;
        }
    }
    return surface;
}

}  // namespace tk
