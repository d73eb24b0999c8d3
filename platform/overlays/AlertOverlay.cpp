// Alert layout: the message wrapped on a panel sized to it, the OK button below.
#include "platform/overlays/AlertOverlay.h"

#include <algorithm>

namespace tk::platform {

namespace {
// Builds an alert whose panel grows with its wrapped message. The label and button are made first,
// because the panel's height depends on the label's measured height; both are then placed on the
// panel, measured from its bottom edge. Pressing the button closes the overlay, whose dismissal
// callback was handed to the base at the start.
constexpr float kPanelWidth = 580;
constexpr float kTextWidth = 500;
constexpr float kMargin = 44;
constexpr Size kButtonSize{220, 72};
constexpr float kMinTextHeight = 60;
}  // namespace

AlertOverlay* AlertOverlay::create(const std::string& message, const std::string& okCaption,
                                   std::function<void()> onDismiss) {
    auto* alert = new AlertOverlay();
    return autoreleaseIfInitialised(alert, alert->init(message, okCaption, std::move(onDismiss)));
}

bool AlertOverlay::init(const std::string& message, const std::string& okCaption,
                        std::function<void()> onDismiss) {
    if (!initOverlay({0, 0, 0, 150}, std::move(onDismiss))) return false;
    message_ = message;

    Label* text = createOverlayLabel(message, 30, kTextWidth);
    okButton_ = TextButton::create(okCaption, kButtonSize, [this] { close(); });
    if (!text || !okButton_) return false;
    const float textHeight = std::max(text->getContentSize().height, kMinTextHeight);
    // A text 36 high counts as 60, so the panel is 44 + 60 + 44 + 72 + 44 = 264 high. The text is
    // then centred at 190 and the button at 80, with 44 between them.
    const float panelHeight = kMargin + textHeight + kMargin + kButtonSize.height + kMargin;
    Panel* panel = Panel::create({kPanelWidth, panelHeight});
    if (!panel) return false;
    panel->setPosition(centre());
    addChild(panel);

    text->setPosition(kPanelWidth / 2, panelHeight - kMargin - textHeight / 2);
    panel->addChild(text);
    okButton_->setPosition(kPanelWidth / 2, kMargin + kButtonSize.height / 2);
    panel->addChild(okButton_);
    return true;
}

}  // namespace tk::platform
