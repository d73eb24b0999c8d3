// Sign-in layout: title, the fields with their captions, the hint, the error line and the two buttons.
#include "platform/overlays/SignInOverlay.h"

#include "engine/base/RefPtr.h"

namespace tk::platform {

namespace {
constexpr float kPanelWidth = 620;
constexpr Size kFieldSize{520, 64};
constexpr Size kButtonSize{230, 72};
// The limits count UTF-8 bytes, not characters: a name in two-byte letters may have 16 of them.
constexpr std::size_t kMaxNameBytes = 32;
constexpr std::size_t kMaxPasswordBytes = 128;
constexpr Color4B kErrorColor{255, 140, 130, 255};
}  // namespace

SignInOverlay* SignInOverlay::create(const std::string& suggestedName, bool askPassword,
                                     const OverlayTexts& texts, Submit onSubmit,
                                     std::function<void()> onCancel) {
    auto* overlay = new SignInOverlay();
    return autoreleaseIfInitialised(
        overlay, overlay->init(suggestedName, askPassword, texts, std::move(onSubmit), std::move(onCancel)));
}

bool SignInOverlay::init(const std::string& suggestedName, bool askPassword, const OverlayTexts& texts,
                         Submit onSubmit, std::function<void()> onCancel) {
    if (!initOverlay({0, 0, 0, 170}, std::move(onCancel))) return false;
    onSubmit_ = std::move(onSubmit);
    const float panelHeight = askPassword ? 640 : 440;
    Panel* panel = Panel::create({kPanelWidth, panelHeight});
    if (!panel) return false;
    panel->setPosition(centre());
    addChild(panel);

    // y is the top of the next free row and sinks as rows are added. With a password it runs from
    // 584 to 178, without one from 384 to 150, so both heights leave room for the buttons, whose
    // top is at 30 + 72 = 102. A new row needs a greater panelHeight.
    float y = panelHeight - 56;
    // Centres a label in a row of the given height and moves y past that row even when no label
    // was made. Null is returned then, and only the error line's result is checked: a missing
    // caption does not stop the overlay.
    auto addText = [&](const std::string& text, float size, float wrap, Color4B color, float height) {
        Label* label = createOverlayLabel(text, size, wrap, color);
        if (label) {
            label->setPosition(kPanelWidth / 2, y - height / 2);
            panel->addChild(label);
        }
        y -= height;
        return label;
    };
    addText(texts.signInTitle(), 34, 0, overlay_style::kText, 40);
    y -= 24;
    auto addField = [&](const std::string& caption, bool masked, std::size_t maxBytes) {
        addText(caption, 22, 0, overlay_style::kSubtleText, 34);
        TextField* field = TextField::create(kFieldSize, masked, maxBytes);
        if (field) {
            field->setPosition(kPanelWidth / 2, y - kFieldSize.height / 2);
            // The tap goes through the overlay's focus(), because a field by itself knows nothing
            // of the other one, which has to give up the focus.
            field->onTapped = [this, field] { focus(field); };
            field->onSubmit = [this] { submit(); };
            panel->addChild(field);
        }
        y -= kFieldSize.height + 16;
        return field;
    };
    name_ = addField(texts.playerName(), false, kMaxNameBytes);
    if (!name_) return false;
    name_->setText(suggestedName);
    if (askPassword) {
        password_ = addField(texts.password(), true, kMaxPasswordBytes);
        if (!password_) return false;
        // Tab goes round between the two fields. Without a password field onNext stays unset and
        // Tab changes nothing.
        name_->onNext = [this] { focus(password_); };
        password_->onNext = [this] { focus(name_); };
        addText(texts.accountHint(), 20, 520, overlay_style::kSubtleText, 58);
    }
    // Made empty at the start so that its row is kept free; submit() and showError() only change
    // the string.
    error_ = addText("", 22, 540, kErrorColor, 56);
    waitingLabel_ = createOverlayLabel(texts.pleaseWait(), 26);
    cancel_ = TextButton::create(texts.cancel(), kButtonSize, [this] { close(); });
    signIn_ = TextButton::create(texts.signIn(), kButtonSize, [this] { submit(); });
    if (!error_ || !waitingLabel_ || !cancel_ || !signIn_) return false;
    cancel_->setPosition(kPanelWidth / 2 - 130, 30 + kButtonSize.height / 2);
    signIn_->setPosition(kPanelWidth / 2 + 130, 30 + kButtonSize.height / 2);
    // The waiting text shares the buttons' row, so it and the buttons must not be visible
    // together. submit() and showError() switch them as a pair.
    waitingLabel_->setPosition(kPanelWidth / 2, 30 + kButtonSize.height / 2);
    waitingLabel_->setVisible(false);
    panel->addChild(cancel_);
    panel->addChild(signIn_);
    panel->addChild(waitingLabel_);
    // A suggested name leaves only the password to type, so the caret starts there. In the other
    // cases, an empty suggestion or no password field, it starts in the name.
    focus(askPassword && !suggestedName.empty() ? password_ : name_);
    return true;
}

// The other field must lose the focus before this one gains it: setFocus(false) turns the
// director's text input off, so in the reverse order the newly focused field would get no typing.
void SignInOverlay::focus(TextField* field) {
    for (TextField* each : {name_, password_})
        if (each && each != field) each->setFocus(false);
    if (field) field->setFocus(true);
}

void SignInOverlay::submit() {
    // Hiding the buttons does not stop Enter in a focused field, so this check is what prevents a
    // second request while one is pending.
    if (waiting_) return;
    // Set before the call-back runs, which may answer at once through showError(). Set afterwards,
    // it would undo that answer and block every further try.
    waiting_ = true;
    error_->setString("");
    signIn_->setVisible(false);
    cancel_->setVisible(false);
    waitingLabel_->setVisible(true);
    const RefPtr<SignInOverlay> self(this);  // the call-back may close the overlay
    if (onSubmit_) onSubmit_(name_->text(), password_ ? password_->text() : std::string{});
    // Sent: the password is of no more use here. A refusal asks for it again.
    if (password_) password_->wipe();
}

// Undoes the waiting state set by submit(). The name is kept, while the password has to be typed
// again, so the focus goes to that field if there is one.
void SignInOverlay::showError(const std::string& message) {
    waiting_ = false;
    error_->setString(message);
    signIn_->setVisible(true);
    cancel_->setVisible(true);
    waitingLabel_->setVisible(false);
    if (password_) focus(password_);
}

const std::string& SignInOverlay::errorText() const { return error_->getString(); }

}  // namespace tk::platform
