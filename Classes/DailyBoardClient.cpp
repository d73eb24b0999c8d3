// The daily board's requests: three GETs in a row, each answer checked member by member.
#include "DailyBoardClient.h"

#include <picojson.h>

#include <cmath>

#include "NativeCodeLauncher.h"
#include "ServerAddress.h"
#include "common/JsonText.h"
#include "common/ScoreCeiling.h"
#include "common/Utf8.h"
#include "engine/network/HttpClient.h"

namespace {

// A whole number in [low, high] at `key`, or false.
bool wholeNumber(const picojson::object& object, const char* key, double low, double high, double& out) {
    const auto found = object.find(key);
    if (found == object.end() || !found->second.is<double>()) return false;
    // `out` is written before the range is tested, so callers may use it only when the result is
    // true.
    out = found->second.get<double>();
    // The comparison with trunc refuses fractions: 3.0 passes, 3.5 does not.
    return out >= low && out <= high && std::trunc(out) == out;
}

bool text(const picojson::object& object, const char* key, std::string& out) {
    const auto found = object.find(key);
    if (found == object.end() || !found->second.is<std::string>()) return false;
    out = found->second.get<std::string>();
    // The limit counts bytes, not characters. A longer text returns false but has already been
    // copied to `out`, which readSubmission makes use of.
    return out.size() <= 64;
}

// "YYYY-MM-DD": a day goes into the tables' paths.
bool isDay(const std::string& day) {
    // Only the shape is checked, not the calendar: "9999-99-99" passes, "9999-9-99" fails on its
    // length. Digits and hyphens alone can pass, so the day cannot add a slash or a query to a
    // path.
    if (day.size() != 10) return false;
    for (size_t i = 0; i < day.size(); ++i)
        if (i == 4 || i == 7 ? day[i] != '-' : day[i] < '0' || day[i] > '9') return false;
    return true;
}

// At most 200 bytes of a server's text, cut at a character's start.
std::string shortened(std::string text) {
    if (text.size() <= 200) return text;
    // text[end] is the first byte to be cut off. If a three-byte character starts at 199, bytes
    // 200 and 201 continue it, so `end` steps back to 199 and the whole character goes.
    size_t end = 200;
    while (end > 0 && tessark::isUtf8Continuation(static_cast<unsigned char>(text[end]))) --end;
    return text.substr(0, end) + "...";
}

tk::HttpRequest request(const std::string& path) {
    tk::HttpRequest request;
    request.url = ServerAddress::get() + path;
    request.connectTimeout = DailyBoardClient::CONNECT_TIMEOUT_SECONDS;
    request.maxBodyBytes = DailyBoardClient::MAX_ANSWER_BYTES;
    return request;
}

DailyBoardState unavailable(const std::string& error) {
    // Relies on `available` being false in a new state: nothing here sets it, and fetch tells a
    // failed deal by it.
    DailyBoardState state;
    state.error = error;
    return state;
}

}  // namespace

// One bad member refuses the whole deal, and `available` is set last, so a caller never gets a
// half-read deal marked as usable.
DailyBoardState DailyBoardClient::readDeal(const std::string& body) {
    picojson::value json;
    if (!tessark::parseJson(body, json) || !json.is<picojson::object>())
        return unavailable("the answer is not a JSON object");
    const picojson::object& deal = json.get<picojson::object>();
    DailyBoardState state;
    // Numbers are read as doubles and converted only after their range check. The seed's limit of
    // 4294967295 is the largest uint32_t, so the conversion below cannot overflow.
    double seed = 0, left = 0;
    if (!text(deal, "day", state.day) || !text(deal, "previous", state.previous) || !isDay(state.day) ||
        !isDay(state.previous) || !wholeNumber(deal, "seed", 0, 4294967295.0, seed) ||
        !wholeNumber(deal, "secondsLeft", 0, 86400, left))
        return unavailable("the answer is not a daily deal");
    const auto team = deal.find("team");
    if (team == deal.end() || !team->second.is<picojson::array>()) return unavailable("the deal has no team");
    for (const picojson::value& member : team->second.get<picojson::array>()) {
        double unit = 0, level = 0;
        // The type test must come first, because get on a value of another type is an error in
        // picojson. The size is tested before the member is added, so three are accepted and a
        // fourth refuses the deal.
        if (!member.is<picojson::object>() || state.team.size() >= 3 ||
            !wholeNumber(member.get<picojson::object>(), "unit", 0, 6, unit) ||
            !wholeNumber(member.get<picojson::object>(), "level", 1, 100, level))
            return unavailable("the deal's team is not one the game has");
        state.team.push_back({int(unit), int(level)});
    }
    state.seed = uint32_t(seed);
    state.secondsLeft = int64_t(left);
    state.available = true;
    return state;
}

bool DailyBoardClient::readRows(const std::string& body, std::vector<DailyBoardRow>& rows) {
    picojson::value json;
    if (!tessark::parseJson(body, json) || !json.is<picojson::array>()) return false;
    // Rows read before a bad one stay in `rows` when this returns false, so the result has to be
    // checked before they are used.
    rows.clear();
    for (const picojson::value& row : json.get<picojson::array>()) {
        DailyBoardRow entry;
        double rank = 0, score = 0;
        // Whole numbers up to 1e15 are exact in a double, which holds them up to 2^53 (about
        // 9e15), so the rank survives the conversion to int64_t unchanged.
        if (!row.is<picojson::object>() || !wholeNumber(row.get<picojson::object>(), "rank", 1, 1e15, rank) ||
            !wholeNumber(row.get<picojson::object>(), "score", 0, double(tessark::MAX_SCORE), score) ||
            !text(row.get<picojson::object>(), "name", entry.name))
            return false;
        entry.rank = int64_t(rank);
        entry.score = int64_t(score);
        rows.push_back(std::move(entry));
    }
    return true;
}

void DailyBoardClient::fetch(Continuation done) {
    // These two checks call `done` before fetch returns, so the caller must be ready for an answer
    // during the call itself.
    if (ServerAddress::get().empty()) return done(unavailable("no game server is set"));
    if (!NativeCodeLauncher::isNetworkConnected()) return done(unavailable("no network"));
    tk::HttpClient::getInstance()->send(
        request("/v1/daily"),
        [this, done](const tk::HttpResponse& answer) {
            if (!answer.succeeded)
                return done(unavailable(answer.error.empty() ? "the server refused" : answer.error));
            // The requests have to run one after another because the deal's answer names the days
            // of both tables. The state travels by copy from one callback to the next, and a
            // failure at any step replaces it with an unavailable one.
            DailyBoardState state = readDeal(answer.body);
            if (!state.available) return done(state);
            fetchTable(state.day, TOP_ROWS,
                       [this, done, state](bool ok, std::vector<DailyBoardRow> today) mutable {
                           if (!ok) return done(unavailable("the day's table could not be read"));
                           state.today = std::move(today);
                           fetchTable(state.previous, YESTERDAY_ROWS,
                                      [done, state](bool ok, std::vector<DailyBoardRow> yesterday) mutable {
                                          if (!ok)
                                              return done(unavailable("yesterday's table could not be read"));
                                          state.yesterday = std::move(yesterday);
                                          done(state);
                                      });
                       });
        },
        alive_);
}

void DailyBoardClient::fetchTable(const std::string& day, int rows,
                                  std::function<void(bool, std::vector<DailyBoardRow>)> done) {
    // `day` goes into the path untested here; fetch passes only days that readDeal has put through
    // isDay, and a new caller must do the same.
    tk::HttpClient::getInstance()->send(
        request("/v1/daily/" + day + "/top?limit=" + std::to_string(rows)),
        [done](const tk::HttpResponse& answer) {
            std::vector<DailyBoardRow> table;
            // The body is read only after a successful answer. An empty array is a valid table,
            // giving true with no rows.
            const bool ok = answer.succeeded && readRows(answer.body, table);
            done(ok, std::move(table));
        },
        alive_);
}

void DailyBoardClient::submit(const std::string& day, const std::string& record,
                              std::function<void(const DailySubmission&)> done) {
    DailySubmission nothing;
    if (!NativeCodeLauncher::isNetworkConnected()) {
        nothing.detail = "no network";
        return done(nothing);
    }
    // Serialising through picojson escapes quotes and control characters in the record, which
    // joining strings by hand would not.
    const std::string body =
        picojson::value(picojson::object{{"day", picojson::value(day)}, {"record", picojson::value(record)}})
            .serialize();
    // sendAsPlayer is given no lifetime token, unlike the HttpClient calls, so the callback checks
    // for itself: once the client is gone the lock fails and `done` is not called.
    std::weak_ptr<int> alive = alive_;
    const bool sent = NativeCodeLauncher::sendAsPlayer("POST", "/v1/daily/scores", body,
                                                       [alive, done](const tk::HttpResponse& answer) {
                                                           if (alive.lock()) done(readSubmission(answer));
                                                       });
    if (sent) return;
    // When nothing was sent the callback is not relied on; `done` gets its answer here, before
    // submit returns.
    nothing.outcome = DailySubmission::Outcome::NotSignedIn;
    done(nothing);
}

DailySubmission DailyBoardClient::readSubmission(const tk::HttpResponse& answer) {
    DailySubmission submission;
    picojson::value json;
    const bool object = tessark::parseJson(answer.body, json) && json.is<picojson::object>();
    std::string error;
    // The result is ignored: an error text over 64 bytes makes text() return false but is still
    // copied, and shortened then cuts it to 200 bytes.
    if (object) text(json.get<picojson::object>(), "error", error);
    submission.detail = shortened(!error.empty() ? error : answer.error);
    double score = 0, rank = 0;
    switch (answer.status) {
        case 200:
            // Status 200 alone does not count as success; without a valid score and rank the
            // outcome keeps its initial value and only the detail is replaced.
            if (object &&
                wholeNumber(json.get<picojson::object>(), "score", 0, double(tessark::MAX_SCORE), score) &&
                wholeNumber(json.get<picojson::object>(), "rank", 1, 1e15, rank)) {
                submission.outcome = DailySubmission::Outcome::Counted;
                submission.score = int64_t(score);
                submission.rank = int64_t(rank);
            } else {
                submission.detail = "the answer is not a ranked score";
            }
            break;
        case 401:
            submission.outcome = DailySubmission::Outcome::NotSignedIn;
            break;
        // One status covers two cases, told apart by "taken". If it is missing or not a boolean,
        // picojson's get yields a value that fails is<bool>, and the try is reported as
        // AlreadyCounted.
        case 409:
            // "taken": the very game is another player's counted try, so this one proves nothing.
            submission.outcome = object && json.get("taken").is<bool>() && json.get("taken").get<bool>()
                                     ? DailySubmission::Outcome::Refused
                                     : DailySubmission::Outcome::AlreadyCounted;
            break;
        case 410:
            submission.outcome = DailySubmission::Outcome::Closed;
            break;
        case 400:
        case 422:
            submission.outcome = DailySubmission::Outcome::Refused;
            break;
        // Any other status, such as 500, leaves the outcome at its initial value, with the reason
        // in `detail`.
        default:
            break;
    }
    return submission;
}

void DailyBoardClient::fetchBest(const std::string& day,
                                 std::function<void(const std::optional<rules::GameRecord>&)> done) {
    // The day comes straight from the caller, so its shape is tested before it goes into the path.
    if (ServerAddress::get().empty() || !isDay(day)) return done(std::nullopt);
    tk::HttpRequest best = request("/v1/daily/" + day + "/best");
    // Replaces the general limit set by request(); twice the record's size leaves room for the
    // JSON around it and for escaped characters.
    best.maxBodyBytes = rules::GameRecord::MAX_BYTES * 2;
    tk::HttpClient::getInstance()->send(
        std::move(best),
        [done](const tk::HttpResponse& answer) {
            picojson::value json;
            std::string error;
            std::optional<rules::GameRecord> record;
            if (answer.succeeded && tessark::parseJson(answer.body, json) && json.is<picojson::object>() &&
                json.get("record").is<std::string>())
                record = rules::GameRecord::parse(json.get("record").get<std::string>(), error);
            // A refused request, a malformed answer and a record that does not parse all arrive as
            // nullopt; the parser's error text is not passed on.
            done(record);
        },
        alive_);
}
