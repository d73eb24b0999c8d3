// The game played in its real window by a game controller alone: SDL's virtual joystick, plugged in once
// the window is up, is the only input (no mouse, no keyboard). The tour plays moves with the D-pad and the
// right stick, casts a skill, buys a continue, gives up to the result, goes on to the unit screen for a gacha
// draw, back to the board and into the shop for the daily bonus, opens the keys overlay with Back (and saves
// a picture of it), and goes by Start and the settings menu to the cloud-save screen's sign-in window, where
// it waits for a password pasted from outside (bench/padtour.sh pastes one with xdotool) and signs in with A.
// It prints each stage as it passes and ends with status 0 when all have. Needs a display (DISPLAY, e.g.
// Xvfb); run by hand, not by ctest.
//
// With --tutorial a first-time player plays the tutorial instead, to the play screen.
//
//   tessark_padtour [--language en|ja|ko|zh-tw] [--tutorial] [DATA DIR (a fresh one)]
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "AnimationSpeedSetting.h"
#include "AppDelegate.h"
#include "BoardCursor.h"
#include "CloudSave.h"
#include "DataManager.h"
#include "EmbeddedServer.h"
#include "Game.h"
#include "Header.h"
#include "KeysOverlay.h"
#include "Modal.h"
#include "ServerAddress.h"
#include "Setting.h"
#include "Shop.h"
#include "TranslateManager.h"
#include "Tutorial.h"
#include "Unit.h"
#include "common/CommandLine.h"
#include "engine/Director.h"
#include "engine/network/HttpClient.h"
#include "engine/render/Label.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Menu.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/sdl/WindowLoop.h"
#include "engine/support/FileUtils.h"
#include "engine/support/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusRing.h"
#include "platform/DesktopHost.h"
#include "platform/GameServicesPlugin.h"
#include "platform/HostMethods.h"
#include "platform/overlays/DesktopOverlays.h"
#include "platform/overlays/TextField.h"
#include "platform/services/DesktopGameServices.h"
#include "support/PadSteps.h"
#include "tessark_config.h"

using namespace tk;

namespace {

constexpr const char* kUsage =
    "usage: tessark_padtour [--language en|ja|ko|zh-tw (en)] [--tutorial] [DATA_DIR (a fresh one)]\n"
    "Plays the game in its real window by SDL's virtual game controller alone and prints each stage as it\n"
    "passes; at the sign-in window it waits for a pasted password (bench/padtour.sh pastes one). With\n"
    "--tutorial a first-time player plays the tutorial instead. Needs a display (DISPLAY, e.g. Xvfb).\n";

constexpr float kTick = 0.05f;        // the tour looks and acts twenty times a second
constexpr float kStageLimit = 60.0f;  // seconds a stage may take
constexpr float kGameLimit = 900.0f;  // and one that plays a board until no move is left

Node* runningScene() { return Director::getInstance()->getRunningScene(); }

tk::FocusRing* activeRing(Node* root) {
    if (auto* ring = dynamic_cast<FocusRing*>(root); ring && ring->isActive()) return ring;
    for (Node* child : root->getChildren())
        if (FocusRing* ring = activeRing(child)) return ring;
    return nullptr;
}

bool showsText(const Node* node, const std::string& text) {
    if (const auto* label = dynamic_cast<const Label*>(node); label && label->getString() == text)
        return true;
    for (const Node* child : node->getChildren())
        if (showsText(child, text)) return true;
    return false;
}

Modal* windowNamed(Node* scene, const std::string& name) {
    for (Node* child : scene->getChildren())
        if (auto* modal = dynamic_cast<Modal*>(child); modal && modal->getName() == name) return modal;
    return nullptr;
}

// The controller and the stages of the tour; one look (and at most one press or release) per tick.
class Tour {
  public:
    using Stage = std::function<bool()>;  // true once done

    void add(const std::string& name, Stage stage, float limit = kStageLimit) {
        stages_.push_back({name, std::move(stage), limit});
    }
    bool failed() const { return failed_; }

    void tick() {
        if (!joystick_) {
            plug();
            return;
        }
        if (releasing_ != SDL_CONTROLLER_BUTTON_INVALID) {
            SDL_JoystickSetVirtualButton(joystick_, releasing_, 0);
            releasing_ = SDL_CONTROLLER_BUTTON_INVALID;
            return;
        }
        if (aiming_) {
            SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_RIGHTX, 0);
            SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_RIGHTY, 0);
            aiming_ = false;
            return;
        }
        if (stages_.empty()) {
            std::printf("tour complete\n");
            requestWindowLoopQuit();
            return;
        }
        spent_ += kTick;
        if (spent_ > stages_.front().limit) {
            std::printf("FAILED: %s (not done in %.0f s)\n", stages_.front().name.c_str(),
                        stages_.front().limit);
            describeScreen();
            failed_ = true;
            stages_.clear();
            captureScreen(
                [](bool, const std::string& path) {
                    std::printf("the screen: %s\n", path.c_str());
                    requestWindowLoopQuit();
                },
                "padtour-failed.png");
            return;
        }
        if (stages_.front().done()) {
            std::printf("passed: %s (%.1f s)\n", stages_.front().name.c_str(), spent_);
            std::fflush(stdout);
            stages_.pop_front();
            spent_ = 0;
        }
    }

    void press(SDL_GameControllerButton button) {
        SDL_JoystickSetVirtualButton(joystick_, button, 1);
        releasing_ = button;
    }
    // The right stick pushed toward (x, y), y up; let go at the next tick.
    void aim(float x, float y) {
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_RIGHTX, Sint16(x * 32000));
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_RIGHTY, Sint16(-y * 32000));
        aiming_ = true;
    }

  private:
    // What stood on the screen when a stage did not get done.
    static void describeScreen() {
        Node* scene = runningScene();
        if (!scene) return;
        std::printf("  scene %s\n", scene->getName().c_str());
        for (Node* child : scene->getChildren())
            if (dynamic_cast<Modal*>(child)) std::printf("  window %s\n", child->getName().c_str());
        FocusRing* ring = activeRing(scene);
        if (!ring) return;
        std::printf("  ring of %s, focus %s\n", ring->getParent()->getName().c_str(),
                    ring->getFocused() ? "on an item" : "on none");
        for (Node* item : ring->focusables()) {  // what each item shows
            std::string texts;
            collectTexts(item, texts);
            std::printf("  item %s%s\n", texts.c_str(), item == ring->getFocused() ? "  <- focused" : "");
        }
    }
    static void collectTexts(const Node* node, std::string& out) {
        if (const auto* label = dynamic_cast<const Label*>(node)) out += "[" + label->getString() + "]";
        for (const Node* child : node->getChildren()) collectTexts(child, out);
    }

    void plug() {
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        joystick_ = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
        std::printf("virtual controller %s\n", joystick_ ? "plugged in" : SDL_GetError());
    }

    struct Planned {
        std::string name;
        Stage done;
        float limit;
    };
    std::deque<Planned> stages_;
    SDL_Joystick* joystick_ = nullptr;
    SDL_GameControllerButton releasing_ = SDL_CONTROLLER_BUTTON_INVALID;
    bool aiming_ = false;
    bool failed_ = false;
    float spent_ = 0;
};

Game* playScene() {
    Node* scene = runningScene();
    return scene && !dynamic_cast<Tutorial*>(scene) ? dynamic_cast<Game*>(scene) : nullptr;
}
bool boardQuiet(Game* game) {
    return game && !game->getChildByTag(Game::TAG_LOCK) && !Modal::openOn(game).any;
}

// A stage that presses `button` until the active ring's focus is on an item `wanted` takes, then A. As a
// player would, it tries the other directions in turn when one does not lead there.
Tour::Stage focusAndPress(Tour& tour, SDL_GameControllerButton button, std::function<bool(Node*)> wanted) {
    return [&tour, button, wanted, pressedA = false, presses = 0]() mutable {
        if (pressedA) return true;
        Node* scene = runningScene();
        FocusRing* ring = scene ? activeRing(scene) : nullptr;
        if (ring && ring->getFocused() && wanted(ring->getFocused())) {
            tour.press(SDL_CONTROLLER_BUTTON_A);
            pressedA = true;
            return false;
        }
        static const SDL_GameControllerButton dpad[] = {
            SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_UP,
            SDL_CONTROLLER_BUTTON_DPAD_LEFT};
        const bool onDpad = std::find(std::begin(dpad), std::end(dpad), button) != std::end(dpad);
        const int turn = presses++ / 8;
        const auto at = std::find(std::begin(dpad), std::end(dpad), button) - std::begin(dpad);
        tour.press(onDpad ? dpad[(at + turn) % 4] : button);
        return false;
    };
}

Tour::Stage waitFor(const std::function<bool()>& condition) { return condition; }

// A move from `from` to its neighbour `to` a tick at a time: the D-pad while the cursor, at `at`, is not on
// `from`, then the right stick.
void moveToward(Tour& tour, int at, int from, int to, int n) {
    if (at != from)
        tour.press(dpadStepToward(at, from, n));
    else if (const auto push = stickPushToward(from, to, n))
        tour.aim(push->x, push->y);
}

// Plays the board's first legal move with the D-pad and the right stick, until `enough` holds.
Tour::Stage playMoves(Tour& tour, std::function<bool()> enough) {
    return [&tour, enough]() {
        if (enough()) return true;
        Game* game = playScene();
        if (!boardQuiet(game)) return false;
        auto* cursor = dynamic_cast<BoardCursor*>(game->getChildByTag(Game::TAG_BOARD_CURSOR));
        DataManager* data = DataManager::getInstance();
        const int n = data->getGrid();
        int from = -1, to = -1;
        for (int cell : data->getBlinkCardGrids())
            for (int target : data->getMoveGrids(cell))
                if (from < 0 && data->isMovingGrid(cell, target)) from = cell, to = target;
        if (!cursor || from < 0) return false;
        moveToward(tour, cursor->getCell(), from, to, n);
        return false;
    };
}

// The sign-in window's password field, null while it is not up.
platform::TextField* passwordField(Node* root) {
    if (!root) return nullptr;
    std::vector<platform::TextField*> fields;
    std::function<void(Node*)> walk = [&](Node* node) {
        if (auto* field = dynamic_cast<platform::TextField*>(node)) fields.push_back(field);
        for (Node* child : node->getChildren()) walk(child);
    };
    walk(root);
    return fields.size() == 2 ? fields[1] : nullptr;  // the name, then the password
}

bool isCaptioned(Node* item, const std::string& key) {
    return showsText(item, TranslateManager::getInstance()->getString(key));
}

// The tutorial's scripted swipes (the one each gesture step's finger shows): tutorial state -> from, to.
const std::map<int, std::pair<int, int>> kTutorialSwipes{{5, {4, 1}},  {7, {1, 0}},  {9, {2, 1}},
                                                         {10, {1, 0}}, {13, {0, 1}}, {15, {1, 2}},
                                                         {17, {5, 4}}, {18, {1, 4}}};

// The tutorial from the gift to the play screen: A on the gift, the D-pad and A on each window's button, the
// D-pad and the right stick for each swipe the finger shows, the shoulders and A for the skill.
void planTutorial(Tour& tour) {
    tour.add("the tutorial's gift", [&tour, pressed = false]() mutable {
        auto* tutorial = dynamic_cast<Tutorial*>(runningScene());
        if (tutorial && DataManager::getInstance()->getTutorialState() > 0) return true;
        if (tutorial && !pressed) tour.press(SDL_CONTROLLER_BUTTON_A);
        pressed = tutorial != nullptr;
        return false;
    });
    tour.add(
        "the tutorial played through",
        [&tour]() {
            auto* tutorial = dynamic_cast<Tutorial*>(runningScene());
            if (!tutorial) return playScene() != nullptr;
            const int state = DataManager::getInstance()->getTutorialState();
            Node* window = tutorial->getChildByTag(Game::TAG_WINDOW);
            if (tutorial->getChildByTag(Game::TAG_LOCK)) return false;
            FocusRing* ring = activeRing(tutorial);
            if (window) {
                // The window's button once it has popped in.
                if (!ring || ring->getParent() != window ||
                    static_cast<Modal*>(window)->getChildLayer()->getNumberOfRunningActions() > 0)
                    return false;
                if (ring->getFocused() && dynamic_cast<ui::Button*>(ring->getFocused())) {
                    tour.press(SDL_CONTROLLER_BUTTON_A);
                } else {
                    tour.press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
                }
                return false;
            }
            if (state == 21) {  // the skill: the shoulders to the star on the unit's picture, then A
                Node* picture = tutorial->getChildByTag(Game::TAG_UNIT_PICTURE);
                Node* focused = ring ? ring->getFocused() : nullptr;
                const bool onStar = focused && picture && focused->getParent() &&
                                    focused->getParent()->getParent() == picture;
                tour.press(onStar ? SDL_CONTROLLER_BUTTON_A : SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
                return false;
            }
            const auto scripted = kTutorialSwipes.find(state);
            if (scripted == kTutorialSwipes.end() || !tutorial->getChildByTag(Tutorial::TAG_FINGER))
                return false;
            auto* cursor = dynamic_cast<BoardCursor*>(tutorial->getChildByTag(Game::TAG_BOARD_CURSOR));
            if (!cursor) return false;
            const auto [from, to] = scripted->second;
            moveToward(tour, cursor->getCell(), from, to, DataManager::getInstance()->getGrid());
            return false;
        },
        kGameLimit);
}

void planTour(Tour& tour) {
    // The board quiet for a second: what a new screen opens by itself has come and gone.
    tour.add("the play screen", [quiet = 0]() mutable {
        quiet = boardQuiet(playScene()) ? quiet + 1 : 0;
        return quiet * kTick >= 1.0f;
    });
    tour.add("a skill: to the unit's star",
             focusAndPress(tour, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, [](Node* item) {
                 Game* game = playScene();
                 Node* picture = game ? game->getChildByTag(Game::TAG_UNIT_PICTURE) : nullptr;
                 return picture && item->getParent() && item->getParent()->getParent() == picture;
             }));
    tour.add("a skill: its window's use button",
             focusAndPress(tour, SDL_CONTROLLER_BUTTON_DPAD_DOWN, [](Node* item) {
                 Game* game = playScene();
                 Node* window = game ? game->getChildByTag(Game::TAG_WINDOW) : nullptr;
                 return window && dynamic_cast<ui::Button*>(item) && window->getName() != "continueWindow" &&
                        window->getName() != "resultWindow";
             }));
    tour.add("the skill cast", waitFor([] { return DataManager::getInstance()->getUseSkillNum() >= 1; }));
    tour.add("a move", playMoves(tour, [] { return DataManager::getInstance()->getMoveNum() >= 2; }));
    tour.add("out of moves",
             playMoves(tour, [] { return playScene() && windowNamed(playScene(), "continueWindow"); }),
             kGameLimit);
    tour.add("a continue for diamonds", focusAndPress(tour, SDL_CONTROLLER_BUTTON_DPAD_DOWN, [](Node* item) {
                 return isCaptioned(item, "remove_red_diamond") || dynamic_cast<ui::Button*>(item) != nullptr;
             }));
    tour.add("the continue taken", waitFor([] { return DataManager::getInstance()->getContinueNum() == 1; }));
    tour.add("out of moves again",
             playMoves(tour, [] { return playScene() && windowNamed(playScene(), "continueWindow"); }),
             kGameLimit);
    tour.add("give up", focusAndPress(tour, SDL_CONTROLLER_BUTTON_DPAD_UP,
                                      [](Node* item) { return isCaptioned(item, "give_up"); }));
    tour.add("the result", waitFor([] {
                 return DataManager::getInstance()->isDisplayedResult() && playScene() &&
                        windowNamed(playScene(), "resultWindow");
             }));
    tour.add("on to the unit screen", focusAndPress(tour, SDL_CONTROLLER_BUTTON_DPAD_DOWN, [](Node* item) {
                 return isCaptioned(item, "unitscene");
             }));
    tour.add("the unit screen", waitFor([] { return dynamic_cast<Unit*>(runningScene()) != nullptr; }));
    tour.add("a gacha: to the box", focusAndPress(tour, SDL_CONTROLLER_BUTTON_DPAD_DOWN, [](Node* item) {
                 Node* menu = item->getParent();
                 return dynamic_cast<Menu*>(menu) && menu->getLocalZOrder() == 0 &&
                        menu->getParent() == runningScene();
             }));
    tour.add("a gacha: yes", focusAndPress(tour, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                                           [](Node* item) { return isCaptioned(item, "yes"); }));
    tour.add("a gacha draw", waitFor([] { return DataManager::getInstance()->getUnitNum() == 2; }));
    tour.add("B closes the result", [&tour, pressed = false]() mutable {
        auto* unit = dynamic_cast<Unit*>(runningScene());
        if (!unit) return false;
        if (!Modal::openOn(unit).any) return true;
        if (!pressed && Modal::openOn(unit).top->isSettled()) {
            tour.press(SDL_CONTROLLER_BUTTON_B);
            pressed = true;
        }
        return false;
    });
    tour.add("B back to the board", [&tour, pressed = false]() mutable {
        if (boardQuiet(playScene())) return true;
        if (!pressed && dynamic_cast<Unit*>(runningScene())) {
            tour.press(SDL_CONTROLLER_BUTTON_B);
            pressed = true;
        }
        return false;
    });
    tour.add("the shop: the shoulders to the diamond button",
             focusAndPress(tour, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, [](Node* item) {
                 Node* menu = item->getParent();
                 return menu && menu->getTag() == Header::TAG_DIAMOND_BUTTON;
             }));
    tour.add("the shop's daily bonus: receive",
             focusAndPress(tour, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                           [](Node* item) { return isCaptioned(item, "receive"); }));
    tour.add("the daily bonus received",
             waitFor([] { return !DataManager::getInstance()->canReceiveLoginBonus(); }));
    tour.add("B closes the shop", [&tour, pressed = false]() mutable {
        Game* game = playScene();
        if (boardQuiet(game)) return true;
        if (!pressed && game && Modal::openOn(game).top && Modal::openOn(game).top->isSettled()) {
            tour.press(SDL_CONTROLLER_BUTTON_B);
            pressed = true;
        }
        return false;
    });
    tour.add("Back opens the keys overlay, naming the controller's buttons", [&tour, state = 0]() mutable {
        Game* game = playScene();
        auto* keys = game ? dynamic_cast<KeysOverlay*>(game->getChildByTag(KeysOverlay::TAG)) : nullptr;
        if (state == 0) {
            tour.press(SDL_CONTROLLER_BUTTON_BACK);
            state = 1;
        } else if (state == 1 && keys && keys->isSettled()) {
            state = 2;
            const std::string file = "padtour-keys-" + TranslateManager::getInstance()->getLocale() + ".png";
            captureScreen(
                [&state](bool, const std::string& path) {
                    std::printf("the keys overlay: %s\n", path.c_str());
                    state = 3;
                },
                file);
        } else if (state == 3) {
            tour.press(SDL_CONTROLLER_BUTTON_BACK);
            state = 4;
        }
        return state == 4 && !keys;
    });
    tour.add("Start: the settings menu", [&tour, pressed = false]() mutable {
        if (dynamic_cast<Setting*>(runningScene())) return true;
        if (!pressed) tour.press(SDL_CONTROLLER_BUTTON_START);
        pressed = true;
        return false;
    });
    tour.add("to the cloud save", focusAndPress(tour, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                                                [](Node* item) { return isCaptioned(item, "setting11"); }));
    tour.add("the cloud-save screen's sign-in button",
             focusAndPress(tour, SDL_CONTROLLER_BUTTON_DPAD_DOWN, [](Node* item) {
                 return dynamic_cast<CloudSave*>(runningScene()) && item->getName() == "button1";
             }));
    tour.add("a password pasted into the sign-in window", [printed = false]() mutable {
        platform::TextField* password = passwordField(Director::getInstance()->getOverlayNode());
        if (password && !printed) {
            std::printf("sign-in: waiting for a paste\n");
            std::fflush(stdout);
            printed = true;
        }
        return password && !password->text().empty();
    });
    tour.add("A signs in", [&tour, pressed = false]() mutable {
        if (platform::GameServicesPlugin::installed()->isSignedIn()) return true;
        if (!pressed) tour.press(SDL_CONTROLLER_BUTTON_A);
        pressed = true;
        return false;
    });
}

// A data folder whose player has ended the tutorial, with the diamonds for a continue and a gacha draw, a
// full skill gauge, and a game under way whose board (strong enemies but for three weapons) runs out of
// moves soon.
void makePlayer(const std::string& folder, int languageType, bool newcomer) {
    FileUtils::getInstance()->setWritablePath(folder);
    DataManager* data = DataManager::getInstance();
    data->setLanguageType(languageType);
    if (newcomer) {  // the tutorial from its start
        data->save();
        DataManager::destroyInstance();
        return;
    }
    data->setTutorialState(Tutorial::END_STATE);
    data->setDiamond(1000);
    data->clearBoard();
    data->addSkillGauge(Game::SKILL_COST);
    const int n = data->getGrid();
    for (int cell = 0; cell < n * n; ++cell) {
        const bool weapon = cell == 6 || cell == 1 || cell == 11;
        data->addCardStruct(cell, weapon ? CardType::Blue : CardType::Red,
                            weapon ? (cell == 11 ? 2 : 1) : 10);
    }
    data->setMoveNum(1);
    data->save();
    // Instant animations (the player's own option) keep a whole game short.
    AnimationSpeedSetting::store(AnimationSpeed::INSTANT);
    DataManager::destroyInstance();
}

}  // namespace

int main(int argc, char** argv) {
    int languageType = 0;  // English
    bool tutorial = false;
    std::string dataDir;
    tessark::CommandLine line;
    line.option("--language",
                [&languageType](const std::string& wanted) {
                    for (int type : {0, 1, 8, 9})
                        if (TranslateManager::localeForLanguage(type) == wanted)
                            return languageType = type, std::string();
                    return "--language wants en, ja, ko or zh-tw (got '" + wanted + "')";
                })
        .flag({"--tutorial"}, [&tutorial] { tutorial = true; })
        .argument([&dataDir](const std::string& dir) { return dataDir = dir, std::string(); });
    if (const auto status = line.exitStatus(argc, argv, kUsage)) return *status;
    AppDelegate::configureEngine();
    std::error_code ignored;
    if (dataDir.empty()) {
        dataDir = (std::filesystem::temp_directory_path() / "tessark-padtour").string();
        std::filesystem::remove_all(dataDir, ignored);
    }
    std::filesystem::create_directories(dataDir, ignored);
    auto* files = FileUtils::getInstance();
    files->setSearchPaths({TESSARK_PACKAGE_DIR});
    Random::seedShared(20270104);  // the same deals every run
    makePlayer(dataDir + "/", languageType, tutorial);
    files->setWritablePath(dataDir + "/");

    std::string serverError;
    const auto server = tessark::EmbeddedServer::start(files->getWritablePath(), serverError);
    if (!server) {
        std::printf("FAILED: the game's server (%s)\n", serverError.c_str());
        return 1;
    }
    HttpClient::getInstance()->setUnixSocket(server->baseUrl(), server->socketPath());
    ServerAddress::set(server->baseUrl());
    platform::DesktopHost host({.writableDir = files->getWritablePath(),
                                .finishApplication = [] { requestWindowLoopQuit(); },
                                .serverOnThisMachine = true,
                                .setFullscreen = &requestFullscreen,
                                .isFullscreen = &isWindowFullscreen,
                                .setWindowSize = &requestWindowSize});
    host.install(platform::HostMethods::instance(), TESSARK_HOST_CLASS);
    platform::DesktopOverlays overlays({.translate = [](const std::string&) { return std::string{}; },
                                        .onVideoEarned = nullptr,
                                        .onVideoReady = nullptr,
                                        .picturesDir = dataDir});
    overlays.install(platform::HostMethods::instance(), TESSARK_HOST_CLASS);
    // Game services on the same server, asking for a password as a server elsewhere does.
    platform::DesktopGameServices gameServices(
        {.serverUrl = server->baseUrl(),
         .serverName = "pad tour",
         .askPassword = true,
         .sessionFile = files->getWritablePath() + "game-services.json",
         .suggestedName = "padtour",
         .overlayParent = [&overlays] { return overlays.root(); },
         .translate = [](const std::string&) { return std::string{}; }});
    platform::GameServicesPlugin::install(&gameServices);

    Tour tour;
    if (tutorial) {
        planTutorial(tour);
    } else {
        planTour(tour);
    }
    Director::getInstance()->getScheduler()->schedule([&tour](float) { tour.tick(); }, nullptr, kTick,
                                                      Scheduler::REPEAT_FOREVER, 0, false, "pad_tour");
    AppDelegate app;
    WindowGeometry geometry{600, 800, -1, -1, false};
    const int status = runWindowLoop(app, {"Tessark pad tour", AppDelegate::DESIGN_SIZE, nullptr}, geometry);
    platform::GameServicesPlugin::install(nullptr);
    return status != 0 || tour.failed() ? 1 : 0;
}
