// The daily board's routes: the deal made per request from the day and the secret, submissions proven by
// the replay before anything is stored, and the finished days' best records.
#include "server/DailyRoutes.h"

#include <httplib.h>

#include <cmath>

#include "server/DailyPage.h"
#include "server/GameServicesRoutes.h"
#include "server/JsonReplies.h"
#include "server/Store.h"

namespace tessark::server {

namespace {

// Turns HTTP requests about the daily board into calls on the store and JSON or HTML replies. The
// server's clock picks the open day and the deal is computed from the secret and that day, so no
// handler reads a stored deal. A submission passes the session, body and day checks, then the
// proof, then two writes: the record first, the leaderboard entry second. The reading routes and
// the page take their rows from the leaderboard named by dailyLeaderboard(). Helpers such as
// dayOf, rowLimit and authorised write the error reply themselves, so a handler that gets nothing
// back must simply return.
constexpr int kPageRows = 20;
// That is 262,144 bytes. submit checks it before the proof, which bounds the text a replay has to
// read.
constexpr std::size_t kMaxRecordBytes = 256 * 1024;
// The one group becomes matches[1], which dayOf reads. The pattern checks only the shape:
// 2024-13-40 matches it and is left for dayStart to judge.
const char* const kDayPattern = "/v1/daily/([0-9]{4}-[0-9]{2}-[0-9]{2}|today|yesterday)";

// Numbers go out as doubles, which hold whole numbers exactly up to 2^53.
picojson::value dealJson(const DailyDeal& deal, int64_t secondsLeft) {
    picojson::array team;
    for (const DailyMember& member : deal.team)
        team.emplace_back(picojson::object{{"unit", picojson::value(double(member.unit))},
                                           {"level", picojson::value(double(member.level))}});
    return picojson::value(picojson::object{{"day", picojson::value(deal.day)},
                                            {"seed", picojson::value(double(deal.seed))},
                                            {"team", picojson::value(team)},
                                            {"secondsLeft", picojson::value(double(secondsLeft))},
                                            {"previous", picojson::value(previousDay(deal.day))}});
}

}  // namespace

// The store and the services are kept as references, so both must outlive this object.
DailyRoutes::DailyRoutes(Store& store, GameServicesRoutes& services, std::string secret,
                         std::function<double()> clock, DailyProver prove)
    : store_(store),
      services_(services),
      secret_(std::move(secret)),
      clock_(std::move(clock)),
      prove_(std::move(prove)) {}

void DailyRoutes::install(httplib::Server& server) {
    using Handler = void (DailyRoutes::*)(const httplib::Request&, httplib::Response&);
    // Wraps a member function as a callback the server can keep. The inner lambda copies the
    // handler pointer, because it lives on after install returns; it holds this object only as a
    // pointer.
    auto bind = [this](Handler handler) {
        return [this, handler](const httplib::Request& request, httplib::Response& response) {
            (this->*handler)(request, response);
        };
    };
    const std::string day = kDayPattern;
    server.Get("/v1/daily", bind(&DailyRoutes::deal));
    server.Post("/v1/daily/scores", bind(&DailyRoutes::submit));
    server.Get(day + "/top", bind(&DailyRoutes::top));
    server.Get(day + "/around-me", bind(&DailyRoutes::aroundMe));
    server.Get(day + "/best", bind(&DailyRoutes::best));
    server.Get("/daily", bind(&DailyRoutes::page));
}

// The day is read once, so the records fetched, the deal they are proven against and the day they
// are written under agree even if midnight passes during the loop.
void DailyRoutes::claimOpenDaysGames() {
    const std::string day = utcDay(now());
    const DailyDeal deal = dailyDeal(secret_, day);
    for (const auto& [playerId, record] : store_.dailyRecordsWithoutGame(day)) {
        const DailyProof proof = prove_(record, deal);
        // A record whose proof is refused stays without a game.
        if (proof.score) store_.setDailyGame(day, playerId, proof.game);
    }
}

int64_t DailyRoutes::now() const { return int64_t(std::floor(clock_())); }

std::string DailyRoutes::dayOf(const httplib::Request& request, httplib::Response& response) const {
    // The clock is read once, so "today", "yesterday" and the check for a future day share one
    // date.
    const std::string today = utcDay(now());
    const std::string asked = request.matches[1];
    const std::string day = asked == "today" ? today : asked == "yesterday" ? previousDay(today) : asked;
    // The dates compare as texts; a future day has no board yet.
    if (!dayStart(day) || day > today) {
        // The reply is complete here; the empty text only tells the caller to stop.
        fail(response, 404, "no board for that day");
        return "";
    }
    return day;
}

void DailyRoutes::deal(const httplib::Request&, httplib::Response& response) {
    // One reading of the clock serves both the day and the time left. A second reading after
    // midnight could pair the old day with a negative remainder.
    const int64_t time = now();
    const std::string day = utcDay(time);
    // Next midnight minus now: at 23:59:50 UTC this gives 10. The date comes from utcDay, so
    // dayStart is used without a check.
    const int64_t secondsLeft = *dayStart(day) + kSecondsPerDay - time;
    // The time left changes every second and the deal at midnight, so a cached reply would be
    // wrong.
    response.set_header("Cache-Control", "no-store");
    answer(response, 200, dealJson(dailyDeal(secret_, day), secondsLeft));
}

// The checks run from cheap to costly: session, body, date, size and open day come before the
// replay, and nothing is written until the proof has passed.
void DailyRoutes::submit(const httplib::Request& request, httplib::Response& response) {
    const std::optional<PlayerAccount> player = services_.authorised(request, response);
    if (!player) return;
    const std::optional<picojson::object> body = jsonBody(request, response);
    if (!body) return;
    const std::string day = textMember(*body, "day");
    const std::string record = textMember(*body, "record");
    if (!dayStart(day)) return fail(response, 400, "day is a date, YYYY-MM-DD");
    if (record.empty() || record.size() > kMaxRecordBytes)
        return fail(response, 400, "record is the game's record, up to 256 KB");
    // A board closes at midnight, UTC: yesterday's table is final.
    const std::string today = utcDay(now());
    // Dates in the form YYYY-MM-DD sort as text in calendar order, so a plain comparison tells a
    // future day from a past one. Both answer 410, with different texts.
    if (day > today) return fail(response, 410, "the board of " + day + " is not open yet");
    if (day != today) return fail(response, 410, "the board of " + day + " is closed");

    // The deal is computed again from the secret; nothing the client says about its seed or team
    // is used as the measure.
    const DailyProof proof = prove_(record, dailyDeal(secret_, day));
    if (!proof.score) return fail(response, 422, proof.refusal);
    // One counted try a day: the first proven record stays, a later one is practice. Every player is dealt
    // the same board, so a game belongs to whoever sent it first: another player's copy is not counted.
    const std::optional<DailyEntry> entry =
        store_.addDailyRecord(day, player->id, *proof.score, proof.game, record, now());
    // Nothing at all means the store failed; the two refusals below are ordinary answers and get
    // 409.
    if (!entry) return fail(response, 503, "the server could not store the score");
    if (*entry == DailyEntry::AlreadyCounted)
        return fail(response, 409, "your try of " + day + " is already counted");
    // Both refusals are 409, so the "taken" member is what lets a client tell this one from a
    // second try of its own.
    if (*entry == DailyEntry::GameTaken)
        return answer(response, 409,
                      picojson::value(picojson::object{
                          {"error", picojson::value("this game is already on the day's board: another player "
                                                    "sent it first")},
                          {"taken", picojson::value(true)}}));
    // Reached only for a record that was counted, so refused tries do not touch the ranking. The
    // score is the one the proof gave.
    if (!store_.submitScore(dailyLeaderboard(day), player->id, *proof.score, now()))
        return fail(response, 503, "the server could not store the score");
    // With a limit of 1 the list holds just the player's own entry, since that comes first. The
    // rank falls back to 0 if the list is empty.
    const std::vector<LeaderboardEntry> own = store_.scoresAround(dailyLeaderboard(day), player->id, 1);
    answer(
        response, 200,
        picojson::value(picojson::object{{"score", picojson::value(double(*proof.score))},
                                         {"rank", picojson::value(double(own.empty() ? 0 : own[0].rank))}}));
}

// Needs no session, unlike aroundMe, which has to know whose entry to centre on.
void DailyRoutes::top(const httplib::Request& request, httplib::Response& response) {
    const std::string day = dayOf(request, response);
    if (day.empty()) return;
    const std::optional<int> limit = rowLimit(request, response);
    if (!limit) return;
    answer(response, 200, entriesJson(store_.topScores(dailyLeaderboard(day), *limit)));
}

void DailyRoutes::aroundMe(const httplib::Request& request, httplib::Response& response) {
    const std::optional<PlayerAccount> player = services_.authorised(request, response);
    if (!player) return;
    const std::string day = dayOf(request, response);
    if (day.empty()) return;
    const std::optional<int> limit = rowLimit(request, response);
    if (!limit) return;
    answer(response, 200, entriesJson(store_.scoresAround(dailyLeaderboard(day), player->id, *limit)));
}

// The word "today" and today's date written out resolve to the same text in dayOf, so the check
// for the open day catches both.
void DailyRoutes::best(const httplib::Request& request, httplib::Response& response) {
    const std::string day = dayOf(request, response);
    if (day.empty()) return;
    // Shown while the day is open, the best game would hand everyone its moves.
    if (day == utcDay(now())) return fail(response, 403, "the day's best game is shown once the day is over");
    const std::optional<DailyRecord> record = store_.bestDailyRecord(day);
    if (!record) return fail(response, 404, "nobody played that day");
    answer(response, 200,
           picojson::value(picojson::object{{"name", picojson::value(record->name)},
                                            {"score", picojson::value(double(record->score))},
                                            {"record", picojson::value(record->record)}}));
}

void DailyRoutes::page(const httplib::Request&, httplib::Response& response) {
    // Both tables and the countdown come from this one reading, so they belong to the same moment.
    const int64_t time = now();
    const std::string today = utcDay(time);
    const std::string yesterday = previousDay(today);
    const std::string html = dailyPage({today, store_.topScores(dailyLeaderboard(today), kPageRows)},
                                       {yesterday, store_.topScores(dailyLeaderboard(yesterday), kPageRows)},
                                       *dayStart(today) + kSecondsPerDay - time);
    // A cached copy may be up to 30 seconds old, and so may its time left.
    response.set_header("Cache-Control", "max-age=30");
    response.set_content(html, "text/html; charset=utf-8");
}

}  // namespace tessark::server
