// The replay viewer: its controls, and the record's inputs played one by one on the play screen, each once
// the screen has shown the one before.
#include "ReplayViewer.h"

#include "Card.h"
#include "Lock.h"
#include "ScreenFlow.h"
#include "TranslateManager.h"
#include "Utils.h"
#include "engine/Director.h"
#include "engine/render/Label.h"
#include "engine/ui/Button.h"

using namespace tk;

namespace {

constexpr const char* TICK = "replayTick";
// The controls stand in a column in the margin right of the board, the progress in the margin left of it:
// over the background only, so the board, the read-outs, the units and the gauge all stay in view.
constexpr float MARGIN_X = 343;  // from the centre to the middle of either margin
constexpr float CONTROLS_TOP = 40, CONTROLS_STEP = 56;
constexpr float CONTROL_SCALE = 0.6f;
constexpr int CAPTION_SIZE = 30;  // 18 once the button is scaled
constexpr float PROGRESS_WIDTH = 78;
constexpr float CAPTION_MARGIN = 18;  // between a caption and its button's outline

// The caption centred on its button, shrunk when longer than the button (Japanese) to stay inside it.
void fitCaption(Label* caption, const Size& button) {
    // Both widths are in the button's unscaled units. A button 200 wide leaves 200 - 36 = 164 of
    // room, so a caption 205 wide is scaled to 0.8; a shorter one keeps scale 1.
    const float room = button.width - 2 * CAPTION_MARGIN;
    const float width = caption->getContentSize().width;
    caption->setScale(width > room ? room / width : 1.0f);
    caption->setPosition(button.width * 0.5f, button.height * 0.5f);
}

const char* speedKey(ReplayViewer::Speed speed) {
    switch (speed) {
        case ReplayViewer::Speed::Fast:
            return "replay_speed_fast";
        case ReplayViewer::Speed::Instant:
            return "replay_speed_instant";
        default:
            return "replay_speed_normal";
    }
}

}  // namespace

ReplayViewer* ReplayViewer::scene(const rules::GameRecord& record) {
    // The replay's data must be in place before init() builds the play screen over it. When init()
    // fails, endReplay() below gives the player's game back, so a null result leaves no replay
    // running.
    DataManager::getInstance()->beginReplay(record);
    auto* viewer = new ReplayViewer();
    viewer->record = record;
    // Read before any button can change the director's speed; setSpeed() and leave() return to
    // this value.
    viewer->playerSpeed = Director::getInstance()->getAnimationSpeed();
    ReplayViewer* built = autoreleaseIfInitialised(viewer, viewer->init());
    if (!built) DataManager::getInstance()->endReplay();
    return built;
}

bool ReplayViewer::init() {
    if (!Game::init()) return false;
    setName("ReplayScene");
    // The tag doubles as the drawing order: at 404 the shield lies under the controls at 410, so
    // their buttons still get touches.
    if (Lock* shield = Lock::create()) addChild(shield, TAG_SHIELD, TAG_SHIELD);
    addControls();
    showProgress();
    schedule([this](float dt) { tick(dt); }, 0, TICK);  // every frame
    return true;
}

void ReplayViewer::addControls() {
    auto* controls = Node::create();
    addChild(controls, TAG_CONTROLS, TAG_CONTROLS);
    TranslateManager* texts = TranslateManager::getInstance();
    struct Control {
        const char* name;
        const char* key;
        std::function<void(ui::Button*)> onClick;
    };
    // `name` is fixed and is how showCaption() finds a button later; `key` is only the first
    // caption, which changes with the state.
    const Control items[] = {
        {"replay_pause", "replay_pause", [this](ui::Button*) { setPaused(!paused); }},
        {"replay_step", "replay_step", [this](ui::Button*) { stepOnce(); }},
        {"speed", speedKey(speed),
         [this](ui::Button*) {
             setSpeed(speed == Speed::Normal ? Speed::Fast
                      : speed == Speed::Fast ? Speed::Instant
                                             : Speed::Normal);
         }},
        {"replay_leave", "replay_leave", [this](ui::Button*) { leave(); }},
    };
    float y = centre.y + CONTROLS_TOP;
    for (const Control& item : items) {
        ui::Button* button = ui::Button::create("window_button_s.png", "", "", ui::TextureResType::PLIST);
        // A button that could not be created is skipped before `y` moves, so the column closes up
        // without a gap.
        if (!button) continue;
        button->setScale(CONTROL_SCALE);
        button->setPosition(Vec2(centre.x + MARGIN_X, y));
        button->setName(item.name);
        if (Label* caption = texts->getTLabel(item.key, CAPTION_SIZE)) {
            caption->setName("caption");
            fitCaption(caption, button->getContentSize());
            button->addChild(caption);
        }
        // The listener keeps its own copy, because `items` is gone once this method returns.
        const auto onClick = item.onClick;
        button->addClickEventListener([button, onClick](Ref*) { onClick(button); });
        controls->addChild(button);
        y -= CONTROLS_STEP;
    }
}

void ReplayViewer::showProgress() {
    std::string text =
        TranslateManager::getInstance()->getString(isFinished() ? "replay_over" : "replay_progress");
    // "%s2" is filled in first: it begins with "%s", so the other order could replace its start
    // and leave a stray 2 in the text.
    Utils::strReplace(text, "%s2", std::to_string(record.inputs.size()));
    // `next` is the index of the input to come and so also the number already played: after three
    // inputs it is 3.
    Utils::strReplace(text, "%s", std::to_string(next));
    if (auto* label = dynamic_cast<Label*>(getChildByTag(TAG_PROGRESS))) {
        label->setString(text);
        return;
    }
    if (Label* label = TranslateManager::getInstance()->getLabel(text, 18)) {
        label->setWidth(PROGRESS_WIDTH);
        label->setAlignment(TextHAlignment::CENTER);
        // Level with the middle of the column: four buttons stand at 40, -16, -72 and -128 from
        // the centre, and 40 - 56 * 1.5 = -44 lies halfway.
        label->setPosition(Vec2(centre.x - MARGIN_X, centre.y + CONTROLS_TOP - CONTROLS_STEP * 1.5f));
        addChild(label, TAG_PROGRESS, TAG_PROGRESS);
    }
}

void ReplayViewer::showCaption(const std::string& button, const std::string& key) {
    Node* controls = getChildByTag(TAG_CONTROLS);
    Node* holder = controls ? controls->getChildByName(button) : nullptr;
    if (auto* caption = holder ? dynamic_cast<Label*>(holder->getChildByName("caption")) : nullptr) {
        caption->setString(TranslateManager::getInstance()->getString(key));
        fitCaption(caption, holder->getContentSize());
    }
}

// `waited` is kept over a pause: paused 0.4 s into the normal 0.6 s, the replay goes on 0.2 s
// after it is resumed. The caption names what the next press does.
void ReplayViewer::setPaused(bool pause) {
    paused = pause;
    showCaption("replay_pause", paused ? "replay_play" : "replay_pause");
}

void ReplayViewer::setSpeed(Speed nextSpeed) {
    speed = nextSpeed;
    showCaption("speed", speedKey(speed));
    // The director's speed outlives this scene, which is why leave() has to set it back. Normal
    // means the speed the player had chosen, which need not be the engine's normal one.
    Director::getInstance()->setAnimationSpeed(speed == Speed::Instant ? AnimationSpeed::INSTANT
                                               : speed == Speed::Fast  ? AnimationSpeed::FAST
                                                                       : playerSpeed);
}

// Works during a pause because only tick() looks at `paused`.
void ReplayViewer::stepOnce() { playNext(); }

void ReplayViewer::tick(float dt) {
    // Time under the lock is not counted, so the pause between inputs starts once the screen has
    // finished showing the last one.
    if (paused || isFinished() || getChildByTag(TAG_LOCK)) return;
    waited += dt;
    const float pause = speed == Speed::Normal ? NORMAL_PAUSE : speed == Speed::Fast ? FAST_PAUSE : 0;
    // At Instant the pause is 0, which still plays no more than one input per tick.
    if (waited < pause) return;
    if (playNext()) waited = 0;
}

bool ReplayViewer::playNext() {
    // Checked again here because stepOnce() comes without tick()'s tests; it also keeps `next`
    // inside the list for the access below.
    if (isFinished() || getChildByTag(TAG_LOCK)) return false;
    DataManager* data = DataManager::getInstance();
    const rules::Input& input = record.inputs[next];
    switch (input.kind) {
        case rules::Input::Kind::Move:
            // For a move `b` plus the offset gives the tag of the card, and `a` is handed to its
            // move(). When no card has that tag nothing moves, but the input still counts as
            // played.
            if (auto* target = dynamic_cast<Card*>(getChildByTag(input.b + CARD_TAG_OFFSET)))
                target->move(input.a);
            break;
        case rules::Input::Kind::Skill:
            execSkill(input.a);
            break;
        case rules::Input::Kind::Continue:
            closeContinueWindow();
            showConverted(data->continueGame(input.a), CardType::Yellow);
            break;
        case rules::Input::Kind::Team:
            // The team is set before showChara(), which redraws the characters.
            data->setReplayTeam(input.team);
            showChara();
            break;
    }
    ++next;
    showProgress();
    return true;
}

void ReplayViewer::leave() {
    // The tick stops first, so no further input of the record can be played once the player's own
    // game is back. endReplay() in turn comes before showPlay(), which builds a new play screen
    // that must find that game.
    unschedule(TICK);
    Director::getInstance()->setAnimationSpeed(playerSpeed);
    DataManager::getInstance()->endReplay();
    ScreenFlow::showPlay();
}
