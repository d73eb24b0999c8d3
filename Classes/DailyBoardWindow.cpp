// The daily board's window: built empty with a waiting line, filled once the server has answered; its
// countdown ticks once a second from the server's count.
#include "DailyBoardWindow.h"

#include "AudioManager.h"
#include "DailyRun.h"
#include "ScreenFlow.h"
#include "TranslateManager.h"
#include "Unit.h"
#include "Utils.h"
#include "engine/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"

using namespace tk;

namespace {

// Every offset in showState is measured from the top edge of this size, so changing the height
// means laying out the contents again: the play button's centre sits 45 above the bottom, 715
// below the top.
constexpr Size WINDOW_SIZE{700, 760};
constexpr Size KEPT_TRY_SIZE{640, 300};
constexpr float ROW_STEP = 28;
constexpr float PICTURE_SCALE = 0.85f;
constexpr float TEAM_STEP = 160;
const Color3B HEADING_COLOR{255, 214, 107};

// Pads the minutes, so 7 gives "07" and 12 gives "12"; meant for the 0 to 59 that countdownText's
// remainder yields.
std::string twoDigits(int64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

DailyBoardWindow* DailyBoardWindow::open(Node* parent, int tag) {
    DailyBoardWindow* window = DailyBoardWindow::create();
    if (!window) return nullptr;
    parent->addChild(window, tag, tag);
    Director* director = Director::getInstance();
    const Vec2 origin = director->getVisibleOrigin();
    const Size visible = director->getVisibleSize();
    // The middle of the visible area, lowered by 50. It is set before anything is drawn, as the
    // window and its contents are placed from it.
    window->centre_ = Vec2(origin.x + visible.width * 0.5f, origin.y + visible.height * 0.5f - 50);
    window->createWindow(WINDOW_SIZE, window->centre_, true);
    window->setTitle(TranslateManager::getInstance()->getString("daily_board"));
    window->showWaiting();
    // The continuation holds a bare pointer. That relies on the client dropping its answer once it
    // is gone, and client_ is a member, so it goes with the window.
    window->client_.fetch([window](const DailyBoardState& state) { window->showState(state); });
    return window;
}

// Whole minutes, rounded down: 18420 seconds give 5 hours and a remainder of 420, so "07" minutes.
// "%s2" is replaced first because "%s" also matches its beginning.
std::string DailyBoardWindow::countdownText(int64_t seconds) {
    std::string text = TranslateManager::getInstance()->getString("daily_hours_minutes");
    Utils::strReplace(text, "%s2", twoDigits(seconds % 3600 / 60));
    Utils::strReplace(text, "%s", std::to_string(seconds / 3600));
    return text;
}

// Gives null when the window has no child layer or the label could not be made, so callers test
// the result before they name, colour or widen it.
Label* DailyBoardWindow::addText(const std::string& text, int size, const Vec2& position,
                                 const Vec2& anchor) {
    Layer* layer = getChildLayer();
    Label* label = layer ? TranslateManager::getInstance()->getLabel(text, size) : nullptr;
    if (!label) return nullptr;
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    layer->addChild(label);
    return label;
}

void DailyBoardWindow::showWaiting() {
    if (Label* label =
            addText(TranslateManager::getInstance()->getString("please_wait"), 30, centre_, {0.5f, 0.5f}))
        label->setName(MESSAGE_NAME);
}

void DailyBoardWindow::showState(const DailyBoardState& state) {
    // Kept as a copy because the countdown, the buttons and the kept try read it long after this
    // call.
    state_ = state;
    answered_ = true;
    Node* waiting = getChildLayer() ? getChildLayer()->getChildByName(MESSAGE_NAME) : nullptr;
    if (waiting) waiting->removeFromParent();
    // Leaves before the timer is scheduled and the buttons are added, so an unavailable board has
    // neither.
    if (!state.available) return showUnavailable();

    TranslateManager* strings = TranslateManager::getInstance();
    const float top = centre_.y + WINDOW_SIZE.height * 0.5f;
    addText(state.day + " (UTC)", 28, {centre_.x, top - 40}, {0.5f, 0.5f});
    std::string next = strings->getString("daily_next");
    Utils::strReplace(next, "%s", countdownText(state.secondsLeft));
    if (Label* countdown = addText(next, 24, {centre_.x, top - 76}, {0.5f, 0.5f}))
        countdown->setName(COUNTDOWN_NAME);
    schedule([this](float) { tickCountdown(); }, 1.0f, "daily_countdown");

    showTeam(top - 125);
    // The second table starts where the first ended. With five rows today, the heading and rows
    // take 6 * 28 = 168, so yesterday's heading stands at top - 500 and two rows under it end at
    // top - 584, above the watch button.
    const float below = showTable(strings->getString("daily_today"), state.today, top - 325);
    showTable(strings->getString("daily_yesterday"), state.yesterday, below - 7);
    if (!state.yesterday.empty()) showWatchButton(top - 635);
    showPlayButton();
    // Empty when no try is kept or when it belongs to a later day than this board's.
    const std::string kept = DailyRun::keptTryDay(state.day);
    if (!kept.empty()) showKeptTry(kept);
}

void DailyBoardWindow::showKeptTry(const std::string& day) {
    Modal* message = Modal::create();
    if (!message || !getParent()) return;
    message->setName(KEPT_TRY_NAME);
    // Added beside the board rather than inside it, one step higher in z-order, so it stays on top
    // even when the board is replaced by a new one at the same tag.
    getParent()->addChild(message, getLocalZOrder() + 1);
    message->createWindow(KEPT_TRY_SIZE, centre_, true);
    TranslateManager* strings = TranslateManager::getInstance();
    std::string title = strings->getString("daily_kept_title");
    Utils::strReplace(title, "%s", day);
    message->setTitle(title);
    Label* status = strings->getTLabel("daily_sending", 24);
    if (!status) return;
    status->setWidth(KEPT_TRY_SIZE.width - 80);
    status->setAlignment(TextHAlignment::CENTER);
    status->setPosition(centre_);
    message->getChildLayer()->addChild(status);
    // The answer may come after the window has closed: the label then changes unseen. A try that now
    // counts is on today's table: the board below is opened again to show it.
    const RefPtr<Label> shown(status);
    // Holds the board until the answer is in, so it can still be asked for its parent, which is
    // null once it has been closed.
    const RefPtr<DailyBoardWindow> board(this);
    // For a try of an earlier day this calls back at once with the closed text; otherwise the
    // callback waits for the submission's outcome.
    DailyRun::sendKeptTry(state_.day, [shown, board](const std::string& text, bool counted) {
        shown->setString(text);
        Node* parent = board->getParent();
        if (!counted || !parent) return;
        // Parent and tag are read before the removal, which clears the parent. The reopened board
        // does not send the try again, since submitTry drops a settled one before reporting it.
        const int tag = board->getTag();
        board->removeFromParent();
        open(parent, tag);
    });
}

void DailyBoardWindow::showWatchButton(float y) {
    ui::Button* button = addWideButton(
        TranslateManager::getInstance()->getTLabel("daily_watch", 24), {centre_.x, y}, "", [this] {
            AudioManager::getInstance()->playSE("se/click.mp3");
            client_.fetchBest(state_.previous, [this](const std::optional<rules::GameRecord>& record) {
                if (!record) return showMessage("daily_watch_failed", WATCH_BUTTON_NAME);
                ScreenFlow::showReplay(*record);
            });
        });
    if (button) button->setName(WATCH_BUTTON_NAME);
}

// The line takes the button's position, so it is read before the button is removed. If two
// requests fail after two clicks, the second finds no button and adds nothing.
void DailyBoardWindow::showMessage(const std::string& key, const std::string& replaced) {
    Node* button = getChildLayer() ? getChildLayer()->getChildByName(replaced) : nullptr;
    if (!button) return;
    Label* label =
        addText(TranslateManager::getInstance()->getString(key), 22, button->getPosition(), {0.5f, 0.5f});
    if (label) label->setName(MESSAGE_NAME);
    button->removeFromParent();
}

void DailyBoardWindow::showPlayButton() {
    const DailyRunProgress progress = DailyRun::progressOf(state_.day);
    // No tries are recorded until the day is begun, so that is tested first. After that a finished
    // try offers practice and an unfinished one is resumed, whether it is the counted try or a
    // later one.
    const char* caption = progress.tries == 0 ? "daily_play"
                          : progress.finished ? "daily_practice"
                                              : "daily_resume";
    ui::Button* button = addWideButton(TranslateManager::getInstance()->getTLabel(caption, 28),
                                       {centre_.x, centre_.y - WINDOW_SIZE.height * 0.5f + 45}, "", [this] {
                                           AudioManager::getInstance()->playSE("se/click.mp3");
                                           DailyRun::begin(state_);
                                       });
    if (button) button->setName(PLAY_BUTTON_NAME);
}

void DailyBoardWindow::showUnavailable() {
    TranslateManager* strings = TranslateManager::getInstance();
    if (Label* label =
            addText(strings->getString("daily_offline"), 28, centre_ + Vec2(0, 40), {0.5f, 0.5f})) {
        label->setWidth(WINDOW_SIZE.width - 80);
        label->setName(MESSAGE_NAME);
    }
    if (Label* detail = addText("(" + state_.error + ")", 20, centre_ - Vec2(0, 80), {0.5f, 0.5f}))
        detail->setWidth(WINDOW_SIZE.width - 80);
}

void DailyBoardWindow::showTeam(float y) {
    if (Label* title = addText(TranslateManager::getInstance()->getString("daily_team"), 26,
                               {centre_.x - WINDOW_SIZE.width * 0.5f + 40, y}, {0, 0.5f}))
        title->setColor(HEADING_COLOR);
    // Centres the row: three members start 160 left of the centre and end 160 right of it.
    const float first = centre_.x - TEAM_STEP * float(state_.team.size() - 1) * 0.5f;
    for (size_t slot = 0; slot < state_.team.size(); ++slot) {
        const DailyBoardMember& member = state_.team[slot];
        Sprite* picture =
            Sprite::createWithSpriteFrameName("main_chara_" + std::to_string(member.unit) + "_0.png");
        // A member without a picture is skipped, but its slot stays empty and the others keep
        // their places.
        if (!picture || !getChildLayer()) continue;
        picture->setScale(PICTURE_SCALE);
        // Puts the scaled picture's top edge 20 below y: one 200 high becomes 170, so its centre
        // is at y - 105.
        picture->setPosition(first + TEAM_STEP * float(slot),
                             y - 20 - picture->getContentSize().height * PICTURE_SCALE * 0.5f);
        Label* level = Unit::createLevelLabel(member.level);
        // In the picture's own coordinates, as the label is its child and scales with it.
        level->setPosition(41, 36);
        picture->addChild(level);
        getChildLayer()->addChild(picture);
    }
}

float DailyBoardWindow::showTable(const std::string& heading, const std::vector<DailyBoardRow>& rows,
                                  float y) {
    const float left = centre_.x - WINDOW_SIZE.width * 0.5f + 40;
    const float right = centre_.x + WINDOW_SIZE.width * 0.5f - 40;
    if (Label* title = addText(heading, 26, {left, y}, {0, 0.5f})) title->setColor(HEADING_COLOR);
    y -= ROW_STEP;
    if (rows.empty()) {
        addText(TranslateManager::getInstance()->getString("daily_no_scores"), 24, {left + 20, y}, {0, 0.5f});
        // The same y as after a table of one row, since the "no scores" line fills one row.
        return y - ROW_STEP;
    }
    for (const DailyBoardRow& row : rows) {
        // Ranks and scores are anchored at their right edge so that digits line up; names start at
        // a fixed left edge.
        addText(std::to_string(row.rank), 24, {left + 40, y}, {1, 0.5f});
        addText(row.name, 24, {left + 70, y}, {0, 0.5f});
        addText(Utils::formatNumber(cpp_int(row.score)), 24, {right, y}, {1, 0.5f});
        y -= ROW_STEP;
    }
    return y;
}

// Counts its own calls instead of reading the device's clock, so a wrong clock does not matter.
// From 3725 seconds, shown as 1 hour 02, 130 ticks leave 3595, shown as 0 hours 59.
void DailyBoardWindow::tickCountdown() {
    elapsed_ += 1;
    Label* countdown =
        getChildLayer() ? dynamic_cast<Label*>(getChildLayer()->getChildByName(COUNTDOWN_NAME)) : nullptr;
    if (!countdown) return;
    // Stops at zero once the day is over; the board is not fetched again from here.
    const int64_t left = std::max<int64_t>(0, state_.secondsLeft - int64_t(elapsed_));
    std::string next = TranslateManager::getInstance()->getString("daily_next");
    Utils::strReplace(next, "%s", countdownText(left));
    countdown->setString(next);
}
