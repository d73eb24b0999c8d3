// Share sheet layout: the picture on the left, the text and the saved path on the right, OK below them.
#include "platform/overlays/ShareSheet.h"

#include <algorithm>

#include "engine/render/Sprite.h"
#include "platform/overlays/PicturesFolder.h"

namespace tk::platform {

namespace {
constexpr float kSheetHeight = 440;
constexpr float kMargin = 36;
// Both measures are upper limits. The picture keeps its proportions, so as a rule only one of them
// is filled.
constexpr Size kPictureBox{210, 300};
constexpr Size kButtonSize{220, 72};
}  // namespace

ShareSheet* ShareSheet::create(const std::string& shareText, const std::string& savedPath,
                               const OverlayTexts& texts, std::function<void()> onClose) {
    auto* sheet = new ShareSheet();
    return autoreleaseIfInitialised(sheet, sheet->init(shareText, savedPath, texts, std::move(onClose)));
}

bool ShareSheet::init(const std::string& shareText, const std::string& savedPath, const OverlayTexts& texts,
                      std::function<void()> onClose) {
    if (!initOverlay({0, 0, 0, 140}, std::move(onClose))) return false;
    const float width = getContentSize().width;
    Panel* sheet = Panel::create({width + 8, kSheetHeight});  // the side edges stay off screen
    if (!sheet) return false;
    // The sheet is 8 wider than the screen and sits 4 lower than half its height, so the bottom
    // edge is pushed out of view along with the sides.
    sheet->setPosition(width / 2, kSheetHeight / 2 - 4);
    addChild(sheet);

    float textLeft = kMargin;
    // A picture that cannot be loaded is no failure: the sheet then shows text only, and textLeft
    // stays at the margin.
    if (Sprite* picture = savedPath.empty() ? nullptr : Sprite::create(savedPath)) {
        const Size size = picture->getContentSize();
        if (size.width > 0 && size.height > 0) {
            // The smaller ratio wins, so neither side passes the box: a 420 by 300 picture gives
            // min(0.5, 1) = 0.5 and is shown at 210 by 150.
            picture->setScale(std::min(kPictureBox.width / size.width, kPictureBox.height / size.height));
            picture->setPosition(kMargin + kPictureBox.width / 2,
                                 kSheetHeight - kMargin - kPictureBox.height / 2);
            sheet->addChild(picture);
            textLeft += kPictureBox.width + kMargin;
        }
    }
    // At a width of 1000 the column is 1000 - 282 - 36 = 682 beside a picture, and 1000 - 36 - 36
    // = 928 without one.
    const float textWidth = width - textLeft - kMargin;
    Label* text = createOverlayLabel(shareText, 26, textWidth);
    savedLine_ =
        createOverlayLabel(savedPath.empty() ? texts.saveFailed() : texts.savedTo(pathForDisplay(savedPath)),
                           22, textWidth, overlay_style::kSubtleText);
    okButton_ = TextButton::create(texts.ok(), kButtonSize, [this] { close(); });
    if (!text || !savedLine_ || !okButton_) return false;
    for (Label* label : {text, savedLine_}) {
        // Anchored at the top middle, a label grows downwards from its position, while x names the
        // middle of the text column.
        label->setAnchorPoint({0.5f, 1});
        label->setHorizontalAlignment(TextHAlignment::LEFT);
        sheet->addChild(label);
    }
    text->setPosition(textLeft + textWidth / 2, kSheetHeight - kMargin);
    // The saved line hangs 24 below the measured share text, so the text must be created with its
    // wrap width first. A text 60 high puts it at 440 - 36 - 60 - 24 = 320.
    savedLine_->setPosition(textLeft + textWidth / 2,
                            kSheetHeight - kMargin - text->getContentSize().height - 24);
    okButton_->setPosition(width - kMargin - kButtonSize.width / 2, kMargin + kButtonSize.height / 2);
    sheet->addChild(okButton_);
    return true;
}

}  // namespace tk::platform
