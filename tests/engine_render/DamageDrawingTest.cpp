// Drawing only what changed: each change of a node (place, look, order, presence, children) inside plain
// layers, a scroll view and a clipping node gives the same pixels as the whole frame; an unchanged frame,
// or one in which only a delay runs, draws nothing.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Director.h"
#include "engine/actions/IntervalActions.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "support/SceneFixture.h"
#include "support/TestPictures.h"

using namespace tk;
using tk::ui::ScrollView;

namespace {

// The position is the box's corner, not its centre, so a box of size 60 at (0, 0) covers 0 to 60
// on both axes.
LayerColor* box(Color4B color, float x, float y, float size = 60) {
    LayerColor* layer = LayerColor::create(color, size, size);
    layer->setPosition(x, y);
    return layer;
}

// A picture without alpha: drawn at full opacity, it replaces what is under it.
std::shared_ptr<Texture2D> opaquePicture(int w, int h) {
    // The format stores four bytes per pixel but has no alpha channel. The loop below relies on
    // those four bytes: it writes each pixel as one Uint32 and divides the pitch, which is in
    // bytes, by 4.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    // Red grows with x and green with y, so a copy drawn from the wrong place shows up as
    // different pixels. With w = 120, column 60 gets red 60 * 255 / 120 = 127.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] =
                SDL_MapRGB(surface->format, Uint8(x * 255 / w), Uint8(y * 255 / h), 120);
    auto texture = Texture2D::createFromSurface(TextureCache::getInstance().getRenderer(), surface);
    // The raw surface still belongs to this function once the texture has been made from it, so it
    // is freed here.
    SDL_FreeSurface(surface);
    return texture;
}

// A box that counts how often it is drawn (measured or output).
class CountedBox : public LayerColor {
  public:
    // The position is set only after initialisation succeeds; on failure the caller gets nullptr
    // instead of a box.
    static CountedBox* create(Color4B color, float x, float y) {
        auto* counted = new CountedBox();
        if (!autoreleaseIfInitialised(counted, counted->initWithColor(color, 40, 40))) return nullptr;
        counted->setPosition(x, y);
        return counted;
    }
    // The count goes up before the call is passed on to LayerColor, so the box looks like a plain
    // one and its counting cannot change the pixels being compared.
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override {
        ++draws;
        LayerColor::draw(renderer, nodeToWorld);
    }
    int draws = 0;
};

// SetUp builds one scene with overlapping boxes, a scroll view and a clipping node, then switches
// on the fixture's comparison, so each later step checks the partly drawn frame against a whole
// one. The tests therefore mostly just change a node and step; their own expectations are about
// how many pixels or draw calls that took.
class DamageDrawingTest : public SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        scene = Scene::create();
        scene->addChild(LayerColor::create({40, 60, 90, 255}));
        group = Node::create();
        group->setPosition(100, 100);
        scene->addChild(group);
        a = box({220, 40, 40, 255}, 0, 0);
        // It overlaps `a` in a 30 by 30 square and is translucent. Redrawing it without first
        // redrawing what lies under it would blend it twice and change the colour there.
        b = box({40, 200, 40, 200}, 30, 30);
        group->addChild(a);
        group->addChild(b);

        scroll = ScrollView::create();
        scroll->setContentSize({200, 200});
        scroll->setInnerContainerSize({200, 600});
        scroll->setPosition(400, 100);
        // Six boxes 80 high, 100 apart, fill the 600 high container from 0 to 580 while the view
        // is only 200 high, so some of them are always cut off or out of sight. The blue value
        // ends at 40 * 5 = 200, within a uint8_t.
        for (int i = 0; i < 6; ++i) scroll->addChild(box({200, 200, uint8_t(40 * i), 255}, 20, 100 * i, 80));
        scene->addChild(scroll);

        stencil = box({255, 255, 255, 255}, 0, 0, 120);
        clip = ClippingNode::create(stencil);
        clip->setPosition(100, 500);
        // The child reaches from -40 to 160 on both axes and the stencil from 0 to 120, so the
        // clipping cuts 40 off every side.
        clip->addChild(box({250, 150, 0, 255}, -40, -40, 200));
        scene->addChild(clip);
        runScene(scene);
        compareDamageWithWholeFrames();
        // One compared frame is drawn here, so that a test starts from a settled picture and not
        // from the scene's first appearance.
        step(0.1f);
    }

    Renderer& renderer() { return display().renderer(); }

    // These are plain pointers that keep nothing alive; the scene tree holds the nodes. A test
    // that takes a node out of the tree must retain it or stop using its pointer.
    Scene* scene = nullptr;
    Node* group = nullptr;
    LayerColor *a = nullptr, *b = nullptr, *stencil = nullptr;
    ScrollView* scroll = nullptr;
    ClippingNode* clip = nullptr;
};

TEST_F(DamageDrawingTest, EveryKindOfChangeDrawsWhatTheWholeFrameDraws) {
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes are applied to the same scene in this order and pile up. "shown" needs "hidden"
    // before it, and `b` must not be used after "a child removed". A new entry has to fit the
    // state left by those above it.
    const Change changes[] = {
        {"a move", [&] { a->setPosition(200, 10); }},
        {"a parent's move", [&] { group->setPosition(140, 160); }},
        {"a scale", [&] { b->setScale(1.7f); }},
        {"a rotation", [&] { b->setRotation(30); }},
        {"an opacity", [&] { b->setOpacity(90); }},
        {"a colour",
         [&] {
             a->setColor({10, 10, 250});
         }},
        {"a size",
         [&] {
             a->setContentSize({90, 20});
         }},
        {"hidden", [&] { a->setVisible(false); }},
        {"shown", [&] { a->setVisible(true); }},
        {"brought to the front", [&] { group->reorderChild(a, 5); }},
        {"sent back", [&] { group->reorderChild(a, -1); }},
        {"a new child",
         [&] {
             group->addChild(box({255, 255, 0, 255}, 50, 10, 30));
         }},
        {"a child removed", [&] { b->removeFromParent(); }},
        {"moved to another parent",
         [&] {
             // Removal gives up the parent's reference, which could be the last one, so `a` is
             // retained until the scene holds it. Its own position (200, 10) stays the same, but
             // without the group's (140, 160) it jumps from (340, 170) to (200, 10) on screen, and
             // both places need drawing.
             a->retain();
             a->removeFromParentAndCleanup(false);
             scene->addChild(a);
             a->release();
         }},
        {"a scrolled container", [&] { scroll->getInnerContainer()->setPositionY(-250); }},
        {"a child inside the scroll view",
         [&] { scroll->getInnerContainer()->getChildren()[3]->setPositionX(90); }},
        {"a stencil moved", [&] { stencil->setPosition(50, 30); }},
        {"a clipped child changed",
         [&] {
             clip->getChildren()[0]->setColor({0, 250, 250});
         }},
        {"the clipping inverted", [&] { clip->setInverted(true); }},
        {"nothing", [] {}},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply();
        step(0.1f);
        // The window has 768 * 1024 = 786432 pixels, and the count is that of the latest frame.
        // The bound is strict, so falling back to a whole frame fails even when the pixels are
        // right; "nothing" passes with 0.
        EXPECT_LT(renderer().pixelsDrawn(), 768 * 1024) << "only the changed part is drawn";
        // Later changes build on this one, so going on after a mismatch would only repeat it under
        // other names.
        if (HasFailure()) return;
    }
}

TEST_F(DamageDrawingTest, NothingIsDrawnWhileNothingVisibleChangesOrOnlyADelayRuns) {
    step(0.1f);
    EXPECT_EQ(renderer().pixelsDrawn(), 0);
    // The delay lasts 5 seconds and only 1 passes, so it is still running when the count is read.
    a->runAction(DelayTime::create(5));
    stepFor(1);
    EXPECT_EQ(renderer().pixelsDrawn(), 0);
    a->runAction(MoveBy::create(1, {50, 0}));
    step(0.1f);
    EXPECT_GT(renderer().pixelsDrawn(), 0);
    // The limit is 786432 / 50 = 15728 pixels. The box covers 60 * 60 = 3600 and moves about 5
    // pixels in a tenth of a second, so its old and new places fit in several times over.
    EXPECT_LT(renderer().pixelsDrawn(), 768 * 1024 / 50) << "a small box moving redraws about its own area";
}

TEST_F(DamageDrawingTest, ACardPulsingAmongScaledTintedNeighboursRedrawsAboutItsOwnArea) {
    // A column of touching cards drawn scaled and tinted, as on the board; the middle one pulses.
    const std::shared_ptr<Texture2D> picture = softPicture(50, 62);
    std::vector<Sprite*> cards;
    for (int i = 0; i < 5; ++i) {
        Sprite* card = Sprite::createWithTexture(picture);
        card->setScale(0.79f);
        card->setColor({230, 100, 80});
        // A card is 62 * 0.79 = 48.98 high and the next one starts 49.1 further on. The gap of
        // 0.12 is less than a pixel, so neighbours can meet in the same pixel row.
        card->setPosition(640, 300 + 49.1f * float(i));
        scene->addChild(card);
        cards.push_back(card);
    }
    step(0.1f);
    // At 0.83 the card is 51.46 high, about 1.2 more on each side than before, so it grows over
    // the edges of both neighbours.
    cards[2]->runAction(ScaleTo::create(0.4f, 0.83f));
    for (int frame = 0; frame < 12; ++frame) {
        step(1.0f / 30);
        // The limit is 9300 pixels. The pulsing card needs about 41.5 * 51.5 = 2137, while the
        // column of five takes about 39.5 * 245 = 9700, so a region that spread from card to card
        // would go over it.
        EXPECT_LT(renderer().pixelsDrawn(), 3 * 50 * 62) << "the pulsing card, not its column";
    }
    // This lets the pulse come to rest, so that the next count holds nothing but the tiny move.
    step(0.1f);
    cards[0]->setPositionX(640.1f);  // its copy starts at x 620.25 + 0.1, still pixel 620
    step(0.1f);
    EXPECT_EQ(renderer().pixelsDrawn(), 0) << "a move that leaves a copy on the same pixels changes nothing";
}

// Draw calls are counted, not pixels, because skipping a subtree leaves the same picture and shows
// only in how often its nodes are asked to draw.
TEST_F(DamageDrawingTest, ARegionSkipsTheSubtreesThatDrewNothingNearIt) {
    Node* far = Node::create();
    scene->addChild(far);
    std::vector<CountedBox*> boxes;
    for (int i = 0; i < 4; ++i) {
        boxes.push_back(CountedBox::create({90, 90, 200, 255}, 500 + 50 * float(i), 800));
        far->addChild(boxes.back());
    }
    CountedBox* near = CountedBox::create({200, 90, 90, 255}, 70, 30);  // where `a` moves to
    group->addChild(near);
    step(0.1f);
    // The counts are taken after a step, so the frame in which the new boxes first appear is left
    // out.
    const int farBefore = boxes[0]->draws, nearBefore = near->draws;
    // In the group's coordinates `a` now covers 40 to 100 by 20 to 80, which overlaps `near` at 70
    // to 110 by 30 to 70. The old place, 0 to 60, did not touch it.
    a->setPosition(40, 20);
    step(0.1f);
    // Every frame is measured whole, and the comparison with the whole frame draws everything once more.
    for (CountedBox* box : boxes) EXPECT_EQ(box->draws - farBefore, 2) << "not drawn in the move's region";
    // One call measures, one draws the changed region and one draws the whole frame for
    // comparison: 1 + 1 + 1 = 3.
    EXPECT_EQ(near->draws - nearBefore, 3) << "drawn in the region it overlaps";
    // Only the parent is hidden, yet the places of its four boxes have to be painted over.
    far->setVisible(false);
    step(0.1f);
    EXPECT_GT(renderer().pixelsDrawn(), 0) << "what was hidden is drawn over";
}

TEST_F(DamageDrawingTest, NeighboursAFractionOfAPixelFromTheRegionAreDrawnAsInTheWholeFrame) {
    // A tall box moves by fractions of a pixel between columns of neighbours a fraction of a pixel from its
    // edges: upright ones on its right, turned and scaled ones (which a region takes in whole) on its left.
    const std::shared_ptr<Texture2D> picture = softPicture(30, 30);
    LayerColor* mover = LayerColor::create({250, 250, 250, 255}, 40, 300);
    mover->setPosition(300, 600);
    scene->addChild(mover);
    const float gaps[] = {0.2f, 0.5f, 0.8f, 1.3f, 1.7f, 2.2f, 2.6f, 3.1f};
    for (size_t i = 0; i < std::size(gaps); ++i) {
        Sprite* upright = Sprite::createWithTexture(picture);
        upright->setAnchorPoint({0, 0});
        // The mover spans 300 to 340, so each upright picture starts its gap to the right of that
        // edge. The pictures are 30 high and 36 apart, so the last ends at 600 + 252 + 30 = 882,
        // beside the mover's 600 to 900.
        upright->setPosition(340 + gaps[i], 600 + 36 * float(i));
        scene->addChild(upright);
        Sprite* turned = Sprite::createWithTexture(picture);
        // With the anchor on the right-hand side, the position gives the right edge, so the gap to
        // the mover's left edge at 300 is exact for the pictures that are not turned.
        turned->setAnchorPoint({1, 0});
        turned->setPosition(300 - gaps[i], 600 + 36 * float(i));
        // Odd entries are turned by 7.5, 22.5, 37.5 and 52.5 degrees at full size; even ones stay
        // upright at scale 0.83.
        turned->setRotation(i % 2 ? 7.5f * float(i) : 0);
        turned->setScale(i % 2 ? 1 : 0.83f);
        scene->addChild(turned);
    }
    step(0.1f);
    for (int frame = 0; frame < 12; ++frame) {
        // The x offset runs from 0 to 5 * 0.37 = 1.85 and then jumps back. The right edge so
        // reaches 341.85, crossing the neighbours with gaps up to 1.7 and stopping short of those
        // from 2.2 on.
        mover->setPosition(300 + 0.37f * float(frame % 6), 600 - 0.61f * float(frame));
        step(0.1f);
        if (HasFailure()) return;
    }
}

TEST_F(DamageDrawingTest, ATurningRoundLightDamagesOnlyWhereItsVisibleTexelsReach) {
    // A round light in its square (clear corners), made as pictures are, turning and recoloured each
    // frame; a box moves across where its square's turned corners would reach. Every frame is compared
    // with the whole frame by the fixture.
    constexpr int SIDE = 120;
    SDL_Renderer* sdl = TextureCache::getInstance().getRenderer();
    SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, SIDE, SIDE, 32, SDL_PIXELFORMAT_RGBA32));
    for (int y = 0; y < SIDE; ++y)
        for (int x = 0; x < SIDE; ++x) {
            // The distance of the pixel's centre from the picture's middle, as a share of the
            // radius: about 0.01 in the middle and about 1.4 in a corner.
            const double r = std::hypot(x + 0.5 - SIDE / 2.0, y + 0.5 - SIDE / 2.0) / (SIDE / 2.0);
            // In a corner the value is 255 * (1 - 1.4), about -102. Without the clamp the cast
            // would wrap it to 154 and the corners would be visible.
            const Uint8 alpha = Uint8(std::clamp(int(255 * (1 - r)), 0, 255));
            // Squares of 8 by 8 pixels are by turns clear and filled, so the disc has holes as
            // well as clear corners.
            static_cast<Uint32*>(pixels->pixels)[y * pixels->pitch / 4 + x] = SDL_MapRGBA(
                pixels->format, Uint8(x * 2), 200, Uint8((x * y) % 256), (x / 8 + y / 8) % 2 ? alpha : 0);
        }
    // The texture is created empty first and then filled. The surface is handed over with
    // std::move and must not be used afterwards.
    const auto light =
        Texture2D::fillOrCreate(sdl, Texture2D::createToFill(sdl, SIDE, SIDE), std::move(pixels));
    ASSERT_TRUE(light);
    Sprite* turning = Sprite::createWithTexture(light);
    turning->setPosition(500.3f, 700.6f);
    scene->addChild(turning);
    LayerColor* mover = box({250, 250, 250, 255}, 420, 620, 20);
    scene->addChild(mover);
    step(0.1f);
    for (int frame = 0; frame < 10; ++frame) {
        const float angle = 30 + 3.1f * float(frame);
        turning->setRotation(angle);
        // Over the ten frames red falls from 250 to 70 and blue rises from 40 to 220, so neither
        // wraps in a uint8_t.
        turning->setColor({uint8_t(250 - 20 * frame), 200, uint8_t(40 + 20 * frame)});
        // The box starts inside the bounds of the turned square but outside the circle, and by the
        // last frame it has moved under the light itself.
        mover->setPosition(420 + 3.1f * float(frame), 620 + 2.7f * float(frame));
        step(0.1f);
        // The light's circle and the box's old and new places, well under the square's turned bounds.
        const float turned =
            SIDE * (std::cos(angle * float(M_PI) / 180) + std::sin(angle * float(M_PI) / 180));
        // At 30 degrees the turned square is 120 * 1.366 = 164 wide, so the limit is 0.8 * 164 *
        // 164, about 21500 pixels. The square around the circle takes only 120 * 120 = 14400.
        EXPECT_LT(renderer().pixelsDrawn(), 0.8f * turned * turned) << frame;
        if (HasFailure()) return;
    }
}

TEST_F(DamageDrawingTest, ARegionIsClearedUnlessItsFirstDrawIsAnOpaqueCopyCoveringIt) {
    const std::shared_ptr<Texture2D> screen = opaquePicture(768, 1024), small = opaquePicture(120, 90);
    // The colour and the opacity are set separately, so the tint's alpha has to be passed on
    // through setOpacity. The anchor at the corner lets a picture of the screen's size cover it
    // from (0, 0).
    auto picture = [](Node* parent, const std::shared_ptr<Texture2D>& texture, Color4B tint) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setAnchorPoint({0, 0});
        sprite->setColor({tint.r, tint.g, tint.b});
        sprite->setOpacity(tint.a);
        parent->addChild(sprite);
        return sprite;
    };
    // A red box moving over a picture of the whole screen in `tint`.
    auto boxOver = [&](Color4B tint) {
        // `tint` is captured by value because it is a parameter of boxOver, which has returned by
        // the time the builder runs; the other two live as long as the test. The parameter `scene`
        // hides the fixture's member of that name.
        return [&picture, &screen, tint](Scene* scene) -> Node* {
            picture(scene, screen, tint);
            LayerColor* moving = box({250, 30, 30, 200}, 300, 300);
            scene->addChild(moving);
            return moving;
        };
    };
    struct Case {
        const char* what;
        std::function<Node*(Scene*)> build;  // returns the node that moves
        Vec2 move;                           // each frame
    };
    const Case cases[] = {
        {"a box over an opaque picture", boxOver({255, 255, 255, 255}), {70, 45}},
        {"a box over a tinted opaque picture", boxOver({200, 255, 200, 255}), {70, 45}},
        {"a box over a half-transparent opaque picture", boxOver({255, 255, 255, 128}), {70, 45}},
        {"an opaque picture moving over nothing",
         [&](Scene* scene) {
             // With nothing behind the picture, the strip it leaves must be cleared. It is 120 by
             // 90 and moves by (70, 45), so its old and new places overlap by 50 by 45.
             return picture(scene, small, {255, 255, 255, 255});
         },
         {70, 45}},
        {"a box leaving a scroll view that shows an opaque picture",
         [&](Scene* scene) -> Node* {
             ScrollView* view = ScrollView::create();
             view->setContentSize({300, 300});
             view->setInnerContainerSize({300, 300});
             view->setPosition(200, 200);
             // The offset cancels the view's own position, so the picture lines up with the screen
             // and the view shows its part from 200 to 500.
             picture(view, screen, {255, 255, 255, 255})->setPosition(-200, -200);
             scene->addChild(view);
             // The box spans 470 to 530 and the edge is at 500. Its left side then goes to 490,
             // 510, 530 and 550, so the region first straddles the picture and then has nothing
             // behind it.
             LayerColor* moving = box({250, 30, 30, 200}, 470, 300);  // across the view's right edge
             scene->addChild(moving);
             return moving;
         },
         {20, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh scene, so the first thing drawn in a region is what the case put
        // there and not the fixture's background.
        Scene* next = Scene::create();
        Node* moving = c.build(next);
        runScene(next);
        for (int frame = 0; frame < 4; ++frame) {
            moving->setPosition(moving->getPosition() + c.move);
            step(0.1f);
        }
        if (HasFailure()) return;
    }
}

TEST_F(DamageDrawingTest, AReplacedSceneAndAnInvalidatedOutputAreDrawnWhole) {
    // No node changes here, so the whole frame can only come from this call; an idle frame would
    // count 0 pixels.
    renderer().invalidate();
    step(0.1f);
    EXPECT_EQ(renderer().pixelsDrawn(), 768 * 1024);
    runScene(Scene::create());
    EXPECT_EQ(renderer().pixelsDrawn(), 768 * 1024);
}

}  // namespace
