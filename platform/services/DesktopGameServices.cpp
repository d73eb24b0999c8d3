// The desktop game services: requests to the server with the session token, their answers turned into
// listener notifications, and the sign-in and leaderboard overlays.
#include "platform/services/DesktopGameServices.h"

#include <picojson.h>
#include <pwd.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "common/JsonText.h"
#include "engine/Director.h"
#include "engine/network/HttpClient.h"
#include "engine/scene/Node.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/support/Base64.h"
#include "platform/overlays/LeaderboardOverlay.h"
#include "platform/overlays/SignInOverlay.h"
#include "platform/services/GameServicesSession.h"

namespace tk::platform {

namespace {

using namespace services_status;

// Turns game-service calls into HTTP requests and the answers into listener notices, with token_
// as the sign-in state: empty means signed out. Requests go through send, which adds the token and
// hands alive_ to the client. Answers about saved games and scores pass through refused, which
// drops the session on a 401; in the sign-in answer a 401 means a wrong password instead. Outcomes
// known without asking the server go through notifyLater, so the listener is not entered from
// inside the call that caused them. signIn_ and leaderboard_ are reset to null when their overlay
// closes.
constexpr int Z_SERVICES_OVERLAY = 25;  // above a video or share sheet, below alerts and the busy indicator
constexpr int kTopRows = 10;
constexpr std::size_t kMaxNameBytes = 32;

// A body that is no JSON becomes null, which member and the callers' type checks turn into empty
// results, so an HTML error page needs no handling of its own.
picojson::value parse(const std::string& text) {
    picojson::value value;
    tessark::parseJson(text, value);  // null when it is no JSON
    return value;
}

// A missing key, a value that is no string and a non-object all give "", so callers treat absent
// and empty alike. The object check comes first because picojson's get(key) requires an object.
std::string member(const picojson::value& object, const char* key) {
    if (!object.is<picojson::object>()) return {};
    const picojson::value& value = object.get(key);
    return value.is<std::string>() ? value.get<std::string>() : std::string{};
}

// A JSON number as a whole number within [low, high]; nothing for any other value (a cast of a number out of
// range would be undefined).
template <class Int>
std::optional<Int> wholeNumber(const picojson::value& value, Int low, Int high) {
    if (!value.is<double>()) return std::nullopt;
    // The fraction goes before the range check: 2.9 counts as 2, and 0.9 fails a low bound of 1.
    // The negated condition below also rejects NaN, for which both comparisons are false.
    const double number = std::trunc(value.get<double>());
    if (!(number >= double(low) && number <= double(high))) return std::nullopt;
    return static_cast<Int>(number);
}

// A leaderboard row of the server's answer; nothing for anything else.
std::optional<LeaderboardRow> rowOf(const picojson::value& entry) {
    if (!entry.is<picojson::object>()) return std::nullopt;
    constexpr int64_t kLargest = int64_t(1) << 53;  // whole numbers a JSON number holds exactly
    const std::optional<int64_t> rank = wholeNumber<int64_t>(entry.get("rank"), 1, kLargest);
    const std::optional<int64_t> score = wholeNumber<int64_t>(entry.get("score"), -kLargest, kLargest);
    if (!rank || !score) return std::nullopt;
    return LeaderboardRow{*rank, member(entry, "name"), *score};
}

// Entries without a valid rank and score are skipped and the rest keep the server's order. A body
// that is no array, such as an error object, gives an empty list.
std::vector<LeaderboardRow> rowsOf(const std::string& body) {
    std::vector<LeaderboardRow> rows;
    const picojson::value list = parse(body);
    if (!list.is<picojson::array>()) return rows;
    for (const picojson::value& entry : list.get<picojson::array>())
        if (std::optional<LeaderboardRow> row = rowOf(entry)) rows.push_back(*row);
    return rows;
}

// Prefers the server's own message, then the client's error text, then the number: a 503 with
// neither gives "status 503", so the result is never empty.
std::string errorOf(const HttpResponse& response) {
    const std::string said = member(parse(response.body), "error");
    return !said.empty()             ? said
           : !response.error.empty() ? response.error
                                     : "status " + std::to_string(response.status);
}

}  // namespace

// texts_ reads settings_.translate, not the moved-from parameter, so settings_ must stay declared
// before texts_ in the class.
DesktopGameServices::DesktopGameServices(DesktopGameServicesSettings settings)
    : settings_(std::move(settings)), texts_(settings_.translate) {
    // Restores an earlier run's session without asking the server; if the token has expired there,
    // a later request finds out through its 401.
    if (std::optional<GameServicesSession> session = readSession(settings_.sessionFile, serverName())) {
        token_ = session->token;
        name_ = session->name;
    }
}

DesktopGameServices::~DesktopGameServices() {
    // Work queued by later() checks a weak pointer to alive_, so from here on it does nothing. The
    // overlays must go too, because their callbacks capture this.
    alive_.reset();
    if (signIn_) signIn_->removeFromParent();
    if (leaderboard_) leaderboard_->removeFromParent();
}

std::string DesktopGameServices::playerNameFrom(const std::string& userName) {
    std::string name;
    // Unfit characters are dropped, not replaced: "my pc#1" becomes "mypc1". The loop variable is
    // unsigned because std::isalnum is undefined for negative values other than EOF.
    for (unsigned char c : userName)
        if ((std::isalnum(c) || c == '.' || c == '_' || c == '-') && name.size() < kMaxNameBytes)
            name += char(c);
    return name;
}

std::string DesktopGameServices::desktopUserName() {
    // The account entry lies in storage that later lookups may overwrite, so the name is copied
    // into the returned string at once.
    if (const passwd* account = ::getpwuid(::getuid()); account && account->pw_name) return account->pw_name;
    const char* user = std::getenv("USER");
    return user ? user : "";
}

const std::string& DesktopGameServices::serverName() const {
    return settings_.serverName.empty() ? settings_.serverUrl : settings_.serverName;
}

void DesktopGameServices::send(const std::string& method, const std::string& path, const std::string& body,
                               Answer answer) {
    HttpRequest request;
    request.url = settings_.serverUrl + path;
    request.method = method;
    request.body = body;
    request.headers = {"Content-Type: application/json"};
    if (!token_.empty()) request.headers.push_back("Authorization: Bearer " + token_);
    HttpClient::getInstance()->send(std::move(request), std::move(answer), alive_);
}

// Returns false without a session, and then `answer` never runs. Otherwise a 401 first drops the
// session and tells the listener, and the caller still receives that response.
bool DesktopGameServices::sendAsPlayer(const std::string& method, const std::string& path,
                                       const std::string& body,
                                       std::function<void(const HttpResponse&)> answer) {
    if (token_.empty()) return false;
    send(method, path, body, [this, answer = std::move(answer)](const HttpResponse& response) {
        refused(response);
        answer(response);
    });
    return true;
}

// The listener is looked up at the moment of delivery, so a notice is dropped when none is set by
// then.
void DesktopGameServices::notify(const std::function<void(GameServicesListener&)>& notice) {
    if (GameServicesListener* target = listener()) notice(*target);
}

void DesktopGameServices::later(std::function<void()> work) {
    // Weak on purpose: a shared copy inside the queued closure would keep the object alive past
    // the destructor, and the check would always pass.
    std::weak_ptr<int> alive = alive_;
    Director::getInstance()->getScheduler()->scheduleOnce(
        [alive, work = std::move(work)](float) {
            if (alive.lock()) work();
        },
        nullptr, 0, "gameServices.later." + std::to_string(nextLater_++));
}

void DesktopGameServices::notifyLater(std::function<void(GameServicesListener&)> notice) {
    later([this, notice = std::move(notice)] { notify(notice); });
}

// True means the lost session has already been dealt with and reported; the caller then only has
// to complete its own request.
bool DesktopGameServices::refused(const HttpResponse& response) {
    if (response.status != 401) return false;
    sessionRefused();
    return true;
}

void DesktopGameServices::sessionRefused() {
    // Cleared before the notice, so a listener that asks isSignedIn gets false. name_ stays, and
    // the next sign-in overlay suggests it.
    token_.clear();
    forgetSession(settings_.sessionFile);
    notify([](GameServicesListener& target) { target.onConnectionStatusChanged(kRefused); });
}

// --- sign-in ---

void DesktopGameServices::beginUserInitiatedSignIn() {
    if (signIn_) return;
    Node* parent = settings_.overlayParent ? settings_.overlayParent() : nullptr;
    // The status reported if the player closes the overlay. Failed attempts overwrite it, so
    // closing after a wrong password reports kWrongPassword, and closing without an attempt
    // reports kCancelled.
    signInFailure_ = kCancelled;
    const std::string suggested = name_.empty() ? playerNameFrom(settings_.suggestedName) : name_;
    signIn_ = SignInOverlay::create(
        suggested, settings_.askPassword, texts_,
        [this](const std::string& name, const std::string& password) { submitSignIn(name, password); },
        [this] { endSignIn(signInFailure_); });
    if (!parent || !signIn_) {
        // signIn_ must not point to an overlay that was never put on screen, or the check at the
        // top would ignore every later sign-in.
        signIn_ = nullptr;
        notifyLater([](GameServicesListener& target) { target.onConnectionStatusChanged(kCancelled); });
        return;
    }
    parent->addChild(signIn_, Z_SERVICES_OVERLAY);
}

void DesktopGameServices::submitSignIn(const std::string& name, const std::string& password) {
    const std::string body = picojson::value(picojson::object{{"name", picojson::value(name)},
                                                              {"password", picojson::value(password)}})
                                 .serialize();
    // send adds whatever token is set, so the old one is cleared to keep it out of the sign-in
    // request.
    token_.clear();
    send("POST", "/v1/players/sign-in", body, [this](const HttpResponse& response) {
        if (!signIn_) return;  // cancelled meanwhile
        const picojson::value answer = parse(response.body);
        const std::string token = member(answer, "token");
        if (response.succeeded && !token.empty()) {
            token_ = token;
            name_ = member(answer, "name");
            writeSession(settings_.sessionFile, {serverName(), name_, token_});
            endSignIn(kConnected);
            return;
        }
        // After a failure the overlay stays open for another try, and signInFailure_ remembers
        // what to report if it is closed instead. A successful status without a token falls to the
        // default case and counts as unreachable.
        switch (response.status) {
            case 401:
                signInFailure_ = kWrongPassword;
                signIn_->showError(texts_.wrongPassword());
                break;
            case 429:
                // The listener gets the same status as for a wrong password; only the text in the
                // overlay tells the two apart.
                signInFailure_ = kWrongPassword;
                signIn_->showError(texts_.tooManyAttempts());
                break;
            case 400:
                signInFailure_ = kRefused;
                signIn_->showError(texts_.checkEntry());
                break;
            default:
                signInFailure_ = kUnreachable;
                signIn_->showError(texts_.unreachable());
                break;
        }
    });
}

// Ends both a successful and an abandoned sign-in. Clearing signIn_ lets a new sign-in begin, and
// the notice waits for a later frame, after the overlay's callback has returned.
void DesktopGameServices::endSignIn(int status) {
    if (signIn_) signIn_->removeFromParent();
    signIn_ = nullptr;
    notifyLater([status](GameServicesListener& target) { target.onConnectionStatusChanged(status); });
}

void DesktopGameServices::signOut() {
    // Sent before token_ is cleared, because send takes the token from there. The answer is
    // ignored, so signing out locally works even when the server cannot be reached.
    if (!token_.empty()) send("POST", "/v1/players/sign-out", "", [](const HttpResponse&) {});
    token_.clear();
    forgetSession(settings_.sessionFile);
    notifyLater([](GameServicesListener& target) { target.onConnectionStatusChanged(kSignedOut); });
}

// --- saved game ---

void DesktopGameServices::loadAllGameData() {
    if (!isSignedIn()) {
        notifyLater([](GameServicesListener& target) { target.onLoadGameData(nullptr, "not signed in"); });
        return;
    }
    send("GET", "/v1/saved-game", "", [this](const HttpResponse& response) {
        // The listener has already heard of the lost session; this second notice completes the
        // load, with no game and no error text.
        if (refused(response))
            return notify([](GameServicesListener& target) { target.onLoadGameData(nullptr, ""); });
        const picojson::value answer = parse(response.body);
        const std::optional<std::vector<uint8_t>> data = Base64::decode(member(answer, "data"));
        const std::optional<int32_t> modified =
            answer.is<picojson::object>() ? wholeNumber<int32_t>(answer.get("modified"), 0, INT32_MAX)
                                          : std::nullopt;
        if (!response.succeeded || !data || !modified) {
            // A 404 is reported as having no game, with an empty error. A 200 whose `modified` is
            // missing also ends here and, with no other error text, reads "status 200".
            const std::string error = response.status == 404 ? "" : errorOf(response);
            return notify([error](GameServicesListener& target) { target.onLoadGameData(nullptr, error); });
        }
        const SavedGame game{member(answer, "name"), *data, *modified};
        // The listener receives a pointer to a local object, valid only during the call; it must
        // copy what it wants to keep.
        notify([&game](GameServicesListener& target) { target.onLoadGameData(&game, ""); });
    });
}

void DesktopGameServices::saveGameData(const std::string& name, const uint8_t* data, std::size_t length) {
    if (!isSignedIn()) {
        notifyLater([](GameServicesListener& target) { target.onSaveGameData(false, "not signed in"); });
        return;
    }
    // The bytes are encoded before this method returns, so `data` need not outlive the call.
    // Base64 lets arbitrary bytes travel in a JSON string.
    const std::string body =
        picojson::value(picojson::object{{"name", picojson::value(name)},
                                         {"data", picojson::value(Base64::encode(data, length))}})
            .serialize();
    send("POST", "/v1/saved-game", body, [this](const HttpResponse& response) {
        if (refused(response))
            return notify(
                [](GameServicesListener& target) { target.onSaveGameData(false, "sign in first"); });
        const std::string error = response.succeeded ? "" : errorOf(response);
        notify([&response, error](GameServicesListener& target) {
            target.onSaveGameData(response.succeeded, error);
        });
    });
}

// --- leaderboard ---

void DesktopGameServices::submitScore(const std::string& leaderboard, long long score,
                                      const std::string& record) {
    // Dropped without a notice to the listener, as no score result is reported in any case.
    if (!isSignedIn() || score < 0) return;
    ++pendingSubmits_;
    // picojson is given the score as a double, which holds whole numbers exactly up to 2^53.
    picojson::object fields{{"score", picojson::value(double(score))}};
    if (!record.empty()) fields["record"] = picojson::value(record);
    const std::string body = picojson::value(fields).serialize();
    send("POST", "/v1/leaderboards/" + leaderboard + "/scores", body, [this](const HttpResponse& response) {
        // Taken off for failed answers too, or a waiting leaderboard would never open. With two
        // scores under way, the first answer leaves 1 and the list waits; the second leaves 0 and
        // opens it.
        --pendingSubmits_;
        if (refused(response)) return;
        if (pendingSubmits_ == 0 && !leaderboardAfterSubmits_.empty()) {
            openLeaderboard(leaderboardAfterSubmits_);
            // Cleared only after the call, which receives this very string by reference and builds
            // its paths from it before returning.
            leaderboardAfterSubmits_.clear();
        }
    });
}

// timeScope and collection are not sent to the server; they are handed back to the listener with
// the unparsed body. Without a session or on failure no scores are delivered.
void DesktopGameServices::requestPlayerCenteredScores(const std::string& leaderboard, int timeScope,
                                                      int collection, int maxResults) {
    if (!isSignedIn()) return;
    send("GET", "/v1/leaderboards/" + leaderboard + "/around-me?limit=" + std::to_string(maxResults), "",
         [this, leaderboard, timeScope, collection](const HttpResponse& response) {
             if (refused(response) || !response.succeeded) return;
             notify([&](GameServicesListener& target) {
                 target.onPlayerCenteredScores(leaderboard, timeScope, collection, response.body);
             });
         });
}

void DesktopGameServices::showLeaderboard(const std::string& leaderboard) {
    // A score submitted just before is shown in the list.
    if (pendingSubmits_ > 0) {
        // Only one request waits: asking for another leaderboard meanwhile replaces the first. The
        // answer to the last pending score opens it.
        leaderboardAfterSubmits_ = leaderboard;
        return;
    }
    openLeaderboard(leaderboard);
}

void DesktopGameServices::openLeaderboard(const std::string& leaderboard) {
    // Copied into the callbacks below, since it runs after this method has returned. It closes an
    // earlier overlay first and asks for the parent only when showing, as the scene may have
    // changed while the request ran.
    auto show = [this](const std::vector<LeaderboardRow>& top, const std::optional<LeaderboardRow>& own,
                       const std::string& message) {
        closeLeaderboard();
        Node* parent = settings_.overlayParent ? settings_.overlayParent() : nullptr;
        leaderboard_ = LeaderboardOverlay::create(top, own, message, texts_, [this] { closeLeaderboard(); });
        if (parent && leaderboard_) {
            parent->addChild(leaderboard_, Z_SERVICES_OVERLAY);
        } else {
            leaderboard_ = nullptr;
        }
    };
    if (!isSignedIn()) {
        later([this, show] { show({}, std::nullopt, texts_.notSignedIn()); });
        return;
    }
    const std::string base = "/v1/leaderboards/" + leaderboard;
    send("GET", base + "/top?limit=" + std::to_string(kTopRows), "",
         [this, base, show](const HttpResponse& top) {
             if (refused(top)) return show({}, std::nullopt, texts_.notSignedIn());
             if (!top.succeeded) return show({}, std::nullopt, texts_.unreachable());
             send("GET", base + "/around-me?limit=1", "",
                  [rows = rowsOf(top.body), show](const HttpResponse& mine) {
                      const std::vector<LeaderboardRow> own = rowsOf(mine.body);
                      show(rows, own.empty() ? std::nullopt : std::optional<LeaderboardRow>(own.front()), "");
                  });
         });
}

// Does nothing when no overlay is open, so show can call it each time; it is also the overlay's
// own close callback.
void DesktopGameServices::closeLeaderboard() {
    if (leaderboard_) leaderboard_->removeFromParent();
    leaderboard_ = nullptr;
}

}  // namespace tk::platform
