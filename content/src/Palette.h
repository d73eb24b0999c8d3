// The shared colour palette of the package art: every drawing file (interface and world) takes its colours
// from here so that cards, windows, heroes and effects read as one game.
#pragma once

#include <cairo.h>

#include <cstdint>

namespace content {

struct Rgb {
    double r, g, b;
    // Blend towards white (amount > 0) or black (amount < 0), amount in -1..1.
    constexpr Rgb shade(double amount) const {
        const double t = amount < 0 ? -amount : amount;
        const double target = amount < 0 ? 0.0 : 1.0;
        return {r + (target - r) * t, g + (target - g) * t, b + (target - b) * t};
    }
};

constexpr Rgb rgb(std::uint32_t hex) {
    return {((hex >> 16) & 0xFF) / 255.0, ((hex >> 8) & 0xFF) / 255.0, (hex & 0xFF) / 255.0};
}

inline void setColor(cairo_t* cr, Rgb c, double alpha = 1.0) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

namespace palette {
// Card kinds: weapons blue, skill cards yellow, enemies red (the hexagon itself is white and tinted in game).
inline constexpr Rgb weapon = rgb(0x3A8EE6);
inline constexpr Rgb weaponDeep = rgb(0x1D4E9A);
inline constexpr Rgb skill = rgb(0xF2C230);
inline constexpr Rgb skillDeep = rgb(0xB07A10);
inline constexpr Rgb enemy = rgb(0xE0483E);
inline constexpr Rgb enemyDeep = rgb(0x8E1F22);

// Interface: deep navy night with warm gold trim; text on dark backgrounds is cream.
inline constexpr Rgb night = rgb(0x141B33);      // darkest background
inline constexpr Rgb navy = rgb(0x22305A);       // window body
inline constexpr Rgb navyLight = rgb(0x3A4E86);  // raised surfaces, headers
inline constexpr Rgb gold = rgb(0xE8B84A);       // frames, trims
inline constexpr Rgb goldLight = rgb(0xFFE08A);  // highlights on gold
inline constexpr Rgb goldDeep = rgb(0x9C6A1E);   // shadows on gold
inline constexpr Rgb cream = rgb(0xFFFBCD);      // text on dark (255, 251, 205)
inline constexpr Rgb ink = rgb(0x1A1420);        // outlines, dark text
inline constexpr Rgb white = rgb(0xFFFFFF);

// Buttons and accents.
inline constexpr Rgb buttonGreen = rgb(0x4CB84C);
inline constexpr Rgb buttonGreenDeep = rgb(0x25702A);
inline constexpr Rgb buttonOrange = rgb(0xF08A24);
inline constexpr Rgb buttonOrangeDeep = rgb(0xA04E0E);
inline constexpr Rgb buttonBlue = rgb(0x3F8FE0);
inline constexpr Rgb buttonBlueDeep = rgb(0x1E4F96);
inline constexpr Rgb diamond = rgb(0x5FE3F0);
inline constexpr Rgb diamondDeep = rgb(0x1F8FB8);
inline constexpr Rgb magic = rgb(0xB05CF0);  // skills, gacha glow
inline constexpr Rgb magicDeep = rgb(0x5A2390);
inline constexpr Rgb leaf = rgb(0x6BC45A);   // nature, heal
inline constexpr Rgb fire = rgb(0xFF7A2A);   // attack effects
inline constexpr Rgb steel = rgb(0xC9D3E0);  // blades, metal
inline constexpr Rgb steelDeep = rgb(0x6B7A90);
inline constexpr Rgb skin = rgb(0xF6D2B0);
inline constexpr Rgb skinShadow = rgb(0xD9A482);

// Outline width used by every figure at card size (pixels).
inline constexpr double outline = 3.0;
}  // namespace palette

}  // namespace content
