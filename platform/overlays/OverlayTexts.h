// The captions of the host's overlays: from the game's string table when a lookup is given and knows the
// key, in English otherwise.
#pragma once

#include <functional>
#include <string>

namespace tk::platform {

// The text of a string-table key, or empty text when the table has none.
using TranslateText = std::function<std::string(const std::string& key)>;

class OverlayTexts {
  public:
    explicit OverlayTexts(TranslateText translate = nullptr) : translate_(std::move(translate)) {}

    std::string ok() const;
    std::string pleaseWait() const;
    std::string skip() const;
    // "Reward in 5 s".
    std::string rewardIn(int seconds) const;
    std::string rewardEarned() const;
    // "Picture saved to <path>".
    std::string savedTo(const std::string& path) const;
    std::string saveFailed() const;
    // The game services' sign-in and leaderboard.
    std::string cancel() const;
    std::string signInTitle() const;
    std::string playerName() const;
    std::string password() const;
    std::string signIn() const;
    std::string accountHint() const;
    std::string wrongPassword() const;
    std::string tooManyAttempts() const;
    std::string checkEntry() const;
    std::string unreachable() const;
    std::string leaderboard() const;
    std::string noScores() const;
    std::string notSignedIn() const;

  private:
    std::string text(const char* key, const char* english) const;
    // `key`'s text with its "%s" replaced by `value`.
    std::string withValue(const char* key, const char* english, const std::string& value) const;

    TranslateText translate_;
};

}  // namespace tk::platform
