// The information ticker: a transparent layer on top of a screen that shows short notices (diamonds or
// experience just received) on text plates near the bottom, each for its time. Senders never call it:
// they dispatch the custom event "addInfo" with an InfoEntry, and whichever ticker is on screen shows it.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Scene.h"

// The record carried by "addInfo": what kind of notice, its localised text and how long it shows.
struct InfoEntry {
    int kind = 0;
    std::string message;
    float time = 0;  // seconds; on the ticker, the time left
};

class Information : public tk::Layer {
  public:
    static constexpr int KIND_DIAMOND = 1;
    static constexpr int KIND_EXP = 2;
    // The first plate's height below the visible centre, and the rise of each later one.
    static constexpr float FIRST_PLATE_DROP = 250;
    static constexpr float PLATE_SPACING = 70;

    static Information* create();
    // A plain layer that ages its entries every frame while it has any.
    // Listens to "addInfo" while on the scene; leaving removes every listener of that name.
    void onEnter() override;
    void onExit() override;

    // A notice of a kind already shown only restarts that one's time (its first message stays);
    // otherwise the notice is added above the others.
    void add(int kind, const std::string& message, float seconds);
    // Ages every entry by dt and drops those whose time has fallen below 0.
    void update(float dt) override;
    // Rebuilds the plates from the entries, oldest lowest; a diamond notice has the header show the
    // diamond counter and slide it away again.
    void show();
    const std::vector<InfoEntry>& getEntries() const { return entries; }

  protected:
    Information() = default;

  private:
    std::vector<InfoEntry> entries;  // in arrival order
};
