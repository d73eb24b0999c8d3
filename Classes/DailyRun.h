// A try of the daily board on the real play screen, kept apart from the player's own game: while a try runs,
// the state manager works on a save store of its own ("daily.sqlite"), so the player's game, units,
// diamonds, missions and high score stay in "data.sqlite" untouched and come back when the try is left. The
// day's store holds the day's fixed team at its levels, no continue and no mission; it is kept like the main
// one (a quit resumes the try) and started over on a new day. The first try of a day is the counted one,
// every later one practice; "daily-run.json" keeps the day, its deal, the tries and the counted try's record
// until the server has answered it for good (a try sent while offline or signed out is sent again later).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "DailyBoardClient.h"

class Game;
namespace tk {
class Label;
}

struct DailyRunProgress {
    std::string day;
    uint32_t seed = 0;
    std::vector<DailyBoardMember> team;
    int tries = 0;         // tries begun on this day
    bool finished = true;  // the last try has ended (its result shown)
    int64_t endsAt = 0;    // the day's end on this device's clock (epoch seconds)
    // The counted try kept until the server has counted or refused it: its day and record ("" for none).
    std::string keptDay;
    std::string keptRecord;
};

class DailyRun {
  public:
    static constexpr const char* STORE_FILE = "daily.sqlite";
    static constexpr const char* PROGRESS_FILE = "daily-run.json";
    static constexpr const char* BANNER_NAME = "daily_banner";

    DailyRun() = delete;

    // Whether the state manager is on the day's store.
    static bool isActive();
    // What this device keeps of the tries of `day`; a fresh progress for another day or none.
    static DailyRunProgress progressOf(const std::string& day);

    // Saves and leaves the player's game, moves to the day's store (starting it over on a new day), resumes
    // the try in progress or begins a new one, and shows the play screen.
    static void begin(const DailyBoardState& state);
    // Begins a new try of the same day (practice) on the play screen.
    static void beginAgain();
    // Saves the try and returns the state manager to the player's own store. Nothing when no try runs.
    static void end();

    // Marks the play screen as the daily board's (counted try or practice) where the missions stand.
    static void decorate(Game* game);
    // The end of a try: its score, whether it counted, the countdown, practice again or back to the game.
    static void showResult(Game* game);

    // Whether the try in progress is the day's counted one.
    static bool isCountedTry();
    // The countdown to the next board, "Next board in 5 h 07 min".
    static std::string nextBoardText();

    // The day of the counted try kept for the server whose day is `openDay`: that day (to be sent again)
    // or an earlier one (closed meanwhile); "" when none is kept for it.
    static std::string keptTryDay(const std::string& openDay);
    // Sends the kept try again while its day is `openDay`, or drops it as closed when its day is over;
    // `shown` gets what became of it and whether it now counts. Counted or refused, it is dropped; not
    // sent, it stays kept.
    using ShowOutcome = std::function<void(const std::string& text, bool counted)>;
    static void sendKeptTry(const std::string& openDay, const ShowOutcome& shown);

  private:
    static void startTry(DailyRunProgress& progress);
    // Keeps the counted try's record and sends it; `status` shows what became of it.
    static void sendTry(tk::Label* status);
};
