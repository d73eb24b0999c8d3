// Node placement: transforms, bounding boxes, space conversions, child order and opacity/colour cascade.
#include <gtest/gtest.h>

#include "EngineTestFixture.h"
#include "engine/scene/Node.h"

using namespace tk;

namespace {
// Scaling and rotation are computed in floating point, so results are compared within 0.001. The
// label tells which axis failed.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << "y";
}

// Compares the origin through the Vec2 overload, then the two sides.
void expectNear(Rect actual, Rect expected) {
    expectNear(actual.origin, expected.origin);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3);
}

// The defaults leave a node unscaled and unturned, so a test names only what it is about.
Node* makeNode(Size size, Vec2 anchor, Vec2 position, float sx = 1, float sy = 1, float rotation = 0) {
    Node* node = Node::create();
    node->setContentSize(size);
    node->setAnchorPoint(anchor);
    node->setPosition(position);
    node->setScale(sx, sy);
    node->setRotation(rotation);
    return node;
}
}  // namespace

using NodeTransform = EngineTest;

TEST_F(NodeTransform, BoundingBoxFollowsAnchorScaleAndRotation) {
    struct Case {
        const char* name;
        Vec2 anchor;
        float sx, sy, rotation;
        Rect expected;
    };
    // Every case places a 40 x 20 node at (100, 200). Centred, the origin is 100 - 20 = 80 and 200
    // - 10 = 190. Scaled by 2 and 3 the box is 80 x 60, from 100 - 40 = 60 and 200 - 30 = 170.
    // With a top-right anchor the node would span x 60 to 100, and the negative scale mirrors that
    // about the anchor to 100 to 140.
    const Case cases[] = {
        {"default anchor is bottom left", {0, 0}, 1, 1, 0, {100, 200, 40, 20}},
        {"centred anchor", {0.5f, 0.5f}, 1, 1, 0, {80, 190, 40, 20}},
        {"scale about the anchor", {0.5f, 0.5f}, 2, 3, 0, {60, 170, 80, 60}},
        {"top-right anchor, negative x scale", {1, 1}, -1, 1, 0, {100, 180, 40, 20}},
        {"quarter turn swaps the sides", {0.5f, 0.5f}, 1, 1, 90, {90, 180, 20, 40}},
    };
    for (const Case& c : cases) {
        // Adds the case's name to any failure inside the loop.
        SCOPED_TRACE(c.name);
        Node* node = makeNode({40, 20}, c.anchor, {100, 200}, c.sx, c.sy, c.rotation);
        expectNear(node->getBoundingBox(), c.expected);
    }
}

TEST_F(NodeTransform, RotationIsClockwiseOnScreen) {
    // Anchor and position are both zero, so the rotation alone moves the point.
    Node* node = makeNode({10, 10}, {0, 0}, {0, 0}, 1, 1, 90);
    // A point to the right of the origin ends up below it when turned clockwise (y up).
    expectNear(node->convertToWorldSpace({1, 0}), {0, -1});
}

TEST_F(NodeTransform, NestedNodesConvertBothWays) {
    // Both nodes are shifted, scaled and turned, and the child unevenly. Applying the two
    // transforms in the wrong order would then give another point.
    Node* parent = makeNode({200, 100}, {0.5f, 0.5f}, {300, 400}, 2, 2, 30);
    Node* child = makeNode({50, 50}, {0.5f, 0.5f}, {20, 10}, 0.5f, 1.5f, -45);
    parent->addChild(child);

    Vec2 world = child->convertToWorldSpace({7, 11});
    expectNear(child->convertToNodeSpace(world), {7, 11});
    // The AR variants measure from the anchor, which for a 50 x 50 node anchored at its middle is
    // (25, 25) from the bottom left corner.
    expectNear(child->convertToNodeSpaceAR(world), Vec2(7, 11) - Vec2(25, 25));
    expectNear(child->convertToWorldSpaceAR(Vec2(7, 11) - Vec2(25, 25)), world);

    // The child's anchor sits at its position in the parent's space.
    expectNear(parent->convertToNodeSpace(child->convertToWorldSpace(child->getAnchorPointInPoints())),
               {20, 10});
    // World transform = parent's after child's.
    AffineTransform composed = parent->getNodeToParentTransform().after(child->getNodeToParentTransform());
    expectNear(composed.apply({3, 4}), child->getNodeToWorldTransform().apply({3, 4}));
}

// The parent is scaled by 2, yet the child's box ignores that, being given in the parent's space:
// 20 - 5 = 15, with sides of 10. Only the world position takes in the scale, 50 + 15 * 2 = 80.
TEST_F(NodeTransform, UnscaledParentKeepsChildBoundingBoxInItsSpace) {
    Node* parent = makeNode({100, 100}, {0, 0}, {50, 50}, 2, 2);
    Node* child = makeNode({10, 10}, {0.5f, 0.5f}, {20, 20});
    parent->addChild(child);
    expectNear(child->getBoundingBox(), {15, 15, 10, 10});
    expectNear(child->convertToWorldSpace({0, 0}), {50 + 15 * 2, 50 + 15 * 2});
}

TEST_F(NodeTransform, ChildrenAreOrderedByZThenArrival) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    parent->addChild(a, 1, 10);
    parent->addChild(b, -1, 11);
    parent->addChild(c, 1, 12);
    parent->addChild(d, 0, "d");
    // Sorted by z (-1, 0, 1, 1); `a` precedes `c` because it was added first.
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, d, a, c}));
    EXPECT_EQ(parent->getChildByTag(12), c);
    EXPECT_EQ(parent->getChildByName("d"), d);

    // The z order is already 1, so the move behind `c` comes from the call itself, not from a
    // changed value.
    a->setLocalZOrder(1);  // re-ordering makes it the latest arrival among equals
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, d, c, a}));

    int counter = 0;
    // Numbers the tree in drawing order. The checks compare these numbers with each other and do
    // not rely on exact values.
    parent->assignDrawOrder(counter);
    // Negative z is drawn before the parent, the rest after.
    EXPECT_LT(b->getDrawOrder(), parent->getDrawOrder());
    EXPECT_LT(parent->getDrawOrder(), d->getDrawOrder());
    EXPECT_LT(c->getDrawOrder(), a->getDrawOrder());
}

TEST_F(NodeTransform, OpacityAndColourCascadeOnlyWhenEnabled) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    parent->setColor({255, 0, 128});
    child->setOpacity(128);
    // Cascading is off by default, so the child shows its own opacity and its own white.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getDisplayedColor(), Color3B::WHITE);

    // Switched on after the values were set: the child that is already there must pick them up.
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    // 128 * 128 / 255 is about 64.25, shown as 64. A white child leaves the parent's colour
    // unchanged.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 128));
}

TEST_F(NodeTransform, RemovalReleasesChildrenAndRunsExitHooks) {
    struct Probe : Node {
        int* exits;
        explicit Probe(int* e) : exits(e) {}
        // Counts, then calls the base version, which an override must do for the node to stop
        // running.
        void onExit() override {
            ++*exits;
            Node::onExit();
        }
    };
    int exits = 0;
    Scene* scene = runScene();
    auto* probe = new Probe(&exits);
    probe->autorelease();
    scene->addChild(probe, 0, 5);
    EXPECT_TRUE(probe->isRunning());
    // Removal drops the scene's reference. This one keeps the probe valid for the checks below,
    // whatever the autorelease pool does, and is released at the end.
    probe->retain();
    scene->removeChildByTag(5);
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(probe->isRunning());
    EXPECT_EQ(probe->getParent(), nullptr);
    EXPECT_EQ(scene->getChildByTag(5), nullptr);
    probe->release();
}
