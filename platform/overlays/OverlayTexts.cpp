// Overlay captions: table lookup with English fallbacks.
#include "platform/overlays/OverlayTexts.h"

namespace tk::platform {

std::string OverlayTexts::text(const char* key, const char* english) const {
    std::string found = translate_ ? translate_(key) : std::string{};
    return found.empty() ? english : found;
}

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

}  // namespace tk::platform
