// Stencil clipping drawn by the software renderer: the children show inside (or, inverted, outside) the
// stencil's shape, whose edge is where its alpha crosses the threshold; translucent children keep their
// colour; the stencil lives in the clipping node's space.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/ClippingNode.h"
#include "engine/render/DerivedTextures.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "support/ColorMatch.h"
#include "support/SceneFixture.h"

using namespace tk;

namespace {

::testing::AssertionResult near(Color4B actual, Color4B expected) { return nearColor(actual, expected, 3); }

constexpr Color4B kRed{220, 30, 30, 255};
constexpr Color4B kDimmedRed{91, 12, 12, 255};        // red under black at 150 of 255
constexpr Color4B kWhiteOverRed{238, 143, 143, 255};  // red under white at 128 of 255

// A 64 x 16 stencil picture: opaque on the left half, alpha 60 on the next quarter, clear on the last.
std::shared_ptr<Texture2D> bandedStencil() {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    for (int y = 0; y < 16; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < 64; ++x) row[x] = x < 32 ? 0xFFFFFFFFu : x < 48 ? 0x3CFFFFFFu : 0x00FFFFFFu;
    }
    auto texture = Texture2D::createFromSurface(TextureCache::getInstance().getRenderer(), surface);
    SDL_FreeSurface(surface);
    return texture;
}

class ClippingNodeTest : public SceneFixture {
  protected:
    // A red screen under a clipping node whose stencil, at scale 4 around (384, 512), covers x 256-384
    // opaque, 384-448 faint and 448-512 clear; the child is a screen-wide layer of `child`.
    ClippingNode* clipOverRed(Color4B child) {
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(kRed));
        Sprite* stencil = Sprite::createWithTexture(bandedStencil());
        EXPECT_NE(stencil, nullptr);
        if (!stencil) return nullptr;
        stencil->setPosition(384, 512);
        stencil->setScale(4);
        ClippingNode* clip = ClippingNode::create(stencil);
        clip->addChild(LayerColor::create(child));
        scene->addChild(clip);
        runScene(scene);
        return clip;
    }
};

TEST_F(ClippingNodeTest, ChildrenShowOnlyWhereTheStencilPassesItsThreshold) {
    struct Case {
        const char* name;
        bool inverted;
        float threshold;
        Color4B child;
        Color4B opaque, faint, clear, outside;
    };
    const Case cases[] = {
        {"spotlight: inverted, any alpha", true, 0, {0, 0, 0, 150}, kRed, kRed, kDimmedRed, kDimmedRed},
        {"inverted, faint pixels below the threshold",
         true,
         0.5f,
         {0, 0, 0, 150},
         kRed,
         kDimmedRed,
         kDimmedRed,
         kDimmedRed},
        {"plain mask", false, 0, {0, 0, 0, 150}, kDimmedRed, kDimmedRed, kRed, kRed},
        {"translucent white keeps its colour",
         false,
         0,
         {255, 255, 255, 128},
         kWhiteOverRed,
         kWhiteOverRed,
         kRed,
         kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClippingNode* clip = clipOverRed(c.child);
        ASSERT_NE(clip, nullptr);
        clip->setInverted(c.inverted);
        clip->setAlphaThreshold(c.threshold);
        step(0);
        EXPECT_TRUE(near(pixelAt({300, 512}), c.opaque)) << "opaque";
        EXPECT_TRUE(near(pixelAt({420, 512}), c.faint)) << "faint";
        EXPECT_TRUE(near(pixelAt({480, 512}), c.clear)) << "clear";
        EXPECT_TRUE(near(pixelAt({300, 700}), c.outside)) << "outside";
    }
}

TEST_F(ClippingNodeTest, TheStencilMovesWithTheClippingNodeAndCanBeTakenAway) {
    ClippingNode* clip = clipOverRed({0, 0, 0, 150});
    ASSERT_NE(clip, nullptr);
    clip->setInverted(true);
    clip->setPosition(0, -300);  // the stencil stands at (384, 212) on the screen; the dimmer moves too
    step(0);
    EXPECT_TRUE(near(pixelAt({300, 212}), kRed));
    EXPECT_TRUE(near(pixelAt({300, 512}), kDimmedRed));
    EXPECT_TRUE(near(pixelAt({300, 900}), kRed)) << "the dimmer ends 300 below the top";

    clip->setPosition(0, 0);
    clip->setStencil(nullptr);
    step(0);
    EXPECT_TRUE(near(pixelAt({300, 512}), kDimmedRed)) << "inverted without a stencil: all shows";
    clip->setInverted(false);
    step(0);
    EXPECT_TRUE(near(pixelAt({300, 512}), kRed)) << "plain without a stencil: nothing shows";
}

TEST_F(ClippingNodeTest, TheMaskingLayerAndUploadCoverTheMaskAndGoSoonAfterTheLastOne) {
    ClippingNode* clip = clipOverRed({0, 0, 0, 150});
    ASSERT_NE(clip, nullptr);
    Renderer& renderer = display().renderer();
    // A layer and an upload the size of the stencil's 256 x 64 pixels, not of the output.
    EXPECT_EQ(renderer.maskingPixels(), 2 * 256 * 64);
    clip->setVisible(false);
    for (long frame = 0; frame < DerivedTextures::FRAMES_KEPT; ++frame) step(1.0f / 60);
    EXPECT_GT(renderer.maskingPixels(), 0) << "kept while a mask may come back";
    step(1.0f / 60);
    step(1.0f / 60);
    EXPECT_EQ(renderer.maskingPixels(), 0);
    clip->setVisible(true);
    step(1.0f / 60);
    EXPECT_TRUE(near(pixelAt({300, 512}), kDimmedRed)) << "made again when a mask shows";
}

}  // namespace
