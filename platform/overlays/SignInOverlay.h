// The game services' sign-in: the player name (the desktop user's offered) and, for a shared server, the
// password, with Sign in and Cancel. While the server is asked the buttons wait; a refusal shows its reason
// and the player may try again.
#pragma once

#include <functional>
#include <string>

#include "platform/overlays/OverlayTexts.h"
#include "platform/overlays/OverlayWidgets.h"
#include "platform/overlays/TextField.h"

namespace tk::platform {

class SignInOverlay : public Overlay {
  public:
    using Submit = std::function<void(const std::string& name, const std::string& password)>;
    // `onCancel` runs when the player gives up (Cancel or the back key); it removes the overlay.
    static SignInOverlay* create(const std::string& suggestedName, bool askPassword,
                                 const OverlayTexts& texts, Submit onSubmit, std::function<void()> onCancel);
    using Overlay::init;  // the overload without arguments stays callable, not hidden
    bool init(const std::string& suggestedName, bool askPassword, const OverlayTexts& texts, Submit onSubmit,
              std::function<void()> onCancel);

    // A refusal: shown under the fields; the buttons are offered again.
    void showError(const std::string& message);
    bool isWaiting() const { return waiting_; }

    TextField* nameField() const { return name_; }
    TextField* passwordField() const { return password_; }
    TextButton* signInButton() const { return signIn_; }
    TextButton* cancelButton() const { return cancel_; }
    const std::string& errorText() const;

  private:
    void submit();
    void focus(TextField* field);

    Submit onSubmit_;
    TextField* name_ = nullptr;
    TextField* password_ = nullptr;
    TextButton* signIn_ = nullptr;
    TextButton* cancel_ = nullptr;
    Label* error_ = nullptr;
    Label* waitingLabel_ = nullptr;
    bool waiting_ = false;
};

}  // namespace tk::platform
