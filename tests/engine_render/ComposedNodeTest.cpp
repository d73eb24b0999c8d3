// Composed nodes: drawn from one image of their subtree, they look like their parts drawn one by one; the
// image is kept while the node pulses in scale, made anew when something inside changes, left out for
// subtrees that clip, bounded in size and dropped once the node is no longer drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "support/SceneFixture.h"
#include "support/TestPictures.h"

using namespace tk;

namespace {

class ComposedNodeTest : public SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        picture = softPicture(50, 62);
        scene = Scene::create();
        scene->addChild(LayerColor::create({40, 60, 90, 255}));
        runScene(scene);
    }

    // A card-like node: a tinted soft picture, a half-transparent box over it and a small turned picture,
    // scaled as the board scales its cards, at a fraction of a pixel.
    Node* addCard(Vec2 at) {
        Node* card = Node::create();
        card->setContentSize({50, 62});
        card->setAnchorPoint({0.5f, 0.5f});
        Sprite* face = Sprite::createWithTexture(picture);
        face->setPosition(25, 31);
        face->setColor({230, 100, 80});
        card->addChild(face);
        LayerColor* band = LayerColor::create({250, 250, 250, 120}, 40, 12);
        band->setPosition(5, 40);
        card->addChild(band);
        Sprite* badge = Sprite::createWithTexture(picture);
        badge->setScale(0.3f);
        badge->setRotation(90);
        badge->setPosition(40, 10);
        card->addChild(badge);
        card->setScale(0.79f);
        card->setPosition(at);
        card->setComposed(true);
        scene->addChild(card);
        return card;
    }

    Renderer& renderer() { return display().renderer(); }

    // The largest difference of a colour channel between this frame and `other`.
    int largestDifference(const std::vector<uint32_t>& other) const {
        const std::vector<uint32_t> now = const_cast<ComposedNodeTest*>(this)->display().pixels();
        int largest = 0;
        for (size_t i = 0; i < now.size() && i < other.size(); ++i)
            for (int shift : {0, 8, 16})
                largest =
                    std::max(largest, std::abs(int(now[i] >> shift & 255) - int(other[i] >> shift & 255)));
        return largest;
    }

    // This frame with every node drawn part by part.
    std::vector<uint32_t> drawnPartByPart(const std::vector<Node*>& nodes) {
        for (Node* node : nodes) node->setComposed(false);
        step(0.1f);
        std::vector<uint32_t> pixels = display().pixels();
        for (Node* node : nodes) node->setComposed(true);
        step(0.1f);  // the image is made once the subtree has drawn the same twice
        step(0.1f);
        return pixels;
    }

    std::shared_ptr<Texture2D> picture;
    Scene* scene = nullptr;
};

TEST_F(ComposedNodeTest, LooksLikeItsPartsDrawnOneByOne) {
    Node* card = addCard({300.3f, 400.6f});
    const std::vector<uint32_t> parts = drawnPartByPart({card});
    EXPECT_GT(renderer().composedPixels(), 0) << "the card is drawn from its image";
    EXPECT_LE(largestDifference(parts), 2) << "only rounding of half-transparent pixels may differ";
}

TEST_F(ComposedNodeTest, APulseKeepsTheImageAndEveryFrameMatchesTheWholeFrame) {
    Node* card = addCard({300.3f, 400.6f});
    addCard({300.3f, 449.7f});  // a touching neighbour, redrawn where the pulse reaches it
    stepFor(0.3f);
    compareDamageWithWholeFrames();
    const long long made = renderer().composedImagesMade();
    auto snapBack = CallFunc::create([card] { card->setScale(0.79f); });
    card->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.3f), ScaleTo::create(0.2f, 0.79f * 1.05f), snapBack, nullptr)));
    stepFor(2, 1.0f / 30);
    EXPECT_EQ(renderer().composedImagesMade(), made) << "the pulse scales the image it has";
    EXPECT_GT(comparedFrames(), 50);
}

TEST_F(ComposedNodeTest, AChangeInsideIsShownFromANewImage) {
    Node* card = addCard({300, 400});
    LayerColor* mark = LayerColor::create({200, 20, 20, 255}, 10, 10);
    mark->setPosition(20, 20);
    card->addChild(mark);
    stepFor(0.3f);
    compareDamageWithWholeFrames();
    const long long made = renderer().composedImagesMade();
    mark->setColor({20, 200, 20});
    step(0.1f);
    EXPECT_EQ(pixelAt(card->convertToWorldSpace({25, 25})), Color4B(20, 200, 20, 255));
    step(0.1f);
    EXPECT_EQ(renderer().composedImagesMade(), made + 1);
    EXPECT_EQ(pixelAt(card->convertToWorldSpace({25, 25})), Color4B(20, 200, 20, 255));
}

TEST_F(ComposedNodeTest, ASubtreeThatClipsIsDrawnAsUsual) {
    Node* card = addCard({300, 400});
    ClippingNode* clip = ClippingNode::create(LayerColor::create({255, 255, 255, 255}, 20, 20));
    clip->addChild(LayerColor::create({250, 200, 0, 255}, 50, 50));
    card->addChild(clip);
    const std::vector<uint32_t> parts = drawnPartByPart({card});
    EXPECT_EQ(renderer().composedPixels(), 0);
    EXPECT_EQ(largestDifference(parts), 0);
}

TEST_F(ComposedNodeTest, ImagesAreBoundedInSizeAndDroppedWhenNotDrawn) {
    std::vector<Node*> cards;
    for (int i = 0; i < 60; ++i) {
        Node* card = addCard({40 + 70.f * float(i % 10), 60 + 90.f * float(i / 10)});
        card->setScale(2.5f);
        cards.push_back(card);
    }
    const std::vector<uint32_t> parts = drawnPartByPart(cards);
    EXPECT_GT(renderer().composedPixels(), 0);
    EXPECT_LE(renderer().composedPixels(), 1'000'000);
    // Overlapping, each with soft edges: their half-transparent pixels round a few levels apart.
    EXPECT_LE(largestDifference(parts), 8) << "cards beyond the bound are drawn part by part";
    for (Node* card : cards) card->removeFromParent();
    stepFor(4, 1.0f / 30);
    EXPECT_EQ(renderer().composedPixels(), 0);
}

}  // namespace
