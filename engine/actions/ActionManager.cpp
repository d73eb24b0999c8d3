// The action manager: per-target action lists, stepped once per frame; removals while stepping are
// deferred to the end of the step.
#include "engine/actions/ActionManager.h"

#include <algorithm>
#include <limits>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace tk {

// Keeps one entry per target and steps its actions by slot index. The entry is looked up again
// after a call into an action, because that call may add targets and so move the elements of
// entries_. While updateDepth_ is above zero, a removed action leaves a null slot and waits in
// retired_; once the depth is back to zero, compact() erases the nulls and the empty entries. The
// reference taken in addAction() is given back there.
ActionManager::~ActionManager() {
    removeAllActions();
    compact();
}

ActionManager::Entry* ActionManager::find(const Node* target) {
    for (Entry& entry : entries_)
        if (entry.target == target) return &entry;
    return nullptr;
}

const ActionManager::Entry* ActionManager::find(const Node* target) const {
    return const_cast<ActionManager*>(this)->find(target);
}

// `paused` counts only when the target has no entry yet; an existing entry keeps its own state.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Entry* entry = find(target);
    if (!entry) {
        entries_.push_back(Entry{target, {}, paused});
        entry = &entries_.back();
    }
    action->retain();
    entry->actions.push_back(action);
    // Comes last, with the action retained and listed, because the start may itself change the
    // lists; `entry` is not used after it.
    action->startWithTarget(target);
}

// Expects stop() to have been called. The reference moves to retired_, so an action removed during
// its own step() outlives that call. At depth zero `entry` may be gone on return.
void ActionManager::retire(Entry& entry, size_t index) {
    Action* action = entry.actions[index];
    entry.actions[index] = nullptr;
    retired_.push_back(action);
    if (updateDepth_ == 0) compact();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (Entry& entry : entries_) {
        auto it = std::find(entry.actions.begin(), entry.actions.end(), action);
        if (it == entry.actions.end()) continue;
        action->stop();
        retire(entry, static_cast<size_t>(it - entry.actions.begin()));
        // The loop has to end here, since retire() may have compacted the entries_ it walks over.
        return;
    }
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    if (Action* action = getActionByTag(tag, target)) removeAction(action);
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    while (Action* action = getActionByTag(tag, target)) removeAction(action);
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    ++updateDepth_;  // keep slot indices stable while stopping
    // The size is read anew each round, so actions that a stop() adds to this target are removed
    // too.
    for (size_t i = 0;; ++i) {
        Entry* entry = find(target);
        if (!entry || i >= entry->actions.size()) break;
        Action* action = entry->actions[i];
        if (!action) continue;
        action->stop();
        // stop() may have changed the lists; re-find the slot before retiring it.
        entry = find(target);
        if (entry && i < entry->actions.size() && entry->actions[i] == action) retire(*entry, i);
    }
    --updateDepth_;
    if (updateDepth_ == 0) compact();
}

void ActionManager::removeAllActions() {
    std::vector<Node*> targets;
    // Copied first, because each removal below may erase entries from entries_.
    for (const Entry& entry : entries_) targets.push_back(entry.target);
    for (Node* target : targets) removeAllActionsFromTarget(target);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (const Entry* entry = find(target))
        for (Action* action : entry->actions)
            if (action && action->getTag() == tag) return action;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Entry* entry = find(target);
    if (!entry) return 0;
    return static_cast<size_t>(std::count_if(entry->actions.begin(), entry->actions.end(),
                                             [](const Action* action) { return action != nullptr; }));
}

void ActionManager::pauseTarget(const Node* target) {
    if (Entry* entry = find(target)) entry->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    if (Entry* entry = find(target)) entry->paused = false;
}

namespace {

// A step long enough to carry a finite action to its end.
float instantStep(const Action& action, float dt) {
    const auto* finite = dynamic_cast<const FiniteTimeAction*>(&action);
    if (!finite || action.isEndless()) return dt;
    // The extra second puts the step clearly past the end: a duration of 0.5 with a dt of 0.03
    // gives 1.5.
    return std::max(dt, finite->getDuration() + 1.0f);
}

}  // namespace

double ActionManager::quietFor() const {
    double quiet = std::numeric_limits<double>::infinity();
    for (const Entry& entry : entries_) {
        if (entry.paused) continue;
        for (const Action* action : entry.actions)
            if (action) quiet = std::min(quiet, action->quietFor());
    }
    return quiet;
}

void ActionManager::update(float dt) {
    ++updateDepth_;
    // A snapshot, so a target that gets its first action during this step waits for the next one.
    std::vector<Node*> targets;
    for (const Entry& entry : entries_)
        if (!entry.paused) targets.push_back(entry.target);
    for (Node* target : targets) {
        Entry* entry = find(target);
        if (!entry || entry->paused) continue;
        // Actions may remove their own target: keep it alive until its actions are stepped.
        const RefPtr<Node> held(target);
        size_t count = entry->actions.size();  // actions added while stepping start next frame
        for (size_t i = 0; i < count; ++i) {
            entry = find(target);
            if (!entry || entry->paused) break;
            Action* action = entry->actions[i];
            if (!action) continue;
            action->step(instant_ && !action->keepsItsTime() ? instantStep(*action, dt) : dt);
            entry = find(target);
            if (!entry) break;
            // If step() removed the action, its slot is null by now and stop() has already run, so
            // it must not be stopped or retired a second time.
            if (entry->actions[i] == action && action->isDone()) {
                action->stop();
                entry = find(target);
                if (entry && entry->actions[i] == action) retire(*entry, i);
            }
        }
    }
    --updateDepth_;
    if (updateDepth_ == 0) compact();
}

void ActionManager::compact() {
    for (Entry& entry : entries_) std::erase(entry.actions, nullptr);
    std::erase_if(entries_, [](const Entry& entry) { return entry.actions.empty(); });
    // Swapped out first, so that anything retired as a result of a release goes into a fresh list
    // and not the one being walked.
    std::vector<Action*> retired;
    retired.swap(retired_);
    for (Action* action : retired) action->release();
}

}  // namespace tk
