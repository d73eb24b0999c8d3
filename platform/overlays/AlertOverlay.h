// The host's alert: a message on a panel over the dimmed screen, dismissed by the player with OK (or the
// back key).
#pragma once

#include <functional>
#include <string>

#include "platform/overlays/OverlayWidgets.h"

namespace tk::platform {

class AlertOverlay : public Overlay {
  public:
    // `onDismiss` runs when the player dismisses the alert; it removes the overlay.
    static AlertOverlay* create(const std::string& message, const std::string& okCaption,
                                std::function<void()> onDismiss);
    using Overlay::init;  // the overload without arguments stays callable, not hidden
    bool init(const std::string& message, const std::string& okCaption, std::function<void()> onDismiss);

    const std::string& message() const { return message_; }
    TextButton* okButton() const { return okButton_; }

  private:
    std::string message_;
    TextButton* okButton_ = nullptr;
};

}  // namespace tk::platform
