// The scene-graph node: placement (position, anchor, size, scale, rotation), look (opacity, colour with
// cascade, visibility), children ordered by z then arrival, enter/exit hooks, and per-node actions, timers
// and event listeners, which are paused while the node is not on the running scene.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/render/MeasuredReach.h"

namespace tk {

class Action;
class ActionManager;
class EventDispatcher;
class Renderer;
class Scheduler;
class Scene;
class Touch;

class Node : public Ref {
  public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    virtual bool init() { return true; }
    ~Node() override;

    // --- tree ---
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Children in drawing order (z, then order of arrival).
    const std::vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // The scene this node stands in, or null when it is not part of one.
    Scene* getScene() const;
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    // Moves a child to another z; it becomes the last arrival among its new equals.
    void reorderChild(Node* child, int localZOrder);
    // Stops actions and timers and removes event listeners, of this node and all its descendants.
    virtual void cleanup();

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    int getLocalZOrder() const { return localZOrder_; }
    virtual void setLocalZOrder(int z);

    // --- placement ---
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    // Anchor as a fraction of the content size; the position is where the anchor sits in the parent.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    virtual void setScale(float scale);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    void setScale(float scaleX, float scaleY);
    // The x scale (scale is uniform when set with setScale(float)).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise positive as seen on the screen.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    // Content box (0, 0, width, height) in the parent's space (axis-aligned bounds).
    Rect getBoundingBox() const;
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Same, with node points measured from the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;

    // --- look ---
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // Visible itself and through every ancestor: what input handlers ask before taking a touch.
    bool isShownOnScreen() const;
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }
    // Own opacity times the displayed opacity of the parent, when the parent cascades its opacity.
    uint8_t getDisplayedOpacity() const;
    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }
    Color3B getDisplayedColor() const;
    void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool enabled) { cascadeColor_ = enabled; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // --- drawing ---
    // Draws this subtree: children with z < 0 first, then this node, then the rest. Invisible nodes are
    // skipped with their children. Records each visited node's drawing order.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    // Draws this node's own content; `nodeToWorld` maps content-box points to design space.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld) {}
    // A composed node's subtree is drawn from a kept image of it while nothing in it changes, however the
    // node itself moves, turns or pulses in scale: one copy instead of every draw inside (and under it, when
    // a region is redrawn). For subtrees drawn with ordinary blending; off by default.
    void setComposed(bool composed) { composed_ = composed; }
    bool isComposed() const { return composed_; }
    // Position of this node in the last computed drawing order (higher = drawn later).
    int getDrawOrder() const { return drawOrder_; }
    // Numbers this subtree in drawing order, invisible nodes included, starting at `counter`.
    void assignDrawOrder(int& counter);
    // Unique among the nodes of a run (the damage records of the renderer are keyed by it).
    uint64_t getSerial() const { return serial_; }

    // --- lifecycle ---
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Pauses / resumes this node's actions, timers and event listeners.
    virtual void pause();
    virtual void resume();

    // --- actions ---
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- timers ---
    // Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) {}
    // Repeating timer; interval 0 means every frame. A key already scheduled on this node adds nothing.
    void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    // One-shot timer after `delay` seconds; a key already pending on this node adds nothing.
    void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
    // The same for a wait on the player, which instant animations do not cut short (Scheduler::scheduleWait).
    void scheduleWait(const std::function<void(float)>& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // The director's services, for convenience.
    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;
    EventDispatcher* getEventDispatcher() const;

  protected:
    Node();
    // Inserts into children_ keeping (z, arrival) order.
    void insertChild(Node* child, int localZOrder);
    void detachChild(size_t index, bool cleanup);
    // The children with z < 0, this node's own content, then the other children.
    void visitContent(Renderer& renderer, const AffineTransform& toWorld);

  private:
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    int tag_ = INVALID_TAG;
    std::string name_;
    int localZOrder_ = 0;
    int drawOrder_ = 0;
    uint64_t serial_;
    // Added or moved among its siblings since it was last measured: all of it is drawn anew.
    bool orderChanged_ = true;
    MeasuredReach reach_;

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;

    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_ = Color3B::WHITE;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    bool running_ = false;
    bool composed_ = false;
};

}  // namespace tk
