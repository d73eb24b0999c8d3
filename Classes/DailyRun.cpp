// The daily try's store switch, its progress file, its mark on the play screen and its result window.
#include "DailyRun.h"

#include <picojson.h>

#include <filesystem>

#include "AudioManager.h"
#include "DailyBoardWindow.h"
#include "DataManager.h"
#include "Game.h"
#include "Modal.h"
#include "ScreenFlow.h"
#include "TranslateManager.h"
#include "Utils.h"
#include "common/JsonText.h"
#include "engine/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Label.h"
#include "engine/support/FileUtils.h"
#include "engine/support/Random.h"
#include "engine/support/WallClock.h"

using namespace tk;

namespace {

// The day, the deal and the tries, with room for a kept record (its line breaks escaped).
constexpr std::size_t MAX_PROGRESS_BYTES = 4096 + 2 * rules::GameRecord::MAX_BYTES;
// Past every mission: the day's store counts none and shows no mission panel.
constexpr int ALL_MISSIONS = DataManager::MISSION_COUNT;
constexpr float BANNER_LIFT = 440;
constexpr Size RESULT_SIZE{768, 600};
constexpr std::size_t MAX_DAY_BYTES = 16;

bool active = false;

// The client of the submissions, alive for the program: an answer may come after the play screen has gone.
DailyBoardClient& submitter() {
    static DailyBoardClient client;
    return client;
}

std::string outcomeText(const DailySubmission& outcome) {
    TranslateManager* texts = TranslateManager::getInstance();
    using Outcome = DailySubmission::Outcome;
    switch (outcome.outcome) {
        case Outcome::Counted: {
            std::string text = texts->getString("daily_counted");
            Utils::strReplace(text, "%s", std::to_string(outcome.rank));
            return text;
        }
        case Outcome::AlreadyCounted:
            return texts->getString("daily_already");
        case Outcome::Refused:
            return texts->getString("daily_refused");
        case Outcome::Closed:
            return texts->getString("daily_closed");
        case Outcome::NotSignedIn:
            return texts->getString("daily_sign_in");
        case Outcome::Unreachable:
            break;
    }
    return texts->getString("daily_unreachable");
}

// Counted, refused or closed: the server has answered for good, so the try is not sent again.
bool settles(const DailySubmission& outcome) {
    using Outcome = DailySubmission::Outcome;
    return outcome.outcome != Outcome::NotSignedIn && outcome.outcome != Outcome::Unreachable;
}

std::string progressPath() { return FileUtils::getInstance()->getWritablePath() + DailyRun::PROGRESS_FILE; }
std::string storePath() { return FileUtils::getInstance()->getWritablePath() + DailyRun::STORE_FILE; }

// The progress file's contents; a fresh progress for a missing, damaged or foreign file.
DailyRunProgress readProgress() {
    DailyRunProgress progress;
    std::error_code unreadable;
    if (std::filesystem::file_size(progressPath(), unreadable) > MAX_PROGRESS_BYTES || unreadable)
        return progress;
    const std::string text = FileUtils::getInstance()->getStringFromFile(progressPath());
    picojson::value json;
    if (text.empty() || text.size() > MAX_PROGRESS_BYTES || !tessark::parseJson(text, json) ||
        !json.is<picojson::object>())
        return progress;
    const picojson::object& object = json.get<picojson::object>();
    auto number = [&object](const char* key, double fallback) {
        const auto found = object.find(key);
        return found != object.end() && found->second.is<double>() ? found->second.get<double>() : fallback;
    };
    const auto day = object.find("day");
    const auto team = object.find("team");
    if (day == object.end() || !day->second.is<std::string>() || team == object.end() ||
        !team->second.is<picojson::array>())
        return progress;
    for (const picojson::value& member : team->second.get<picojson::array>()) {
        if (!member.is<picojson::array>() || member.get<picojson::array>().size() != 2)
            return DailyRunProgress{};
        const picojson::array& pair = member.get<picojson::array>();
        if (!pair[0].is<double>() || !pair[1].is<double>()) return DailyRunProgress{};
        const int unit = int(pair[0].get<double>()), level = int(pair[1].get<double>());
        if (unit < 0 || unit >= DataManager::UNIT_COUNT || level < 1 || level > 100)
            return DailyRunProgress{};
        progress.team.push_back({unit, level});
    }
    const double seed = number("seed", -1), tries = number("tries", -1);
    if (seed < 0 || seed > 4294967295.0 || tries < 0 || tries > 1e6) return DailyRunProgress{};
    progress.day = day->second.get<std::string>();
    progress.seed = uint32_t(seed);
    progress.tries = int(tries);
    progress.finished = number("finished", 1) != 0;
    progress.endsAt = int64_t(number("endsAt", 0));
    // A kept try that cannot be read is left out; the rest of the progress stands.
    const auto kept = object.find("kept");
    if (kept != object.end() && kept->second.is<picojson::object>()) {
        const picojson::value& keptDay = kept->second.get("day");
        const picojson::value& keptRecord = kept->second.get("record");
        if (keptDay.is<std::string>() && keptDay.get<std::string>().size() <= MAX_DAY_BYTES &&
            keptRecord.is<std::string>() &&
            keptRecord.get<std::string>().size() <= rules::GameRecord::MAX_BYTES) {
            progress.keptDay = keptDay.get<std::string>();
            progress.keptRecord = keptRecord.get<std::string>();
        }
    }
    return progress;
}

bool writeProgress(const DailyRunProgress& progress) {
    picojson::array team;
    for (const DailyBoardMember& member : progress.team)
        team.emplace_back(
            picojson::array{picojson::value(double(member.unit)), picojson::value(double(member.level))});
    picojson::object json{{"day", picojson::value(progress.day)},
                          {"seed", picojson::value(double(progress.seed))},
                          {"team", picojson::value(team)},
                          {"tries", picojson::value(double(progress.tries))},
                          {"finished", picojson::value(progress.finished ? 1.0 : 0.0)},
                          {"endsAt", picojson::value(double(progress.endsAt))}};
    if (!progress.keptRecord.empty())
        json["kept"] = picojson::value(picojson::object{{"day", picojson::value(progress.keptDay)},
                                                        {"record", picojson::value(progress.keptRecord)}});
    return FileUtils::getInstance()->writeStringToFile(picojson::value(json).serialize(), progressPath());
}

// Forgets the kept try of `day` (not one kept later).
void dropKeptTry(const std::string& day) {
    DailyRunProgress progress = readProgress();
    if (progress.keptRecord.empty() || progress.keptDay != day) return;
    progress.keptDay.clear();
    progress.keptRecord.clear();
    writeProgress(progress);
}

// Sends a counted try's record of `day`; `shown` gets the outcome's text. A kept try is dropped once the
// server has answered for good, and says it stays kept otherwise.
void submitTry(const std::string& day, const std::string& record, bool kept,
               const DailyRun::ShowOutcome& shown) {
    submitter().submit(day, record, [day, kept, shown](const DailySubmission& outcome) {
        const bool settled = settles(outcome);
        if (kept && settled) dropKeptTry(day);
        std::string text = outcomeText(outcome);
        if (kept && !settled) text += "\n" + TranslateManager::getInstance()->getString("daily_kept");
        shown(text, outcome.outcome == DailySubmission::Outcome::Counted);
    });
}

}  // namespace

bool DailyRun::isActive() { return active; }

DailyRunProgress DailyRun::progressOf(const std::string& day) {
    DailyRunProgress progress = readProgress();
    if (progress.day != day) progress = DailyRunProgress{};
    return progress;
}

bool DailyRun::isCountedTry() { return active && readProgress().tries == 1; }

std::string DailyRun::nextBoardText() {
    std::string text = TranslateManager::getInstance()->getString("daily_next");
    Utils::strReplace(
        text, "%s",
        DailyBoardWindow::countdownText(std::max<int64_t>(0, readProgress().endsAt - WallClock::now())));
    return text;
}

void DailyRun::begin(const DailyBoardState& state) {
    DataManager::getInstance()->save();
    end();
    DataManager::destroyInstance();
    DailyRunProgress progress = readProgress();
    const bool newDay = progress.day != state.day;
    if (newDay) {
        // A try kept from an earlier day stays until the board's window has said it closed.
        DailyRunProgress fresh{state.day, state.seed, state.team,       0,
                               true,      0,          progress.keptDay, progress.keptRecord};
        progress = std::move(fresh);
    }
    progress.endsAt = WallClock::now() + state.secondsLeft;
    active = true;
    // A daily try keeps its own store, so the player's game stays as it was.
    DataManager::setStoreFile(STORE_FILE);
    if (progress.finished || DataManager::getInstance()->getBoard().empty()) startTry(progress);
    writeProgress(progress);
    ScreenFlow::showDailyTry();
}

void DailyRun::beginAgain() {
    if (!active) return;
    DailyRunProgress progress = readProgress();
    startTry(progress);
    writeProgress(progress);
    ScreenFlow::showDailyTry();
}

void DailyRun::startTry(DailyRunProgress& progress) {
    // Every try starts from a fresh store (no kill history, no record of an earlier try), so that every try
    // of the day deals the same first board.
    DataManager::destroyInstance();
    FileUtils::getInstance()->removeFile(storePath());
    DataManager* data = DataManager::getInstance();
    data->setTutorialState(23);
    for (int unit = 0; unit < DataManager::UNIT_COUNT; ++unit) data->setUnitLv(unit, 0);
    for (int slot = 0; slot < DataManager::SLOT_COUNT; ++slot) data->removeUnit(slot);
    for (const DailyBoardMember& member : progress.team) {
        data->setUnitLv(member.unit, member.level);
        data->addUnit(member.unit);
    }
    data->setDiamond(0);
    data->setMissionProgress(ALL_MISSIONS);
    data->setMissionReceived(ALL_MISSIONS);
    data->setDisplayedResult(false);
    data->clearBoard();
    // Every player's try deals from the day's seed.
    Random::seedShared(progress.seed);
    data->initBoard();
    data->setContinueNum(Game::MAX_CONTINUES);
    data->save();
    progress.tries += 1;
    progress.finished = false;
}

void DailyRun::end() {
    if (!active) return;
    DataManager::getInstance()->save();
    DataManager::destroyInstance();
    // The shared source went on from the day's seed, which everyone knows: the player's next game must not
    // be dealt from it.
    Random::seedShared(std::nullopt);
    active = false;
    DataManager::setStoreFile(DataManager::DEFAULT_STORE_FILE);
}

void DailyRun::decorate(Game* game) {
    if (!active) return;
    const std::string text = TranslateManager::getInstance()->getString("daily_board") + "\n" +
                             TranslateManager::getInstance()->getString(
                                 isCountedTry() ? "daily_counted_try" : "daily_practice_try");
    Label* banner = TranslateManager::getInstance()->getLabel(text, 20);
    if (!banner) return;
    banner->setAlignment(TextHAlignment::CENTER);
    banner->setName(BANNER_NAME);
    banner->setPosition(game->getCentre() + Vec2(0, BANNER_LIFT));
    // Not at the mission panel's tags, which every turn clears.
    game->addChild(banner, Game::TAG_MISSION_PANEL);
}

void DailyRun::sendTry(Label* status) {
    DataManager* data = DataManager::getInstance();
    if (!data->isRecording()) {
        status->setString(TranslateManager::getInstance()->getString("daily_not_recorded"));
        return;
    }
    // The record as the game ended; the daily try stays out of the player's own kept records.
    rules::GameRecord record = data->getGameRecord();
    record.finalScore = data->getScore();
    record.finalMoves = data->getMoveNum();
    // Kept before it is sent: a failed submission (offline, signed out, a server down) is sent again later.
    DailyRunProgress progress = readProgress();
    progress.keptDay = progress.day;
    progress.keptRecord = record.write();
    const bool kept = writeProgress(progress);
    const RefPtr<Label> shown(status);
    submitTry(progress.day, progress.keptRecord, kept,
              [shown](const std::string& text, bool) { shown->setString(text); });
}

std::string DailyRun::keptTryDay(const std::string& openDay) {
    const DailyRunProgress progress = readProgress();
    return !progress.keptRecord.empty() && progress.keptDay <= openDay ? progress.keptDay : "";
}

void DailyRun::sendKeptTry(const std::string& openDay, const ShowOutcome& shown) {
    const DailyRunProgress progress = readProgress();
    if (progress.keptRecord.empty() || progress.keptDay > openDay) return;
    if (progress.keptDay < openDay) {
        // Its day closed before the server could be told: it can no longer count.
        dropKeptTry(progress.keptDay);
        DailySubmission closed;
        closed.outcome = DailySubmission::Outcome::Closed;
        return shown(outcomeText(closed), false);
    }
    submitTry(progress.keptDay, progress.keptRecord, true, shown);
}

void DailyRun::showResult(Game* game) {
    if (!active || game->getChildByName(Game::RESULT_WINDOW_NAME)) return;
    AudioManager::getInstance()->playSE("se/result2.mp3");
    DataManager* data = DataManager::getInstance();
    TranslateManager* texts = TranslateManager::getInstance();
    const bool counted = isCountedTry();
    Modal* window = Modal::create();
    if (!window) return;
    window->setName(Game::RESULT_WINDOW_NAME);
    game->addChild(window, Game::TAG_WINDOW, Game::TAG_WINDOW);
    window->setTapClose(false);
    window->createWindow(RESULT_SIZE, false);
    window->setTitle(texts->getString("daily_board"));
    const Vec2 centre = game->getCentre();
    auto text = [window](Label* label, const Vec2& position, float width) {
        if (!label) return;
        if (width > 0) {
            label->setWidth(width);
            label->setAlignment(TextHAlignment::CENTER);
        }
        label->setPosition(position);
        window->getChildLayer()->addChild(label);
    };
    text(texts->getTLabel(counted ? "daily_counted_try" : "daily_practice_try", 26), centre + Vec2(0, 230),
         0);
    text(texts->getLabel(Utils::formatNumber(data->getScore()), 48), centre + Vec2(0, 170), 0);
    Label* status = texts->getTLabel(counted ? "daily_sending" : "daily_practice_not_counted", 22);
    text(status, centre + Vec2(0, 85), RESULT_SIZE.width - 120);
    if (counted && status) sendTry(status);
    text(texts->getLabel(nextBoardText(), 24), centre + Vec2(0, 5), 0);
    window->addWideButton(texts->getTLabel("daily_again", 26), centre - Vec2(0, 70), "", [] {
        AudioManager::getInstance()->playSE("se/click.mp3");
        beginAgain();
    });
    // A gap of 8 points under the wide button above (84 tall), as in the game's own result window.
    window->addWideButton(texts->getTLabel("daily_back", 26), centre - Vec2(0, 162), "", [] {
        AudioManager::getInstance()->playSE("se/click.mp3");
        end();
        ScreenFlow::showPlay();
    });

    DailyRunProgress progress = readProgress();
    progress.finished = true;
    writeProgress(progress);
    data->setDisplayedResult(true);
    data->save();
}
