// Particle effects read from the common designer property list: gravity and radius emitters, colour, size
// and spin over each particle's life, timed or endless emission, and optional removal once finished.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/base/Value.h"
#include "engine/scene/Node.h"
#include "engine/support/Random.h"

namespace tk {

class Texture2D;

class ParticleSystem : public Node {
  public:
    static constexpr float DURATION_INFINITY = -1;

    // Null when the file is missing, is not a dictionary, or names a texture that cannot be loaded.
    static ParticleSystem* create(const std::string& plistFile);
    // `directory` is where the texture named by the dictionary is looked up (ends in '/' or is empty).
    static ParticleSystem* createWithDictionary(const ValueMap& dictionary, const std::string& directory);

    // Clears the particles and starts emitting from the beginning.
    void resetSystem();
    // Stops emitting; the living particles play out.
    void stopSystem();
    // Still emitting.
    bool isActive() const { return active_; }
    // Emitting or with particles alive.
    bool isRunningEffect() const { return active_ || !particles_.empty(); }
    size_t getParticleCount() const { return particles_.size(); }
    int getTotalParticles() const { return config_.totalParticles; }
    float getDuration() const { return config_.duration; }
    // The system removes itself from its parent when emission has stopped and the last particle died.
    void setAutoRemoveOnFinish(bool enabled) { autoRemoveOnFinish_ = enabled; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  protected:
    ParticleSystem() = default;

  private:
    struct Colour {
        float r = 0, g = 0, b = 0, a = 0;
    };
    // What the property list says, in engine units (degrees kept as given).
    struct Config {
        bool radiusMode = false;
        int totalParticles = 0;
        float duration = DURATION_INFINITY;
        float life = 0, lifeVar = 0;
        float angle = 0, angleVar = 0;
        Vec2 sourcePosition, positionVar;
        Colour startColour, startColourVar, endColour, endColourVar;
        float startSize = 0, startSizeVar = 0, endSize = 0, endSizeVar = 0;
        float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
        // Gravity mode.
        Vec2 gravity;
        float speed = 0, speedVar = 0;
        float radialAccel = 0, radialAccelVar = 0, tangentialAccel = 0, tangentialAccelVar = 0;
        // Radius mode.
        float startRadius = 0, startRadiusVar = 0, endRadius = 0, endRadiusVar = 0;
        float rotatePerSecond = 0, rotatePerSecondVar = 0;
        bool additive = false;
    };
    struct Particle {
        Vec2 position;
        Colour colour, deltaColour;
        float size = 0, deltaSize = 0;
        float spin = 0, deltaSpin = 0;
        float timeToLive = 0;
        // Gravity mode.
        Vec2 velocity;
        float radialAccel = 0, tangentialAccel = 0;
        // Radius mode (angle in radians).
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
    };

    bool initWithDictionary(const ValueMap& dictionary, const std::string& directory);
    static Config readConfig(const ValueMap& dictionary);
    // Uniform in [-1, 1].
    float spread();
    Colour spreadColour(const Colour& base, const Colour& variance);
    void emit();
    // Advances one particle; false when it has died.
    bool advance(Particle& particle, float dt) const;

    Config config_;
    std::shared_ptr<Texture2D> texture_;
    std::vector<Particle> particles_;
    Random random_{0x5eed};   // a fixed seed: every run of an effect looks the same
    float emissionRate_ = 0;  // particles per second
    float emitCounter_ = 0;
    float elapsed_ = 0;
    bool active_ = true;
    bool autoRemoveOnFinish_ = false;
};

}  // namespace tk
