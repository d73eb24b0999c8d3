// Particle effects from the designer property list: emission, per-particle motion in both emitter modes,
// drawing as textured squares, and self-removal when finished.
#include "engine/render/ParticleSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/support/FileUtils.h"
#include "engine/support/Log.h"

namespace tk {

namespace {

// Compared in readConfig with the file's blendFuncDestination; with any other value the texture
// keeps the blend mode it already has.
constexpr int BLEND_FACTOR_ONE = 1;        // blend factor naming additive blending
constexpr float SIZE_EQUAL_TO_START = -1;  // finishParticleSize meaning "keep the start size"
constexpr float DEGREES_TO_RADIANS = std::numbers::pi_v<float> / 180;

// Bounds of a damaged file: more particles than any effect needs would exhaust memory or stall the frame,
// and values beyond MAX_MAGNITUDE (or not numbers at all) would carry positions past what can be drawn.
constexpr int MAX_PARTICLES = 5000;
// The bound is inclusive and applies to both signs: 1e6 and -1e6 pass, while 1000001 reads as 0
// through number().
constexpr double MAX_MAGNITUDE = 1e6;

bool inBounds(double value) { return std::isfinite(value) && std::abs(value) <= MAX_MAGNITUDE; }

// Returns the value unbounded, so callers must check it before narrowing it: damagedNumbers needs
// to see the figure as the file gives it.
double rawNumber(const ValueMap& dictionary, const std::string& key) {
    auto it = dictionary.find(key);
    return it == dictionary.end() ? 0.0 : it->second.asDouble();
}

// A missing key, or a value out of bounds, reads as 0.
float number(const ValueMap& dictionary, const std::string& key) {
    const double value = rawNumber(dictionary, key);
    return inBounds(value) ? static_cast<float>(value) : 0.0f;
}

// More particles than are drawn read as the most that are.
int particleCount(const ValueMap& dictionary) {
    const double value = rawNumber(dictionary, "maxParticles");
    // Clamping comes before the cast because converting a double outside int's range is undefined.
    // 7000 gives 5000; a negative count gives 0, as does an infinite one, and initWithDictionary
    // then refuses the effect.
    return std::isfinite(value) ? static_cast<int>(std::clamp(value, 0.0, double(MAX_PARTICLES))) : 0;
}

// The file holds a number out of bounds or asks for more particles than are drawn.
bool damagedNumbers(const ValueMap& dictionary) {
    for (const auto& [key, value] : dictionary) {
        const bool numeric =
            value.getType() == Value::Type::INTEGER || value.getType() == Value::Type::DOUBLE;
        // Only values stored as numbers are judged here; text and nested values are passed over.
        if (numeric && !inBounds(value.asDouble())) return true;
    }
    // The loop lets a count such as 6000 through, since it is well below MAX_MAGNITUDE, so the
    // particle limit needs its own test.
    return rawNumber(dictionary, "maxParticles") > MAX_PARTICLES;
}

// Keeps the trailing slash so that a file name can be appended directly: "fx/fire.plist" gives
// "fx/", and "fire.plist" gives an empty string.
std::string directoryOf(const std::string& file) {
    size_t slash = file.find_last_of('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

// Adding 0.5 rounds to the nearest byte, as the cast alone truncates: 0.5 becomes 127.5, then 128.
// The clamp keeps the sum at 255.5 or less, which still truncates to 255.
uint8_t toByte(float unit) { return static_cast<uint8_t>(std::clamp(unit, 0.0f, 1.0f) * 255 + 0.5f); }

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    ValueMap dictionary = FileUtils::getInstance()->getValueMapFromFile(plistFile);
    if (dictionary.empty()) {
        warnOnce("the particle file '" + plistFile + "' is missing or damaged");
        return nullptr;
    }
    // Damaged numbers only cause a warning; readConfig bounds each one as it reads it, so the
    // effect still loads.
    if (damagedNumbers(dictionary)) {
        warnOnce("the particle file '" + plistFile +
                 "' holds values out of range; they are bounded (at most " + std::to_string(MAX_PARTICLES) +
                 " particles)");
    }
    return createWithDictionary(dictionary, directoryOf(plistFile));
}

ParticleSystem* ParticleSystem::createWithDictionary(const ValueMap& dictionary,
                                                     const std::string& directory) {
    auto* system = new ParticleSystem();
    return autoreleaseIfInitialised(system, system->initWithDictionary(dictionary, directory));
}

bool ParticleSystem::initWithDictionary(const ValueMap& dictionary, const std::string& directory) {
    config_ = readConfig(dictionary);
    // Both must be above zero: life divides the emission rate below, and update divides by that
    // rate to get its interval.
    if (config_.totalParticles <= 0 || config_.life <= 0) return false;
    auto textureName = dictionary.find("textureFileName");
    if (textureName == dictionary.end() || textureName->second.asString().empty()) return false;
    const std::string name = textureName->second.asString();
    // A name starting with '/' is taken as a full path; any other is joined to the directory, so
    // "fx/" and "spark.png" give "fx/spark.png". The name is known not to be empty here, which
    // front() requires.
    texture_ = TextureCache::getInstance().addImage(name.front() == '/' ? name : directory + name);
    if (!texture_) return false;
    if (config_.additive) SDL_SetTextureBlendMode(texture_->sdlTexture(), SDL_BLENDMODE_ADD);
    // At this rate a full set of particles is emitted over one average lifespan: 200 particles
    // living 4 seconds give 50 per second.
    emissionRate_ = config_.totalParticles / config_.life;
    // update emits only while there are fewer than totalParticles, so this one reservation covers
    // the vector's growth.
    particles_.reserve(config_.totalParticles);
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

ParticleSystem::Config ParticleSystem::readConfig(const ValueMap& d) {
    auto colour = [&d](const std::string& prefix) {
        return Colour{number(d, prefix + "Red"), number(d, prefix + "Green"), number(d, prefix + "Blue"),
                      number(d, prefix + "Alpha")};
    };
    Config c;
    // Only the exact value 1 selects radius mode; a missing or out-of-bounds type reads as 0 and
    // gives gravity mode.
    c.radiusMode = number(d, "emitterType") == 1;
    c.totalParticles = particleCount(d);
    c.duration = number(d, "duration");
    // Every negative duration becomes the one sentinel, because update recognises endless emission
    // by comparing for equality.
    if (c.duration < 0) c.duration = DURATION_INFINITY;
    c.life = number(d, "particleLifespan");
    c.lifeVar = number(d, "particleLifespanVariance");
    c.angle = number(d, "angle");
    c.angleVar = number(d, "angleVariance");
    c.sourcePosition = {number(d, "sourcePositionx"), number(d, "sourcePositiony")};
    c.positionVar = {number(d, "sourcePositionVariancex"), number(d, "sourcePositionVariancey")};
    c.startColour = colour("startColor");
    c.startColourVar = colour("startColorVariance");
    c.endColour = colour("finishColor");
    c.endColourVar = colour("finishColorVariance");
    c.startSize = number(d, "startParticleSize");
    c.startSizeVar = number(d, "startParticleSizeVariance");
    c.endSize = number(d, "finishParticleSize");
    c.endSizeVar = number(d, "finishParticleSizeVariance");
    c.startSpin = number(d, "rotationStart");
    c.startSpinVar = number(d, "rotationStartVariance");
    c.endSpin = number(d, "rotationEnd");
    c.endSpinVar = number(d, "rotationEndVariance");
    c.gravity = {number(d, "gravityx"), number(d, "gravityy")};
    c.speed = number(d, "speed");
    c.speedVar = number(d, "speedVariance");
    c.radialAccel = number(d, "radialAcceleration");
    c.radialAccelVar = number(d, "radialAccelVariance");
    c.tangentialAccel = number(d, "tangentialAcceleration");
    c.tangentialAccelVar = number(d, "tangentialAccelVariance");
    // Particles start at maxRadius and travel to minRadius over their life, so a minimum larger
    // than the maximum makes them move outwards.
    c.startRadius = number(d, "maxRadius");
    c.startRadiusVar = number(d, "maxRadiusVariance");
    c.endRadius = number(d, "minRadius");
    c.endRadiusVar = number(d, "minRadiusVariance");
    c.rotatePerSecond = number(d, "rotatePerSecond");
    c.rotatePerSecondVar = number(d, "rotatePerSecondVariance");
    c.additive = static_cast<int>(number(d, "blendFuncDestination")) == BLEND_FACTOR_ONE;
    return c;
}

// The random sequence is not restarted, so a second run on the same object draws different values
// from the first. Scheduling is left alone too: a system that has removed itself gets its updates
// back through onEnter.
void ParticleSystem::resetSystem() {
    particles_.clear();
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
}

// Leaves particles_ untouched; update goes on advancing them after emission ends, and removes the
// node once they are gone if that was asked for.
void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = config_.duration;
    emitCounter_ = 0;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

float ParticleSystem::spread() { return random_.between(-1.0f, 1.0f); }

ParticleSystem::Colour ParticleSystem::spreadColour(const Colour& base, const Colour& variance) {
    // Each channel draws its own random number, so a variance shifts the hue as well as the
    // brightness. A base of 0.9 with variance 0.3 ranges from 0.6 to 1.2, cut to 1.
    auto channel = [this](float value, float var) { return std::clamp(value + var * spread(), 0.0f, 1.0f); };
    return {channel(base.r, variance.r), channel(base.g, variance.g), channel(base.b, variance.b),
            channel(base.a, variance.a)};
}

// Fixes a particle's random choices at birth and turns each start and end pair into a change per
// second, so advance needs no random numbers. With the fixed seed, the order of the spread() calls
// decides how an effect looks; adding, removing or reordering one changes it.
void ParticleSystem::emit() {
    const Config& c = config_;
    Particle p;
    p.timeToLive = std::max(0.0f, c.life + c.lifeVar * spread());
    // A lifespan of zero would divide by zero below. No particle is added, yet update still
    // charges the attempt to its counter, so its loop moves on.
    if (p.timeToLive <= 0) return;
    const float perSecond = 1.0f / p.timeToLive;
    p.position = {c.sourcePosition.x + c.positionVar.x * spread(),
                  c.sourcePosition.y + c.positionVar.y * spread()};
    p.colour = spreadColour(c.startColour, c.startColourVar);
    const Colour end = spreadColour(c.endColour, c.endColourVar);
    p.deltaColour = {(end.r - p.colour.r) * perSecond, (end.g - p.colour.g) * perSecond,
                     (end.b - p.colour.b) * perSecond, (end.a - p.colour.a) * perSecond};
    p.size = std::max(0.0f, c.startSize + c.startSizeVar * spread());
    // When the start size is kept, deltaSize stays at its default of 0 and no random number is
    // drawn for the end size. Otherwise a size going from 20 to 60 over 2 seconds changes by 20
    // per second.
    if (c.endSize != SIZE_EQUAL_TO_START) {
        p.deltaSize = (std::max(0.0f, c.endSize + c.endSizeVar * spread()) - p.size) * perSecond;
    }
    p.spin = c.startSpin + c.startSpinVar * spread();
    p.deltaSpin = (c.endSpin + c.endSpinVar * spread() - p.spin) * perSecond;
    const float direction = (c.angle + c.angleVar * spread()) * DEGREES_TO_RADIANS;
    if (c.radiusMode) {
        p.radius = c.startRadius + c.startRadiusVar * spread();
        p.deltaRadius = (c.endRadius + c.endRadiusVar * spread() - p.radius) * perSecond;
        p.angle = direction;
        // Holds radians per second once converted, matching the angle it is added to in advance.
        p.degreesPerSecond = (c.rotatePerSecond + c.rotatePerSecondVar * spread()) * DEGREES_TO_RADIANS;
    } else {
        const float speed = c.speed + c.speedVar * spread();
        // The direction is counterclockwise from the x axis in node coordinates: 90 degrees at
        // speed 100 gives a velocity of about (0, 100).
        p.velocity = {std::cos(direction) * speed, std::sin(direction) * speed};
        p.radialAccel = c.radialAccel + c.radialAccelVar * spread();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * spread();
    }
    particles_.push_back(p);
}

bool ParticleSystem::advance(Particle& p, float dt) const {
    p.timeToLive -= dt;
    // Expiry is tested before anything moves, so a particle whose remaining time is used up by
    // this step is dropped without a last position.
    if (p.timeToLive <= 0) return false;
    if (config_.radiusMode) {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        // Recomputed from the source position each step, so the position variance drawn in emit
        // has no effect in this mode. The offset is subtracted: angle 0 and radius 100 put the
        // particle 100 to the left of the source.
        p.position = {config_.sourcePosition.x - std::cos(p.angle) * p.radius,
                      config_.sourcePosition.y - std::sin(p.angle) * p.radius};
    } else {
        Vec2 radial;
        const float length = std::hypot(p.position.x, p.position.y);
        // Radial means away from the node's origin, not from the source position. The test avoids
        // dividing by zero for a particle exactly on the origin.
        if (length > 0) radial = {p.position.x / length, p.position.y / length};
        // The radial direction turned a quarter turn counterclockwise, so a positive tangential
        // acceleration pushes particles counterclockwise around the origin.
        const Vec2 tangential{-radial.y * p.tangentialAccel, radial.x * p.tangentialAccel};
        p.velocity.x += (radial.x * p.radialAccel + tangential.x + config_.gravity.x) * dt;
        p.velocity.y += (radial.y * p.radialAccel + tangential.y + config_.gravity.y) * dt;
        // Uses the velocity just updated: from rest, gravity of -100 over 0.1 seconds gives -10,
        // and the particle moves by -1 in the same step.
        p.position.x += p.velocity.x * dt;
        p.position.y += p.velocity.y * dt;
    }
    p.colour.r += p.deltaColour.r * dt;
    p.colour.g += p.deltaColour.g * dt;
    p.colour.b += p.deltaColour.b * dt;
    p.colour.a += p.deltaColour.a * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.spin += p.deltaSpin * dt;
    return true;
}

void ParticleSystem::update(float dt) {
    if (active_) {
        const float interval = 1.0f / emissionRate_;
        // Time is not counted while the system is full, so a long full spell does not build up a
        // burst for when places come free.
        if (static_cast<int>(particles_.size()) < config_.totalParticles) emitCounter_ += dt;
        // The remainder carries over to keep the average rate: at 50 per second the interval is
        // 0.02, so a step of 0.05 emits two particles and leaves about 0.01.
        while (static_cast<int>(particles_.size()) < config_.totalParticles && emitCounter_ > interval) {
            emit();
            emitCounter_ -= interval;
        }
        elapsed_ += dt;
        // The endless case must be excluded explicitly, since elapsed time is at once greater than
        // the sentinel of -1. Emission comes first, so even a duration of 0 gets one chance to
        // emit.
        if (config_.duration != DURATION_INFINITY && elapsed_ >= config_.duration) stopSystem();
    }
    // Particles emitted above are advanced by the whole step too, which gives those in radius mode
    // their proper position before they are drawn.
    std::erase_if(particles_, [this, dt](Particle& p) { return !advance(p, dt); });
    if (!active_ && particles_.empty() && autoRemoveOnFinish_ && getParent()) {
        unscheduleUpdate();
        // The pool keeps this node alive until the frame ends, past the return from update.
        retain();
        autorelease();
        removeFromParent();
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const float texWidth = static_cast<float>(texture_->pixelsWide());
    const QuadSource source{texture_.get(), {0, 0, texWidth, static_cast<float>(texture_->pixelsHigh())}};
    const Color3B tint = getDisplayedColor();
    const float opacity = getDisplayedOpacity() / 255.0f;
    for (const Particle& p : particles_) {
        if (p.size <= 0) continue;
        // Spin is clockwise on the screen, as node rotation is.
        const float turn = -p.spin * DEGREES_TO_RADIANS;
        const float cosine = std::cos(turn), sine = std::sin(turn);
        // Turns the square about its own centre, then moves it to the particle's position.
        const AffineTransform particleToNode{cosine, sine, -sine, cosine, p.position.x, p.position.y};
        // Tint scales the three colour channels and the node's opacity scales alpha alone: red 0.5
        // under a tint of 128 comes to about 0.25, or byte 64.
        const Color4B colour(toByte(p.colour.r * tint.r / 255.0f), toByte(p.colour.g * tint.g / 255.0f),
                             toByte(p.colour.b * tint.b / 255.0f), toByte(p.colour.a * opacity));
        // The square is centred on the particle: size 32 spans -16 to 16 on both axes.
        const float half = p.size / 2;
        renderer.drawQuad(source, {-half, -half, p.size, p.size}, nodeToWorld.after(particleToNode), colour);
    }
}

}  // namespace tk
