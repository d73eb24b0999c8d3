// Particle systems from designer property lists: bad files refused, a timed burst that plays out and
// removes itself, an endless emitter bounded by its particle count, and both emitter modes in motion.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/support/FileUtils.h"
#include "support/SceneFixture.h"

using tk::ParticleSystem;
using tk::Value;
using tk::ValueMap;

namespace {

// Each test gets a running scene to hang its emitters on. Without the generated package SetUp
// skips before the scene is made, and the test body does not run.
class ParticleSystemTest : public SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        if (!useGeneratedPackage()) GTEST_SKIP() << "package not built";
        scene = tk::Scene::create();
        runScene(scene);
    }

    // A small gravity emitter using the package's particle texture; `changes` override its keys.
    static ValueMap emitter(const ValueMap& changes = {}) {
        // Twenty particles at most, each living 0.5 s, emitted for 0.2 s: the system is finished
        // about 0.7 s after it starts. The tests below count their waiting times from these
        // numbers.
        ValueMap d{{"maxParticles", Value(20)},
                   {"particleLifespan", Value(0.5)},
                   {"duration", Value(0.2)},
                   {"angle", Value(90.0)},
                   {"speed", Value(100.0)},
                   {"startParticleSize", Value(16.0)},
                   {"finishParticleSize", Value(4.0)},
                   {"startColorAlpha", Value(1.0)},
                   {"startColorRed", Value(1.0)},
                   {"textureFileName", Value("particle_texture_6.png")}};
        // insert_or_assign replaces a default; a plain insert would keep the default and silently
        // drop the change.
        for (const auto& [key, value] : changes) d.insert_or_assign(key, value);
        return d;
    }

    tk::Scene* scene = nullptr;
};

TEST_F(ParticleSystemTest, RefusesFilesItCannotShow) {
    struct Case {
        const char* what;
        ValueMap changes;
    };
    // Every case spoils one key of an emitter that is otherwise valid, so a null result can be put
    // down to that key.
    const Case cases[] = {
        {"no particles", {{"maxParticles", Value(0)}}},
        {"no life", {{"particleLifespan", Value(0.0)}}},
        {"no texture named", {{"textureFileName", Value("")}}},
        {"texture missing", {{"textureFileName", Value("nowhere.png")}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ParticleSystem::createWithDictionary(emitter(c.changes), "plist/"), nullptr);
    }
    EXPECT_EQ(ParticleSystem::create("plist/missing.plist"), nullptr);
    const std::string notAPlist = writablePath() + "broken.plist";
    // The unnamed stream closes at the end of the statement, so the cut-off text is on disk before
    // create reads it.
    std::ofstream(notAPlist) << "<plist><dict><key>maxParticles";
    EXPECT_EQ(ParticleSystem::create(notAPlist), nullptr);
}

TEST_F(ParticleSystemTest, TimedBurstPlaysOutAndRemovesItself) {
    ParticleSystem* burst = ParticleSystem::createWithDictionary(emitter(), "plist/");
    ASSERT_NE(burst, nullptr);
    burst->setAutoRemoveOnFinish(true);
    scene->addChild(burst, 1, 1);
    // Half of the 0.2 s of emission has passed.
    stepFor(0.1f, 0.05f);
    EXPECT_TRUE(burst->isActive());
    EXPECT_GT(burst->getParticleCount(), 0u);
    // 0.3 s in all: emission has ended, but a particle born near 0.2 s lives until about 0.7 s, so
    // the node must still be there.
    stepFor(0.2f, 0.05f);  // emission over after 0.2 s, particles still alive
    EXPECT_FALSE(burst->isActive());
    EXPECT_NE(scene->getChildByTag(1), nullptr);
    stepFor(0.6f, 0.05f);  // the last particle has lived its 0.5 s
    // Looked up by tag and not through burst, because the removal may have freed the object.
    EXPECT_EQ(scene->getChildByTag(1), nullptr);
}

TEST_F(ParticleSystemTest, EndlessEmitterNeverExceedsItsCountAndRestarts) {
    // A duration of -1 means emission without end.
    ParticleSystem* fountain =
        ParticleSystem::createWithDictionary(emitter({{"duration", Value(-1.0)}}), "plist/");
    ASSERT_NE(fountain, nullptr);
    fountain->setAutoRemoveOnFinish(true);
    scene->addChild(fountain, 1, 2);
    // 60 frames of 0.05 s make 3 s, six particle lifetimes, so the 20 places have to be used again
    // and again. The bound is checked on each frame, not just at the end.
    for (int frame = 0; frame < 60; ++frame) {
        step(0.05f);
        ASSERT_LE(fountain->getParticleCount(), 20u);
    }
    EXPECT_TRUE(fountain->isActive());
    // Stopping ends the emission only. The living particles need up to 0.5 s more, which the 0.6 s
    // below covers, and then the automatic removal takes the node.
    fountain->stopSystem();
    stepFor(0.6f, 0.05f);
    EXPECT_EQ(scene->getChildByTag(2), nullptr);  // removed (and freed) once stopped and empty

    ParticleSystem* again = ParticleSystem::createWithDictionary(emitter(), "plist/");
    scene->addChild(again);
    // Past the 0.2 s of emission. No automatic removal is asked for here, so the pointer can still
    // be used for the restart.
    stepFor(0.5f, 0.05f);
    EXPECT_FALSE(again->isActive());
    again->resetSystem();
    EXPECT_TRUE(again->isActive());
    // A reset drops the old particles at once; new ones come with the next frames.
    EXPECT_EQ(again->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, ParticlesMoveAsTheirModeSays) {
    // Gravity mode straight up at 100 per second: after 0.3 s the particles stand 10 to 30 above the
    // emitter. Radius mode at angle 90 and a fixed radius of 50: they stand 50 below it.
    const ValueMap steady{{"startParticleSize", Value(24.0)}, {"finishParticleSize", Value(-1.0)}};
    // The circling emitter differs only in its mode and radii. insert is enough here because none
    // of these keys is in the map yet.
    ValueMap circle = steady;
    circle.insert({{"emitterType", Value(1)}, {"maxRadius", Value(50.0)}, {"minRadius", Value(50.0)}});
    ParticleSystem* rising = ParticleSystem::createWithDictionary(emitter(steady), "plist/");
    ParticleSystem* circling = ParticleSystem::createWithDictionary(emitter(circle), "plist/");
    ASSERT_NE(rising, nullptr);
    ASSERT_NE(circling, nullptr);
    rising->setPosition(200, 300);
    circling->setPosition(500, 300);
    scene->addChild(rising);
    scene->addChild(circling);
    stepFor(0.3f, 0.05f);
    savePng("particles_modes");
    // The points follow from the comment above: 320 is 20 above the rising emitter, within its 10
    // to 30, and 250 is 50 below the circling one. The dark points, 20 below the first and at the
    // centre of the second, show that the particles left their emitter the right way. Red is read
    // because it is the colour channel the emitter sets.
    EXPECT_GT(pixelAt({200, 320}).r, 100);
    EXPECT_LT(pixelAt({200, 280}).r, 30);
    EXPECT_GT(pixelAt({500, 250}).r, 100);
    EXPECT_LT(pixelAt({500, 300}).r, 30);
}

}  // namespace

// Damaged values come in two ways, as text from a file and as numbers in a map. Both must give a
// system that works within 5000 particles.
TEST_F(ParticleSystemTest, DamagedNumbersAreBoundedAndNamedOnce) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::string file = writablePath() + "damaged.plist";
    // The list is written to the writable folder while the texture lies in the package, so the
    // texture is named by its full path.
    std::ofstream(file) << "<plist><dict><key>maxParticles</key><real>2e9</real>"
                           "<key>particleLifespan</key><real>0.5</real><key>duration</key><real>-1</real>"
                           "<key>speed</key><real>nan</real><key>startParticleSize</key><real>8</real>"
                           "<key>textureFileName</key><string>" +
                               tk::FileUtils::getInstance()->fullPathForFilename(
                                   "plist/particle_texture_6.png") +
                               "</string></dict></plist>";
    // Capturing must start before create, which writes the message while it reads the file.
    testing::internal::CaptureStderr();
    ParticleSystem* fromFile = ParticleSystem::create(file);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("out of range"), std::string::npos);
    ASSERT_NE(fromFile, nullptr);
    EXPECT_LE(fromFile->getTotalParticles(), 5000);
    scene->addChild(fromFile, 3);

    // Both counts still fit a 32-bit int, so no overflow hides them: unbounded, they would ask for
    // room for that many particles. 1e300 for the gravity is beyond the range of a float, and the
    // NaN values spoil speed and size.
    for (const double count : {2e9, 5e7}) {
        ParticleSystem* system =
            ParticleSystem::createWithDictionary(emitter({{"maxParticles", Value(count)},
                                                          {"duration", Value(-1.0)},
                                                          {"speed", Value(nan)},
                                                          {"gravityx", Value(1e300)},
                                                          {"startParticleSize", Value(nan)}}),
                                                 "plist/");
        ASSERT_NE(system, nullptr);
        scene->addChild(system, 2);
        stepFor(0.3f, 0.05f);  // emits, moves and draws without stalling or crashing
        EXPECT_LE(system->getParticleCount(), 5000u);
        // Taken out before the next count is tried; the system from the file stays and keeps
        // running beside both.
        system->removeFromParent();
    }
    stepFor(0.2f, 0.05f);
}
