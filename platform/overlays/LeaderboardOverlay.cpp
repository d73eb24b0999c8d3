// Leaderboard layout: a title, one line per entry (rank, name, score with thousands separators), the
// player's line on a lighter band.
#include "platform/overlays/LeaderboardOverlay.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace tk::platform {

namespace {
// Builds the leaderboard panel in one pass. init() first decides which rows will be shown and
// whether the player's own entry needs an extra line, then sizes the panel from that count, and
// only then places the title, the button and the rows. Vertical positions run downwards from the
// panel's top edge through a cursor that drops one row height per entry. addRow() draws a row and
// also records its text, so the shown rows and the marked index describe what was laid out.
constexpr float kPanelWidth = 640;
constexpr float kRowHeight = 52;
constexpr float kTop = 120;
constexpr float kBottom = 130;
constexpr Size kButtonSize{220, 72};
constexpr Color4B kMarkColor{70, 110, 180, 255};

// Puts a comma wherever the number of digits still to come is a multiple of three. The test for
// '-' stops a comma right after the sign: -123456 gives "-123,456", not "-,123,456".
std::string grouped(int64_t value) {
    const std::string digits = std::to_string(value);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && digits[i - 1] != '-' && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// A flat band behind the player's row.
class Band : public Node {
  public:
    static Band* create(Size size) {
        auto* band = new Band();
        band->setContentSize(size);
        band->setAnchorPoint({0.5f, 0.5f});
        return autoreleaseIfInitialised(band, band->init());
    }
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override {
        renderer.fillRect(Rect(0, 0, getContentSize().width, getContentSize().height), nodeToWorld,
                          kMarkColor);
    }
};
}  // namespace

LeaderboardOverlay* LeaderboardOverlay::create(const std::vector<LeaderboardRow>& top,
                                               const std::optional<LeaderboardRow>& own,
                                               const std::string& message, const OverlayTexts& texts,
                                               std::function<void()> onClose) {
    auto* overlay = new LeaderboardOverlay();
    return autoreleaseIfInitialised(overlay, overlay->init(top, own, message, texts, std::move(onClose)));
}

bool LeaderboardOverlay::init(const std::vector<LeaderboardRow>& allTop,
                              const std::optional<LeaderboardRow>& own, const std::string& message,
                              const OverlayTexts& texts, std::function<void()> onClose) {
    // Must come first: centre(), used below to place the panel, reads the content size that
    // initOverlay() sets.
    if (!initOverlay({0, 0, 0, 170}, std::move(onClose))) return false;
    const std::vector<LeaderboardRow> top(allTop.begin(),
                                          allTop.begin() + std::ptrdiff_t(std::min(allTop.size(), MAX_ROWS)));
    // Looked up by name among the cut-down rows, not in `allTop`. A player who is eleventh in a
    // longer list therefore counts as absent here and gets the separate line below.
    const bool ownInTop = own && std::any_of(top.begin(), top.end(), [&](const LeaderboardRow& row) {
                              return row.name == own->name;
                          });
    const bool ownBelow = own && !ownInTop && message.empty();
    const size_t lines = message.empty() ? std::max<size_t>(top.size(), 1) + (ownBelow ? 1 : 0) : 2;
    // Ten rows without an extra line give 120 + 520 + 130 = 770. With the player's line below them
    // there are eleven rows and a gap of 20, which makes 842. A message takes the space of two
    // rows: 354.
    const float panelHeight = kTop + kRowHeight * float(lines) + (ownBelow ? 20 : 0) + kBottom;
    Panel* panel = Panel::create({kPanelWidth, panelHeight});
    Label* title = createOverlayLabel(texts.leaderboard(), 36);
    TextButton* ok = TextButton::create(texts.ok(), kButtonSize, [this] { close(); });
    if (!panel || !title || !ok) return false;
    panel->setPosition(centre());
    addChild(panel);
    title->setPosition(kPanelWidth / 2, panelHeight - 60);
    panel->addChild(title);
    ok->setPosition(kPanelWidth / 2, 40 + kButtonSize.height / 2);
    panel->addChild(ok);

    // The cursor is the centre of the current row. In a panel 770 high it starts at 624, and the
    // tenth row is centred at 156, so its lower edge meets the bottom margin of 130 that holds the
    // button.
    float y = panelHeight - kTop - kRowHeight / 2;
    auto addLine = [&](const std::string& text) {
        if (Label* line = createOverlayLabel(text, 26, 560, overlay_style::kSubtleText)) {
            line->setPosition(kPanelWidth / 2, y - kRowHeight / 2);
            panel->addChild(line);
        }
    };
    // With a message no row is added, so shownRows() stays empty and markedRow() stays -1.
    if (!message.empty()) {
        addLine(message);
        return true;
    }
    if (top.empty()) addLine(texts.noScores());
    for (const LeaderboardRow& row : top) {
        addRow(panel, row, y, ownInTop && row.name == own->name);
        y -= kRowHeight;
    }
    if (ownBelow) addRow(panel, *own, y - 20, true);
    return true;
}

void LeaderboardOverlay::addRow(Node* panel, const LeaderboardRow& row, float y, bool marked) {
    if (marked) {
        // Taken before the row's text is pushed, so the size is the index this row is about to
        // get.
        markedRow_ = int(shownRows_.size());
        if (Band* band = Band::create({kPanelWidth - 40, kRowHeight - 6})) {
            band->setPosition(kPanelWidth / 2, y);
            panel->addChild(band);
        }
    }
    const std::string rank = "#" + std::to_string(row.rank);
    const std::string score = grouped(row.score);
    shownRows_.push_back(rank + " " + row.name + " " + score);
    // `anchorX` chooses which edge of the text sits at `x`: 0 lets rank and name grow to the right
    // from their columns, 1 makes the scores end on a common right edge at 590.
    auto place = [&](const std::string& text, float x, float anchorX) {
        if (Label* label = createOverlayLabel(text, 28)) {
            label->setAnchorPoint({anchorX, 0.5f});
            label->setPosition(x, y);
            panel->addChild(label);
        }
    };
    place(rank, 50, 0);
    place(row.name, 150, 0);
    place(score, kPanelWidth - 50, 1);
}

}  // namespace tk::platform
