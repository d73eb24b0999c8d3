// The director: runs the one scene on screen, owns the clock (scheduler), the action manager and the
// event dispatcher, steps one frame at a time, and maps the window's pixels onto the design resolution.
#pragma once

#include <memory>

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"

namespace tk {

class ActionManager;
class EventDispatcher;
class Node;
class Renderer;
class Scene;
class Scheduler;

enum class ResolutionPolicy {
    // Scales the design area uniformly until it covers the whole frame; what overflows is cropped.
    NO_BORDER,
    // Scales uniformly until the design area fits inside the frame (bars where it does not cover).
    SHOW_ALL,
};

// How fast actions and timers run: as written, twice as fast, or each completing in its first frame. Only
// time changes; what runs and in which order stays the same.
enum class AnimationSpeed { NORMAL, FAST, INSTANT };

class Director {
  public:
    static Director* getInstance();
    // Ends the running scene, drops every timer, action and listener, drains the autorelease pool and
    // puts the director back in its initial state (tests, shutdown).
    static void reset();

    // The first scene (runs at once); later calls act like replaceScene.
    void runWithScene(Scene* scene);
    // The new scene takes over in the next frame, after the clock step: the old one exits and is
    // cleaned up, the new one enters. Only the last request of a frame counts.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_.get(); }
    // A node drawn above the running scene and offered touches and keys before it (the host's overlays);
    // it runs from now on and stays through scene changes. A screen capture leaves it out. Null removes
    // (and cleans up) the current one.
    void setOverlayNode(Node* node);
    Node* getOverlayNode() const { return overlayNode_.get(); }

    // Whether a text field wants typed text: the window then sends text, and the editing keys (Backspace,
    // Delete, Home, End, Enter, Tab, select-all, copy, cut, paste) as keys of their own (Backspace is
    // otherwise the back key).
    void setTextInputActive(bool active) { textInputActive_ = active; }
    bool isTextInputActive() const { return textInputActive_; }

    // One frame: step the clock by dt (timers, actions), swap in a requested scene, draw the running scene
    // when a renderer is set, drain the autorelease pool. Does nothing while the animation is stopped.
    void mainLoop(float dt);
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // Sets the clock's time scale (2 when fast) and the instant mode of the timers and actions.
    void setAnimationSpeed(AnimationSpeed speed);
    AnimationSpeed getAnimationSpeed() const { return animationSpeed_; }
    // Draws the running scene and then the overlay into `renderer` over what it holds (a pending capture is
    // served between the two).
    void draw(Renderer& renderer);
    // Real seconds during which frames would change nothing (no timer, update or action due, no scene
    // waiting): the window loop may sleep that long unless input comes. 0 when the next frame may.
    double quietFor() const;
    // Whether a scene waits to replace the running one at the next frame.
    bool isSceneWaiting() const { return static_cast<bool>(nextScene_); }
    // Frames run since start (or the last reset).
    unsigned long long getTotalFrames() const { return totalFrames_; }

    // Window size in pixels; the design area is fitted onto it by the resolution policy.
    void setFrameSize(float widthPixels, float heightPixels);
    Size getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // Pixels per design point.
    float getDesignScale() const { return scale_; }
    // The design size, as the application set it.
    Size getWinSize() const { return designSize_; }
    // The part of the design area that the frame shows.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // Pixel (y down, from the frame's top left) to design point (y up) and back.
    Vec2 convertToGL(const Vec2& pixel) const;
    Vec2 convertToUI(const Vec2& designPoint) const;

    // The renderer the running scene is drawn with (not owned); null draws nothing.
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }

    ~Director();

  private:
    Director();
    void createServices();
    void destroyServices();
    void swapScenes();
    // With damage tracking: measures the frame, then redraws the regions that changed; whole otherwise.
    void drawFrame(Renderer& renderer);
    void endRunningScene();
    void endOverlayNode();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    RefPtr<Scene> runningScene_;
    RefPtr<Scene> nextScene_;
    RefPtr<Node> overlayNode_;
    Renderer* renderer_ = nullptr;
    double animationInterval_ = 1.0 / 30;
    bool animating_ = true;
    AnimationSpeed animationSpeed_ = AnimationSpeed::NORMAL;
    bool textInputActive_ = false;
    unsigned long long totalFrames_ = 0;
    // Both come from the application (the window, its design size); 1 x 1 until then.
    Size frameSize_{1, 1};
    Size designSize_{1, 1};
    ResolutionPolicy policy_ = ResolutionPolicy::NO_BORDER;
    float scale_ = 1;
};

}  // namespace tk
