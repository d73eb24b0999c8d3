// What the game asks the server of the daily board: the day's deal (date, seed, fixed team, time left) and
// the top of today's and yesterday's tables, fetched together. The answer reaches a continuation on the
// main thread, or nothing when the client has gone; without a server it says why it is not available.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rules/GameRecord.h"

namespace tk {
struct HttpResponse;
}

struct DailyBoardRow {
    int64_t rank = 0;
    std::string name;
    int64_t score = 0;
};

struct DailyBoardMember {
    int unit = 0;
    int level = 1;
};

struct DailyBoardState {
    // False when the server could not be reached or answered nonsense; `error` then says what happened.
    bool available = false;
    std::string error;
    std::string day;       // "YYYY-MM-DD", the server's UTC date
    std::string previous;  // the day before
    uint32_t seed = 0;
    std::vector<DailyBoardMember> team;
    int64_t secondsLeft = 0;  // until the next board, as the server counted when it answered
    std::vector<DailyBoardRow> today;
    std::vector<DailyBoardRow> yesterday;
};

// What became of a try sent to the day's board.
struct DailySubmission {
    enum class Outcome {
        Counted,         // proven and ranked: `score` and `rank`
        AlreadyCounted,  // the player's try of the day was counted before
        Refused,         // the server did not count it (its replay did not prove it, or the game is another
                         // player's): `detail` says why
        Closed,          // the day is over
        NotSignedIn,     // no player is signed in to the game services
        Unreachable,     // no network or no answer: `detail` says what happened
    };
    Outcome outcome = Outcome::Unreachable;
    int64_t score = 0;
    int64_t rank = 0;
    std::string detail;
};

class DailyBoardClient {
  public:
    static constexpr int CONNECT_TIMEOUT_SECONDS = 5;
    static constexpr int TOP_ROWS = 5;
    static constexpr int YESTERDAY_ROWS = 2;
    static constexpr std::size_t MAX_ANSWER_BYTES = 64 * 1024;

    using Continuation = std::function<void(const DailyBoardState&)>;
    // Asks for the deal, then the two tables; `done` gets the whole state once, later.
    void fetch(Continuation done);

    // The best game of a finished day, as the server kept its record; nothing when there is none or it
    // cannot be read.
    void fetchBest(const std::string& day, std::function<void(const std::optional<rules::GameRecord>&)> done);

    // Sends the record of the day's counted try as the signed-in player; `done` gets the outcome once (at
    // once when nothing could be sent).
    void submit(const std::string& day, const std::string& record,
                std::function<void(const DailySubmission&)> done);
    // The outcome of a submission's answer.
    static DailySubmission readSubmission(const tk::HttpResponse& answer);

    // The state of a deal answer (GET /v1/daily); not available when it is not one.
    static DailyBoardState readDeal(const std::string& body);
    // The rows of a table answer; false when it is not one.
    static bool readRows(const std::string& body, std::vector<DailyBoardRow>& rows);

  private:
    void fetchTable(const std::string& day, int rows,
                    std::function<void(bool, std::vector<DailyBoardRow>)> done);

    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
