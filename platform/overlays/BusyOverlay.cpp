// Busy indicator: twelve spokes fading round a circle, turned one spoke at a time.
#include "platform/overlays/BusyOverlay.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Scene.h"

namespace tk::platform {

namespace {
constexpr int kSpokes = 12;
constexpr float kRadius = 34;
constexpr Size kSpokeSize{10, 26};
constexpr float kTurnSeconds = 1.0f;
}  // namespace

BusyOverlay* BusyOverlay::create(const std::string& caption) {
    auto* busy = new BusyOverlay();
    return autoreleaseIfInitialised(busy, busy->init(caption));
}

bool BusyOverlay::init(const std::string& caption) {
    if (!initOverlay({0, 0, 0, 120})) return false;
    spinner_ = Node::create();
    Label* text = createOverlayLabel(caption, 28);
    if (!spinner_ || !text) return false;
    spinner_->setPosition(centre() + Vec2(0, 30));
    addChild(spinner_);
    for (int i = 0; i < kSpokes; ++i) {
        // The spoke in front (i = 0) is brightest; the tail fades out behind it.
        const auto alpha = uint8_t(255 - i * 200 / kSpokes);
        auto* spoke = LayerColor::create({255, 255, 255, alpha}, kSpokeSize.width, kSpokeSize.height);
        if (!spoke) return false;
        spoke->setAnchorPoint({0.5f, -kRadius / kSpokeSize.height});
        spoke->setPosition(0, 0);
        spoke->setRotation(-i * 360.0f / kSpokes);
        spinner_->addChild(spoke);
    }
    // Turns a whole spoke at a time, the way platform spinners tick.
    spinner_->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(kTurnSeconds / kSpokes), RotateBy::create(0, 360.0f / kSpokes))));

    text->setPosition(centre() - Vec2(0, 50));
    addChild(text);
    return true;
}

}  // namespace tk::platform
