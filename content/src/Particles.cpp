// Particle emitters in the common designer format (gravity mode, additive blending), one texture each.
#include "Particles.h"

#include <cairo.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

#include "Draw.h"
#include "Plist.h"

namespace content {
namespace {

// Settings for one emitter, turned into a plist by emitterDict and into files by writeEmitter.
// writeParticles fills it by position, so the field order is part of the contract: two swapped
// numbers would still compile and quietly change the effect.
struct Emitter {
    std::string plistPath;  // inside the package
    std::string texture;    // file name next to the plist
    int maxParticles;
    double duration;  // seconds of emission; the system then finishes and removes itself
    // Every variance is a plus-or-minus range around its base value: a life of 1.3 with variance
    // 0.4 gives particles that last 0.9 to 1.7 seconds.
    double life, lifeVariance;
    double speed, speedVariance;
    // A variance of 180 covers the full circle and makes a burst, while 12 keeps the particles in
    // a narrow upward fan from 78 to 102 degrees.
    double angleVariance;  // around straight up (90)
    // Positive values push up and negative values pull down, so -420 makes the burst rain down and
    // 60 helps the motes rise.
    double gravityY;
    double spreadX, spreadY;  // emitter area half-size
    double startSize, endSize;
    Rgb startColour, startColourVariance, endColour;
    // Written as the end rotation, with half of it as variance: 360 gives end angles from 180 to
    // 540, and 0 leaves only the random start angle to turn back from.
    double spin;  // degrees per particle life
    std::function<void(cairo_t*, double size)> drawTexture;
};

// Side of the square texture in pixels. It is independent of the particle sizes in the plist,
// which set how large the texture appears.
constexpr int kTextureSize = 64;
// Source alpha combined with a destination factor of one adds each particle's light to what lies
// behind it, so overlapping particles brighten and their drawing order does not matter.
constexpr int kGlSrcAlpha = 770;
constexpr int kGlOne = 1;

// Maps the settings to the format's flat key list. Whatever Emitter does not expose is fixed here,
// such as the upward angle and the zero radial and tangential forces. The C++ type of a value
// picks its XML element: an int becomes an integer, a double a real.
PlistDict emitterDict(const Emitter& e) {
    // Writes the four channel keys of one colour, so the prefix "startColor" yields
    // "startColorRed" and so on. PlistValue has no default constructor, which rules out the map's
    // index operator and is why insert_or_assign is used.
    auto colour = [](PlistDict& d, const std::string& prefix, Rgb c, double alpha) {
        d.insert_or_assign(prefix + "Red", c.r);
        d.insert_or_assign(prefix + "Green", c.g);
        d.insert_or_assign(prefix + "Blue", c.b);
        d.insert_or_assign(prefix + "Alpha", alpha);
    };
    // The map sorts its keys, so the order of this list does not affect the output. Size variances
    // are 40 percent of the size: a start size of 44 varies by 17.6, from 26.4 to 61.6.
    PlistDict d{{"angle", 90.0},
                {"angleVariance", e.angleVariance},
                {"blendFuncSource", kGlSrcAlpha},
                {"blendFuncDestination", kGlOne},
                {"duration", e.duration},
                {"emitterType", 0},
                {"gravityx", 0.0},
                {"gravityy", e.gravityY},
                {"maxParticles", e.maxParticles},
                {"maxRadius", 0.0},
                {"maxRadiusVariance", 0.0},
                {"minRadius", 0.0},
                {"minRadiusVariance", 0.0},
                {"particleLifespan", e.life},
                {"particleLifespanVariance", e.lifeVariance},
                {"radialAcceleration", 0.0},
                {"radialAccelVariance", 0.0},
                {"rotatePerSecond", 0.0},
                {"rotatePerSecondVariance", 0.0},
                {"rotationStart", 0.0},
                {"rotationStartVariance", 180.0},
                {"rotationEnd", e.spin},
                {"rotationEndVariance", e.spin / 2},
                {"sourcePositionx", 0.0},
                {"sourcePositiony", 0.0},
                {"sourcePositionVariancex", e.spreadX},
                {"sourcePositionVariancey", e.spreadY},
                {"speed", e.speed},
                {"speedVariance", e.speedVariance},
                {"startParticleSize", e.startSize},
                {"startParticleSizeVariance", e.startSize * 0.4},
                {"finishParticleSize", e.endSize},
                {"finishParticleSizeVariance", e.endSize * 0.4},
                {"tangentialAcceleration", 0.0},
                {"tangentialAccelVariance", 0.0},
                {"textureFileName", e.texture}};
    // Alpha starts at 1 and finishes at 0, both without variance, so a particle has faded
    // completely when its life ends and does not pop out of view.
    colour(d, "startColor", e.startColour, 1.0);
    colour(d, "startColorVariance", e.startColourVariance, 0.0);
    colour(d, "finishColor", e.endColour, 0.0);
    colour(d, "finishColorVariance", {0, 0, 0}, 0.0);
    return d;
}

// The textures are drawn in white so that the emitter's colours alone decide the tint. The glow
// goes down first and the thin four-pointed star on top of it.
void sparkle(cairo_t* cr, double s) {
    glow(cr, s / 2, s / 2, s / 2, palette::white, 0.8);
    starPath(cr, s / 2, s / 2, s / 2, s * 0.08, 4);
    setColor(cr, palette::white);
    cairo_fill(cr);
}

void softDot(cairo_t* cr, double s) { glow(cr, s / 2, s / 2, s / 2, palette::white, 1.0); }

// The star is centred at 0.53 of the side with an outer radius of 0.42, so it reaches no lower
// than 0.95 and keeps clear of the texture's edge.
void fiveStar(cairo_t* cr, double s) {
    glow(cr, s / 2, s / 2, s / 2, palette::white, 0.5);
    starPath(cr, s / 2, s * 0.53, s * 0.42, s * 0.18, 5);
    setColor(cr, palette::white);
    cairo_fill(cr);
}

// Writes the texture and the plist side by side, then appends both package paths to the caller's
// list. Missing folders are created first, so it works on an empty package, and an existing folder
// is no error.
void writeEmitter(const std::filesystem::path& packageDir, const Emitter& e,
                  std::vector<std::string>& written) {
    const std::filesystem::path plist = packageDir / e.plistPath;
    std::filesystem::create_directories(plist.parent_path());
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kTextureSize, kTextureSize);
    cairo_t* cr = cairo_create(s);
    // A new image surface starts fully transparent, so the drawing needs no clearing step.
    e.drawTexture(cr, kTextureSize);
    cairo_destroy(cr);
    // The plist names its texture by bare file name, so the PNG has to land in the plist's own
    // folder.
    writePng(s, plist.parent_path() / e.texture);
    cairo_surface_destroy(s);
    std::ofstream out(plist, std::ios::binary);
    out << plistToXml(emitterDict(e));
    // A failed open leaves the stream in a failed state and turns the write into a no-op, so this
    // check covers both.
    if (!out) throw std::runtime_error("cannot write " + plist.string());
    written.push_back(e.plistPath);
    // The texture path is rebuilt relative to the package: "images/particle_texture.plist" with
    // "particle_texture.png" gives "images/particle_texture.png".
    written.push_back((std::filesystem::path(e.plistPath).parent_path() / e.texture).string());
}

}  // namespace

// Emission time plus the longest life bounds each effect: the first emitter ends by 0.15 + 1.7 =
// 1.85 seconds, the second by 1.8 and the third by 2.4.
std::vector<std::string> writeParticles(const std::filesystem::path& packageDir) {
    std::vector<std::string> written;
    // A new unit from the gacha: a short burst of golden sparkles that rains down.
    writeEmitter(packageDir,
                 {"images/particle_texture.plist",
                  "particle_texture.png",
                  80,
                  0.15,
                  1.3,
                  0.4,
                  330,
                  140,
                  180,
                  -420,
                  20,
                  20,
                  44,
                  8,
                  palette::goldLight,
                  {0.1, 0.1, 0.2},
                  palette::gold,
                  360,
                  sparkle},
                 written);
    // A unit's level-up: soft motes rising from the picture's feet.
    writeEmitter(packageDir,
                 {"images/particle_texture_esa.plist",
                  "particle_texture_esa.png",
                  60,
                  0.5,
                  1.0,
                  0.3,
                  150,
                  50,
                  12,
                  60,
                  70,
                  10,
                  30,
                  6,
                  palette::diamond.shade(0.4),
                  {0.1, 0.1, 0.1},
                  palette::goldLight,
                  0,
                  softDot},
                 written);
    // A new high score: a wide firework of coloured stars around the stamp.
    writeEmitter(packageDir,
                 {"plist/particle_texture_6.plist",
                  "particle_texture_6.png",
                  160,
                  0.3,
                  1.6,
                  0.5,
                  460,
                  160,
                  180,
                  -260,
                  30,
                  30,
                  48,
                  12,
                  {0.7, 0.7, 0.7},
                  {0.3, 0.3, 0.3},
                  palette::white,
                  540,
                  fiveStar},
                 written);
    return written;
}

}  // namespace content
