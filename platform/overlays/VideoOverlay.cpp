// Rewarded video: layout, the looping clip (two weapons merge into a skill card while enemies drift by),
// the countdown driven by the engine clock, and the close with or without reward.
#include "platform/overlays/VideoOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

namespace tk::platform {

namespace {
constexpr Size kScreenSize{720, 405};
constexpr float kBarHeight = 8;
constexpr float kMargin = 28;
constexpr Size kSkipSize{170, 64};
constexpr float kEarnedHold = 0.6f;  // the "reward earned" line shows this long before the promised end
// The card colours of the board: red-orange weapons, teal skill cards, gold enemies.
constexpr Color4B kWeapon{226, 98, 52, 255};
constexpr Color4B kSkill{38, 170, 164, 255};
constexpr Color4B kEnemy{230, 182, 50, 255};

// The clip's screen: a colour box whose children are cut off at its edges.
class ClipScreen : public LayerColor {
  public:
    static ClipScreen* create(Color4B color, Size size) {
        auto* screen = new ClipScreen();
        return autoreleaseIfInitialised(screen, screen->initWithColor(color, size.width, size.height));
    }
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override {
        const Size& size = getContentSize();
        renderer.pushClip(Rect(0, 0, size.width, size.height),
                          parentToWorld.after(getNodeToParentTransform()));
        LayerColor::visit(renderer, parentToWorld);
        renderer.popClip();
    }
};

LayerColor* tile(Color4B color, float side) {
    LayerColor* node = LayerColor::create(color, side, side);
    if (!node) return nullptr;
    node->setAnchorPoint({0.5f, 0.5f});
    node->setRotation(45);
    return node;
}

// A weapon sliding from `from` to the centre, then gone while the merged card shows.
Sequence* slideIn(Vec2 from, Vec2 to) {
    return Sequence::create(Place::create(from), Show::create(), MoveTo::create(0.7f, to), Hide::create(),
                            DelayTime::create(1.3f));
}
}  // namespace

VideoOverlay* VideoOverlay::create(float seconds, const OverlayTexts& texts,
                                   std::function<void(bool)> onClose) {
    auto* video = new VideoOverlay();
    return autoreleaseIfInitialised(video, video->init(seconds, texts, std::move(onClose)));
}

bool VideoOverlay::init(float seconds, const OverlayTexts& texts, std::function<void(bool)> onClose) {
    if (!initOverlay({6, 6, 10, 250})) return false;
    texts_ = texts;
    duration_ = seconds;
    onClose_ = std::move(onClose);
    const Size size = getContentSize();

    auto* screen = ClipScreen::create({22, 34, 70, 255}, kScreenSize);
    auto* barBack = LayerColor::create({60, 64, 76, 255}, kScreenSize.width, kBarHeight);
    auto* barFill = LayerColor::create(kEnemy, 0, kBarHeight);
    countdown_ = createOverlayLabel("", 30);
    skipButton_ = TextButton::create(texts_.skip(), kSkipSize, [this] { skip(); });
    if (!screen || !barBack || !barFill || !countdown_ || !skipButton_) return false;

    const Vec2 screenOrigin = centre() - Vec2(kScreenSize.width / 2, kScreenSize.height / 2);
    screen->setPosition(screenOrigin);
    addChild(screen);
    buildClip(screen);
    barBack->setPosition(screenOrigin - Vec2(0, kBarHeight));
    addChild(barBack);
    progressFill_ = barFill;
    barBack->addChild(barFill);

    countdown_->setAnchorPoint({0, 0.5f});
    countdown_->setPosition(kMargin, size.height - kMargin - kSkipSize.height / 2);
    addChild(countdown_);
    skipButton_->setPosition(size.width - kMargin - kSkipSize.width / 2,
                             size.height - kMargin - kSkipSize.height / 2);
    addChild(skipButton_);

    showProgress();
    scheduleUpdate();
    return true;
}

void VideoOverlay::buildClip(Node* screen) {
    const Vec2 mid(kScreenSize.width / 2, kScreenSize.height / 2 + 30);
    // The sky shifts between two blues.
    screen->runAction(RepeatForever::create(
        Sequence::create(TintTo::create(1.5f, 40, 52, 110), TintTo::create(1.5f, 22, 34, 70))));

    for (float side : {-1.0f, 1.0f}) {
        if (LayerColor* weapon = tile(kWeapon, 90)) {
            screen->addChild(weapon);
            weapon->runAction(RepeatForever::create(slideIn(mid + Vec2(side * 250, 0), mid)));
        }
    }
    if (LayerColor* merged = tile(kSkill, 110)) {
        merged->setPosition(mid);
        merged->setVisible(false);
        screen->addChild(merged);
        merged->runAction(RepeatForever::create(Sequence::create(
            Hide::create(), DelayTime::create(0.7f), Show::create(), ScaleTo::create(0, 0.2f),
            ScaleTo::create(0.25f, 1.25f), ScaleTo::create(0.15f, 1.0f), DelayTime::create(0.9f))));
    }
    // Enemies drift along the ground, one after another.
    constexpr int kEnemies = 4;
    for (int i = 0; i < kEnemies; ++i) {
        LayerColor* enemy = tile(kEnemy, 44);
        if (!enemy) continue;
        screen->addChild(enemy);
        const float y = 70;
        const float span = kScreenSize.width + 120;
        const float startX = -60 + span * float(i) / kEnemies;
        enemy->setPosition(startX, y);
        const float travel = 4.0f;
        const float firstLeg = travel * (span - (startX + 60)) / span;
        enemy->runAction(Sequence::create(
            MoveTo::create(firstLeg, {kScreenSize.width + 60, y}),
            RepeatForever::create(Sequence::create(Place::create({-60, y}),
                                                   MoveTo::create(travel, {kScreenSize.width + 60, y})))));
    }
}

// The reward comes when the countdown promised it: the "earned" line shows during the last moments, not
// after them.
void VideoOverlay::update(float dt) {
    elapsed_ = std::min(elapsed_ + dt, duration_);
    if (!earned_ && elapsed_ + 1e-4f >= duration_ - kEarnedHold) {
        earned_ = true;
        skipButton_->setVisible(false);
    }
    showProgress();
    if (elapsed_ + 1e-4f >= duration_) finish(true);
}

void VideoOverlay::showProgress() {
    const float fraction = duration_ > 0 ? elapsed_ / duration_ : 1;
    progressFill_->setContentSize({kScreenSize.width * fraction, kBarHeight});
    countdown_->setString(earned_ ? texts_.rewardEarned()
                                  : texts_.rewardIn(int(std::ceil(duration_ - elapsed_ - 1e-4f))));
}

void VideoOverlay::skip() {
    if (!earned_) finish(false);
}

void VideoOverlay::finish(bool earned) {
    if (!onClose_) return;
    unscheduleUpdate();
    auto done = std::move(onClose_);
    onClose_ = nullptr;
    done(earned);
}

}  // namespace tk::platform
