// The director: scene lifecycle, the frame step, and the design-resolution maths.
#include "engine/Director.h"

#include <algorithm>
#include <climits>
#include <limits>
#include <utility>

#include "engine/actions/ActionManager.h"
#include "engine/base/Ref.h"
#include "engine/events/EventDispatcher.h"
#include "engine/network/HttpClient.h"
#include "engine/render/FontRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/support/FreedMemory.h"

namespace tk {

namespace {
// The action manager's per-frame update is registered under this key, and quietFor() passes the
// same key to the scheduler, so both places must keep using it.
const std::string ACTION_MANAGER_KEY = "__actionManager";
// Frames between handing freed heap memory back (two seconds at 30 a second; it takes a fraction of a
// millisecond).
constexpr unsigned long long FRAMES_BETWEEN_MEMORY_RETURNS = 60;
}  // namespace

Director* Director::getInstance() {
    // Never destroyed: nodes released during static destruction may still ask for it.
    static Director* director = new Director();
    return director;
}

Director::Director() { createServices(); }

Director::~Director() { destroyServices(); }

// Runs at construction and again from reset(). The per-frame callback holds a plain pointer to the
// action manager, so the two are always made together and the update is registered anew on the new
// scheduler.
void Director::createServices() {
    scheduler_ = std::make_unique<Scheduler>();
    actionManager_ = std::make_unique<ActionManager>();
    eventDispatcher_ = std::make_unique<EventDispatcher>();
    ActionManager* actions = actionManager_.get();
    scheduler_->schedulePerFrame([actions](float dt) { actions->update(dt); }, nullptr, INT_MIN, false,
                                 ACTION_MANAGER_KEY);
}

// Ends the scene and overlay first, then drains the autorelease pool, so their exit callbacks and
// destructors still find working services. The service objects themselves stay allocated; reset()
// replaces them through createServices().
void Director::destroyServices() {
    endRunningScene();
    endOverlayNode();
    AutoreleasePool::getInstance().clear();
    // Nodes still alive (held by tests or leaks) must find the services while they go.
    scheduler_->unscheduleAll();
    actionManager_->removeAllActions();
    eventDispatcher_->removeAllEventListeners();
}

// Returns the shared director to its starting state without changing its address. Frame size,
// design size and policy are kept, and mainLoop() skips drawing until a renderer is set again.
void Director::reset() {
    Director* director = getInstance();
    // Answers still on their way belong to the scenes that are ending.
    if (HttpClient::hasInstance()) HttpClient::getInstance()->cancelAll();
    director->destroyServices();
    director->createServices();
    director->renderer_ = nullptr;
    director->animating_ = true;
    director->textInputActive_ = false;
    director->totalFrames_ = 0;
    director->animationInterval_ = 1.0 / 30;
    director->animationSpeed_ = AnimationSpeed::NORMAL;
}

// FAST doubles the scheduler's time scale. INSTANT keeps the scale at 1 and sets the instant flag
// on both services instead, so switching modes always clears the other one.
void Director::setAnimationSpeed(AnimationSpeed speed) {
    animationSpeed_ = speed;
    scheduler_->setTimeScale(speed == AnimationSpeed::FAST ? 2.0f : 1.0f);
    scheduler_->setInstant(speed == AnimationSpeed::INSTANT);
    actionManager_->setInstant(speed == AnimationSpeed::INSTANT);
}

void Director::endRunningScene() {
    // A scene still waiting to be swapped in is dropped without ever having entered.
    nextScene_.reset();
    if (!runningScene_) return;
    const RefPtr<Scene> scene = std::move(runningScene_);
    // A scene that has already exited gets only cleanup(), not a second round of exit callbacks.
    if (scene->isRunning()) {
        scene->onExitTransitionDidStart();
        scene->onExit();
    }
    scene->cleanup();
}

void Director::setOverlayNode(Node* node) {
    if (node == overlayNode_.get()) return;
    // Holds the new node before the old overlay ends, because ending that one may release the last
    // other reference to it.
    RefPtr<Node> held(node);
    endOverlayNode();
    overlayNode_ = std::move(held);
    if (!node) return;
    node->onEnter();
    node->onEnterTransitionDidFinish();
}

void Director::endOverlayNode() {
    const RefPtr<Node> overlay = std::move(overlayNode_);
    if (!overlay) return;
    if (overlay->isRunning()) {
        overlay->onExitTransitionDidStart();
        overlay->onExit();
    }
    overlay->cleanup();
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (runningScene_) {
        replaceScene(scene);
        return;
    }
    runningScene_ = RefPtr<Scene>(scene);
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (!runningScene_) {
        runWithScene(scene);
        return;
    }
    // The swap waits for mainLoop(), so the running scene stays in place for the rest of the
    // update. A second call before then replaces the first.
    nextScene_ = RefPtr<Scene>(scene);
}

void Director::swapScenes() {
    const RefPtr<Scene> next = std::move(nextScene_);
    if (next.get() == runningScene_.get()) return;
    RefPtr<Scene> old = std::exchange(runningScene_, next);
    if (old) {
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
        // Releases the director's hold on the old scene before the new one enters.
        old.reset();
    }
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

// Swapping between update and draw means a new scene is drawn in the same frame. The pool is
// drained after drawing, so objects autoreleased during the update last through the frame.
void Director::mainLoop(float dt) {
    if (!animating_) return;
    scheduler_->update(dt);
    if (nextScene_) {
        swapScenes();
        if (renderer_) renderer_->sceneChanged();
    }
    if (renderer_) drawFrame(*renderer_);
    FontRegistry::getInstance().frameDrawn();
    AutoreleasePool::getInstance().clear();
    if (++totalFrames_ % FRAMES_BETWEEN_MEMORY_RETURNS == 0) {
        SpriteFrameCache::getInstance().dropUnshownTextures();
        returnFreedMemory();
    }
}

double Director::quietFor() const {
    if (nextScene_) return 0;
    const double clock = std::min(scheduler_->quietFor(ACTION_MANAGER_KEY), actionManager_->quietFor());
    const float scale = scheduler_->getTimeScale();
    // Turns scheduler time into real time: at FAST, 1 second on the scheduler's clock is 0.5 real
    // seconds. A scale of zero never gets there, hence infinity.
    return scale > 0 ? clock / scale : std::numeric_limits<double>::infinity();
}

void Director::draw(Renderer& renderer) {
    if (runningScene_) runningScene_->visit(renderer, AffineTransform::identity());
    if (overlayNode_) {
        // A pending capture is served after the scene and before the overlay, which keeps the
        // overlay out of it.
        renderer.servePendingCapture();
        overlayNode_->visit(renderer, AffineTransform::identity());
    }
}

// With damage tracking the tree is visited once to measure and once more per damaged region, so
// visiting must not advance any state.
void Director::drawFrame(Renderer& renderer) {
    if (!renderer.tracksDamage()) {
        draw(renderer);
        return;
    }
    renderer.beginMeasure();
    draw(renderer);
    for (const Rect& region : renderer.endMeasure()) {
        renderer.beginRegion(region);
        draw(renderer);
        renderer.endRegion();
    }
}

// --- resolution ---

void Director::setFrameSize(float widthPixels, float heightPixels) {
    if (widthPixels <= 0 || heightPixels <= 0) return;
    frameSize_ = {widthPixels, heightPixels};
    setDesignResolutionSize(designSize_.width, designSize_.height, policy_);
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) return;
    designSize_ = {width, height};
    policy_ = policy;
    float sx = frameSize_.width / width, sy = frameSize_.height / height;
    // For a 600 x 800 frame and a 300 x 200 design, sx is 2 and sy is 4: NO_BORDER takes 4 and
    // fills the frame, other policies take 2 and fit inside it.
    scale_ = policy == ResolutionPolicy::NO_BORDER ? std::max(sx, sy) : std::min(sx, sy);
}

Size Director::getVisibleSize() const {
    if (policy_ != ResolutionPolicy::NO_BORDER) return designSize_;
    return {frameSize_.width / scale_, frameSize_.height / scale_};
}

Vec2 Director::getVisibleOrigin() const {
    Size visible = getVisibleSize();
    // In that NO_BORDER example 150 x 200 is visible, so the origin is (75, 0).
    return {(designSize_.width - visible.width) / 2, (designSize_.height - visible.height) / 2};
}

Vec2 Director::convertToGL(const Vec2& pixel) const {
    // The frame's centre shows the design area's centre.
    float x = (pixel.x - frameSize_.width / 2) / scale_ + designSize_.width / 2;
    // Pixels count down from the top and design units up from the bottom, so y is flipped: pixel
    // (0, 0) there becomes (75, 200).
    float y = (frameSize_.height / 2 - pixel.y) / scale_ + designSize_.height / 2;
    return {x, y};
}

Vec2 Director::convertToUI(const Vec2& designPoint) const {
    float x = (designPoint.x - designSize_.width / 2) * scale_ + frameSize_.width / 2;
    float y = frameSize_.height / 2 - (designPoint.y - designSize_.height / 2) * scale_;
    return {x, y};
}

}  // namespace tk
