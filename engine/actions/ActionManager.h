// Runs actions on their targets, stepped once per frame by the scheduler. Actions are retained while they
// run; stopping or removing targets while actions are being stepped is safe.
#pragma once

#include <cstddef>
#include <vector>

namespace tk {

class Action;
class Node;

class ActionManager {
  public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts `action` on `target`; a paused target's actions wait until it is resumed.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    // Instant: every action that ends (not an endless repeat, not one that keeps its time) completes in its
    // first step, its call-backs in their order; actions it starts complete in theirs.
    void setInstant(bool instant) { instant_ = instant; }
    bool isInstant() const { return instant_; }

    // Steps every action of every unpaused target by dt and retires those that are done.
    void update(float dt);
    // Seconds until a running action of an unpaused target may change something (infinity when none
    // runs; 0 when one may in the next step).
    double quietFor() const;

  private:
    struct Entry {
        Node* target;
        std::vector<Action*> actions;  // null slots are removed actions, compacted after stepping
        bool paused;
    };
    Entry* find(const Node* target);
    const Entry* find(const Node* target) const;
    void retire(Entry& entry, size_t index);
    void compact();

    std::vector<Entry> entries_;
    std::vector<Action*> retired_;  // released once stepping is over
    int updateDepth_ = 0;
    bool instant_ = false;
};

}  // namespace tk
