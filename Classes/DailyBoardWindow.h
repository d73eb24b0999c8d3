// The daily board's window over the settings menu: the day (the server's UTC date) and the countdown to the
// next board, the day's fixed team at its levels, the top of the day's table and yesterday's final top; while
// the server answers, a waiting line; without a server, why the board is not available. Its button plays the
// day's board (DailyRun); another shows yesterday's best game in the replay viewer. A counted try kept since
// its submission failed is sent again when the window opens, and a small window over it says what became of
// it.
#pragma once

#include <string>

#include "DailyBoardClient.h"
#include "Modal.h"

class DailyBoardWindow : public Modal {
  public:
    static constexpr const char* COUNTDOWN_NAME = "daily_countdown";
    static constexpr const char* MESSAGE_NAME = "daily_message";
    static constexpr const char* PLAY_BUTTON_NAME = "daily_play";
    static constexpr const char* WATCH_BUTTON_NAME = "daily_watch";
    static constexpr const char* KEPT_TRY_NAME = "daily_kept_try";  // the window over this one

    TK_CREATE_FUNC(DailyBoardWindow)
    // Opens on `parent` at `tag` and asks the server; the contents follow when the answer is in.
    static DailyBoardWindow* open(tk::Node* parent, int tag);

    // What the window shows now (for tests): whether the server's answer has come, and the state.
    bool answered() const { return answered_; }
    const DailyBoardState& state() const { return state_; }
    // "5 h 07 min" in the current language.
    static std::string countdownText(int64_t seconds);

  protected:
    DailyBoardWindow() = default;

  private:
    void showWaiting();
    void showState(const DailyBoardState& state);
    void showUnavailable();
    // Play (the day's counted try), resume the try in progress, or practice.
    void showPlayButton();
    // Yesterday's best game in the replay viewer (the server shows a day's best once the day is over).
    void showWatchButton(float y);
    // Sends the try kept of `day` again (or drops it, closed) in a window of its own over this one.
    void showKeptTry(const std::string& day);
    // A line saying what went wrong, in place of the button named `replaced`.
    void showMessage(const std::string& key, const std::string& replaced);
    void showTeam(float y);
    // The rows of a table under its heading from `y` down; returns the y below them.
    float showTable(const std::string& heading, const std::vector<DailyBoardRow>& rows, float y);
    void tickCountdown();
    tk::Label* addText(const std::string& text, int size, const tk::Vec2& position, const tk::Vec2& anchor);

    DailyBoardClient client_;
    DailyBoardState state_;
    bool answered_ = false;
    float elapsed_ = 0;
    tk::Vec2 centre_;
};
