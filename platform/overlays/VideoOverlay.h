// The rewarded video of the desktop host: a short animated clip on a dark screen with a visible countdown
// and progress bar. Watched to its end it says the reward is earned and closes; Skip (or the back key)
// closes it at once without reward.
#pragma once

#include <functional>

#include "platform/overlays/OverlayTexts.h"
#include "platform/overlays/OverlayWidgets.h"

namespace tk::platform {

class VideoOverlay : public Overlay {
  public:
    // After `seconds` of play the reward is earned; `onClose(earned)` runs once when the overlay is done
    // (it removes the overlay).
    static VideoOverlay* create(float seconds, const OverlayTexts& texts, std::function<void(bool)> onClose);
    using Overlay::init;  // the overload without arguments stays callable, not hidden
    bool init(float seconds, const OverlayTexts& texts, std::function<void(bool)> onClose);
    void update(float dt) override;
    void onBack() override { skip(); }
    // Closes without reward (no effect once the reward is earned).
    void skip();

    bool isEarned() const { return earned_; }
    Label* countdown() const { return countdown_; }
    TextButton* skipButton() const { return skipButton_; }

  private:
    void buildClip(Node* screen);
    void showProgress();
    void finish(bool earned);

    OverlayTexts texts_;
    float duration_ = 0;
    float elapsed_ = 0;
    bool earned_ = false;
    std::function<void(bool)> onClose_;
    Label* countdown_ = nullptr;
    TextButton* skipButton_ = nullptr;
    Node* progressFill_ = nullptr;
};

}  // namespace tk::platform
