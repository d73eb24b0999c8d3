// Overlay captions: table lookup with English fallbacks.
#include "platform/overlays/OverlayTexts.h"

namespace tk::platform {

// Every caption passes through this lookup, which asks the game's table first and uses the
// built-in English when the answer is empty. The check on `translate_` is needed because calling
// an empty std::function throws. Nothing is cached, so each call asks the table again. Captions
// that carry a value go through withValue(), which fills in the text found here, whichever
// language it came from.
std::string OverlayTexts::text(const char* key, const char* english) const {
    std::string found = translate_ ? translate_(key) : std::string{};
    return found.empty() ? english : found;
}

// Only the first "%s" is replaced, and the inserted value is not searched again, so a path that
// itself contains "%s" stays intact. "Reward in %s s" with "5" has its mark at index 10 and
// becomes "Reward in 5 s". A translation without the mark is returned as it is, without the value.
std::string OverlayTexts::withValue(const char* key, const char* english, const std::string& value) const {
    std::string result = text(key, english);
    const size_t at = result.find("%s");
    if (at != std::string::npos) result.replace(at, 2, value);
    return result;
}

std::string OverlayTexts::ok() const { return text("ok", "OK"); }
std::string OverlayTexts::pleaseWait() const { return text("please_wait", "Please wait..."); }
std::string OverlayTexts::skip() const { return text("video_skip", "Skip"); }
std::string OverlayTexts::rewardIn(int seconds) const {
    return withValue("video_reward_in", "Reward in %s s", std::to_string(seconds));
}
std::string OverlayTexts::rewardEarned() const { return text("video_reward_earned", "Reward earned!"); }
std::string OverlayTexts::savedTo(const std::string& path) const {
    return withValue("share_saved_to", "Picture saved to %s", path);
}
std::string OverlayTexts::saveFailed() const {
    return text("share_save_failed", "The picture could not be saved.");
}

std::string OverlayTexts::cancel() const { return text("cancel", "Cancel"); }
std::string OverlayTexts::signInTitle() const { return text("gs_sign_in_title", "Sign in to game services"); }
std::string OverlayTexts::playerName() const { return text("gs_player_name", "Player name"); }
std::string OverlayTexts::password() const { return text("gs_password", "Password"); }
std::string OverlayTexts::signIn() const { return text("gs_sign_in", "Sign in"); }
std::string OverlayTexts::accountHint() const {
    return text(
        "gs_account_hint",
        "A new name creates your account. On another computer, sign in with the same name and password.");
}
std::string OverlayTexts::wrongPassword() const { return text("gs_wrong_password", "Wrong password."); }
std::string OverlayTexts::tooManyAttempts() const {
    return text("gs_too_many_attempts", "Too many wrong passwords. Try again later.");
}
// The limits of 32 and 6 are plain words in this caption. Nothing is checked here, and a
// translation has to state them itself.
std::string OverlayTexts::checkEntry() const {
    return text("gs_check_entry",
                "Use letters, digits, '.', '_' or '-' for the name (up to 32) and at least 6 "
                "characters for the password.");
}
std::string OverlayTexts::unreachable() const {
    return text("gs_unreachable", "Could not reach the game server.");
}
std::string OverlayTexts::leaderboard() const { return text("gs_leaderboard", "Leaderboard"); }
std::string OverlayTexts::noScores() const { return text("gs_no_scores", "No scores yet"); }
std::string OverlayTexts::notSignedIn() const {
    return text("gs_not_signed_in", "Sign in from the cloud-save screen to see the leaderboard.");
}

}  // namespace tk::platform
