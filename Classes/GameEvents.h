// The names of the game's custom events and the keys of its one-shot timers, in one place: a listener
// and its dispatcher (a timer and whoever cancels it) cannot drift apart. The names are the game's own
// strings; what travels as user data is said beside each event.
#pragma once

namespace GameEvent {
// The play scene's touches, to every card: user data the design point (const tk::Vec2*).
inline constexpr const char* TOUCH_BEGAN = "touchBegan";
inline constexpr const char* TOUCH_MOVE = "touchMove";
// The idle hint: the cells that can move blink (const std::vector<int>*); any input stops them.
inline constexpr const char* CARD_BLINK = "cardBlink";
inline constexpr const char* CARD_UNBLINK = "cardUnBlink";
// Every card refreshes its level label (after a skill changed levels).
inline constexpr const char* SHOW_LABEL = "showLabel";
// The header: shows or hides the diamond counter, refreshes the "video ready" mark. "hideDiamond" may carry
// the seconds the counter stays before it slides out (const float*); without data it goes at once.
inline constexpr const char* SHOW_DIAMOND = "showDiamond";
inline constexpr const char* HIDE_DIAMOND = "hideDiamond";
inline constexpr const char* VIDEO_MARK = "videoMark";
// A notice for the information ticker on screen: user data the sender's InfoEntry (const InfoEntry*).
inline constexpr const char* ADD_INFO = "addInfo";
// A cloud save has replaced the store and been loaded.
inline constexpr const char* CLOUD_LOAD_SUCCEEDED = "cloudLoadSuccees";
}  // namespace GameEvent

namespace TimerKey {
// The play scene: the idle hint after a turn, the card dealt into the emptied cell.
inline constexpr const char* CHECK_MOVE = "checkMove";
inline constexpr const char* SPAWN_GRID = "spawnGrid";
// One slide of the fill chain is keyed "fill_<from>_<to>": several run at once.
inline constexpr const char* FILL_PREFIX = "fill_";
// The splash hands over to the loading scene, having prepared what loading needs.
inline constexpr const char* GAME_START = "gameStart";
inline constexpr const char* PREPARE_LOADING = "prepareLoading";
// The tutorial: a step shown after its delay, the gauge shown while the board is dealt, the gift light's
// recolouring (on the light itself).
inline constexpr const char* TUTORIAL_STEP = "tutorialStep";
inline constexpr const char* TUTORIAL_GAUGE = "tutorialGauge";
inline constexpr const char* GIFT_LIGHT_RECOLOUR = "recolour";
}  // namespace TimerKey
