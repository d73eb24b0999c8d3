// The game services' leaderboard: the top scores with their ranks, the player's own row marked, and his
// own entry below the list when he is not among them. Closed with OK or the back key.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/overlays/OverlayTexts.h"
#include "platform/overlays/OverlayWidgets.h"

namespace tk::platform {

struct LeaderboardRow {
    int64_t rank = 0;
    std::string name;
    int64_t score = 0;
};

class LeaderboardOverlay : public Overlay {
  public:
    // The rows of `top` beyond this many are not shown (the panel holds no more).
    static constexpr std::size_t MAX_ROWS = 10;
    // `message` stands in place of the list when it is not empty (not signed in, server unreachable).
    static LeaderboardOverlay* create(const std::vector<LeaderboardRow>& top,
                                      const std::optional<LeaderboardRow>& own, const std::string& message,
                                      const OverlayTexts& texts, std::function<void()> onClose);
    using Overlay::init;  // the overload without arguments stays callable, not hidden
    bool init(const std::vector<LeaderboardRow>& top, const std::optional<LeaderboardRow>& own,
              const std::string& message, const OverlayTexts& texts, std::function<void()> onClose);

    // The rows as shown ("rank name score"), the marked one last when it stands below the list.
    const std::vector<std::string>& shownRows() const { return shownRows_; }
    int markedRow() const { return markedRow_; }

  private:
    void addRow(Node* panel, const LeaderboardRow& row, float y, bool marked);

    std::vector<std::string> shownRows_;
    int markedRow_ = -1;
};

}  // namespace tk::platform
