// Skills on the play screen: the gauge read-out, the skill window, the use of a unit's skill on the board
// and the star flash over the gauge.
#include <cstdio>

#include "AudioManager.h"
#include "Game.h"
#include "GameEvents.h"
#include "Lock.h"
#include "Modal.h"
#include "TranslateManager.h"
#include "engine/Director.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/Label.h"
#include "engine/render/ProgressBar.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"

using namespace tk;

namespace {

constexpr int GAUGE_FULL = 1000;

// The fill of the bar: a tenth of the gauge, whole percents, truncated; more than full is drawn full.
float gaugePercentage(const cpp_int& gauge) {
    // Multiplied before it is divided, or every gauge below 1000 would give 0. A gauge of 457
    // gives 45, and 999 gives 99, so the bar looks full only once the gauge really is.
    const cpp_int percent = gauge * 100 / GAUGE_FULL;
    // Both ends are cut off while the value is still a big integer, so only 1 to 99 is ever
    // converted to float.
    if (percent <= 0) return 0;
    if (percent >= 100) return 100;
    return percent.convert_to<float>();
}

}  // namespace

// Can be called after any change of the gauge. The pieces are built on the first call and found
// again by tag later, so a repeated call changes only the number and the fill. The text shows the
// full stored value, while the bar stops at 100 percent: a gauge of 1250 reads "SP 1250" over a
// full bar.
void Game::showSkillProgress() {
    const cpp_int gauge = DataManager::getInstance()->getSkillGauge();
    const std::string text = "SP " + gauge.str();
    if (!updateReadout(TAG_GAUGE_TEXT, text))
        addReadout(TranslateManager::getInstance()->getLabel(text, 20), {0, 0.5f}, {centre.x - 230, 34},
                   TAG_GAUGE_TEXT);
    addGaugePicture("main_skill_bar_0.png", {centre.x, 13}, TAG_GAUGE_FRAME);
    addGaugePicture("main_skill_bar_i.png", {centre.x - 260, 30}, TAG_GAUGE_ICON);
    addGaugePicture("main_skill_bar_2.png", {centre.x, 13}, TAG_GAUGE_OVERLAY);
    auto* fill = dynamic_cast<ProgressBar*>(getChildByTag(TAG_GAUGE_FILL));
    if (!fill && (fill = ProgressBar::create(Sprite::createWithSpriteFrameName("main_skill_bar_1.png")))) {
        // The left edge stays put and only the width follows the percentage.
        fill->setMidpoint({0, 0});
        fill->setBarChangeRate({1, 0});
        fill->setPosition(centre.x, 13);
        addChild(fill, TAG_GAUGE_FILL, TAG_GAUGE_FILL);
    }
    if (fill) fill->setPercentage(gaugePercentage(gauge));
    showChara();
}

// Does nothing when the tag is already taken, so a new frame or position for an existing picture
// has no effect. The tag is also the z order and thus decides how the gauge pieces overlap.
void Game::addGaugePicture(const std::string& frame, const Vec2& position, int tag) {
    if (getChildByTag(tag)) return;
    if (Sprite* picture = Sprite::createWithSpriteFrameName(frame)) {
        picture->setPosition(position);
        addChild(picture, tag, tag);
    }
}

void Game::showBlinkSkillStar() {
    Sprite* star = Sprite::createWithSpriteFrameName("main_skill_bar_ef.png");
    if (!star) return;
    star->setPosition(centre.x - 260, 40);
    addChild(star, TAG_SKILL_STAR, TAG_SKILL_STAR);
    // The star removes itself after the 0.2 s fade, so no caller has to clean up, and a second
    // flash does not depend on the first.
    star->runAction(Sequence::create(FadeOut::create(0.2f), RemoveSelf::create()));
}

// The continue window is the one window a skill may be used over; any other child tagged as a
// window blocks. With no continue window open the pointer is null, matches no child, and every
// window blocks.
bool Game::skillWindowMayOpen() const {
    const Modal* waiting = continueWindow();
    for (Node* child : getChildren())
        if (child->getTag() == TAG_WINDOW && child != waiting) return false;
    return true;
}

// A picture is raised only while the continue window is open, the gauge can pay for a skill and
// the slot holds a unit (a negative number means none). Adding the slot keeps the pictures in the
// same order among themselves in both cases.
int Game::unitPictureZ(int slot) const {
    DataManager* data = DataManager::getInstance();
    const bool offered =
        continueWindow() && data->getSkillGauge() >= SKILL_COST && data->getUnitSlot(slot) >= 0;
    return (offered ? Z_UNIT_PICTURE_RAISED : TAG_UNIT_PICTURE) + slot;
}

void Game::showSkillWindow(int slot) {
    if (!skillWindowMayOpen()) return;
    Modal* window = Modal::create();
    if (!window) return;
    addChild(window, TAG_WINDOW, TAG_WINDOW);
    // Read once and captured by value below, so the button uses the unit whose description is
    // shown.
    const int unit = DataManager::getInstance()->getUnitSlot(slot);
    // Room for three lines of text between the top rail and the use button.
    window->createWindow(Size(768, 300), Vec2(centre.x, centre.y - 110), true);
    TranslateManager* texts = TranslateManager::getInstance();
    window->setTitle(texts->getString("skill_data"));
    if (Node* picture = getChildByTag(TAG_UNIT_PICTURE + slot))
        picture->setLocalZOrder(Z_UNIT_PICTURE_RAISED + slot);
    // Looked up again when the window closes: the picture may have been rebuilt meanwhile.
    window->setCloseCallback([this, slot] {
        if (Node* picture = getChildByTag(TAG_UNIT_PICTURE + slot))
            picture->setLocalZOrder(unitPictureZ(slot));
    });
    Layer* contents = window->getChildLayer();
    if (auto* use = ui::Button::create("window_button_l.png", "", "", ui::TextureResType::PLIST)) {
        use->setPosition(Vec2(centre.x, centre.y - 160));
        if (Label* caption = texts->getTLabel("using", 30)) {
            caption->setPosition(use->getContentSize().width * 0.5f, use->getContentSize().height * 0.5f);
            use->addChild(caption);
        }
        use->addClickEventListener([this, window, unit](Ref*) {
            // Goes up before the cut-in starts and stays until execSkill removes it, so input is
            // held during the whole animation.
            if (Lock* lock = Lock::create()) addChild(lock, TAG_LOCK, TAG_LOCK);
            showSkillCutIn(unit);
            // Last, because the window holds the button whose listener is running; nothing
            // captured is used after it.
            window->close(true);
        });
        contents->addChild(use);
    }
    char key[16];
    std::snprintf(key, sizeof key, "skill_%d", unit);
    if (Label* description = texts->getTLabel(key, 30)) {
        // Wraps at 450 points; a height of 0 leaves the number of lines open.
        description->setDimensions(450, 0);
        description->setAlignment(TextHAlignment::CENTER);
        // Hung from 12 points under the rail: up to three lines clear the use button.
        description->setAnchorPoint({0.5f, 1});
        description->setPosition(centre.x, centre.y + 8);
        contents->addChild(description);
    }
}

// Shows the cut-in and then triggers the skill. The character picture's action chain carries the
// call to execSkill: 0.3 s in, voice, 1 s hold, 0.3 s out, so the skill applies about 1.6 s after
// the tap.
void Game::showSkillCutIn(int unit) {
    AudioManager* audio = AudioManager::getInstance();
    audio->playSE("se/unit_cutin.mp3");
    const float width = Director::getInstance()->getVisibleSize().width;
    const Vec2 meeting(centre.x, centre.y + 300);
    const Vec2 right(centre.x + width, meeting.y), left(centre.x - width, meeting.y);
    char frame[40];
    std::snprintf(frame, sizeof frame, "skill_cut_chara_%d_%d.png", unit,
                  DataManager::getInstance()->getUnitImageType(unit));
    char voice[24];
    std::snprintf(voice, sizeof voice, "voice/%d.mp3", unit);
    // The voice starts after this function has returned, so the callback needs its own string and
    // not the local buffer.
    const std::string voiceFile = voice;
    Sprite* picture = Sprite::createWithSpriteFrameName(frame);
    if (!picture) picture = Sprite::create();  // the skill still applies when the picture is missing
    picture->setPosition(right);
    addChild(picture, TAG_SKILL_CUT_IN, TAG_SKILL_CUT_IN);
    picture->runAction(Sequence::create(
        MoveTo::create(0.3f, meeting), CallFunc::create([audio, voiceFile] { audio->playVOICE(voiceFile); }),
        DelayTime::create(1.0f), MoveTo::create(0.3f, right),
        CallFunc::create([this, unit] { execSkill(unit); }), RemoveSelf::create()));
    // Runs with the same timing from the other side and leaves to the right together with the
    // picture. It carries no callback, so it can be missing without harm.
    if (Sprite* caption = Sprite::createWithSpriteFrameName("skill_cut_txt.png")) {
        caption->setPosition(left);
        addChild(caption, TAG_SKILL_CUT_IN, TAG_SKILL_CUT_IN);
        caption->runAction(Sequence::create(MoveTo::create(0.3f, meeting), DelayTime::create(1.0f),
                                            MoveTo::create(0.3f, right), RemoveSelf::create()));
    }
}

void Game::execSkill(int unit) {
    AudioManager::getInstance()->playSE("se/skill_go.mp3");
    DataManager* data = DataManager::getInstance();
    // Must be read before useSkill, which can complete the mission. The mission window then opens
    // only when this skill completed it, not for a mission that was complete before.
    const bool missionOpen = !data->isCurrentMissionComplete();
    const rules::SkillResult skill = data->useSkill(unit);
    // Nothing is applied or charged when the gauge cannot pay or the unit has no skill; input comes back.
    if (!skill.used) {
        removeChildByTag(TAG_LOCK);
        return;
    }
    showSkill(skill);
    showSkillProgress();
    showBlinkSkillStar();
    // Also needed for skills that convert nothing: it closes the continue window when a move now
    // exists, or opens it when there is none.
    checkMove();
    removeChildByTag(TAG_LOCK);
    if (missionOpen) {
        if (data->isCurrentMissionComplete()) showMissionWindow();
        showMissionProgress();
    }
    if (!data->getTutorialEndFlg()) {
        data->setTutorialState(data->getTutorialState() + 1);
        showContents();
    }
}

// The three effects are tested independently, so one skill may have several. A new board is laid
// out before the conversion is shown, because showConverted replaces cards by their cell on the
// board that stands.
void Game::showSkill(const rules::SkillResult& skill) {
    if (skill.boosted) getEventDispatcher()->dispatchCustomEvent(GameEvent::SHOW_LABEL);
    if (skill.reshuffled) {
        removeBoard();
        deployBoard();
    }
    // A conversion skill always judges the board, even when it found no enemy to convert.
    if (skill.converts) showConverted(skill.converted, skill.convertedTo);
}
