// The desktop's share sheet: a panel at the bottom of the screen with the shared picture, the share text
// and where the picture was saved (or that it could not be); closed with OK or the back key.
#pragma once

#include <functional>
#include <string>

#include "platform/overlays/OverlayTexts.h"
#include "platform/overlays/OverlayWidgets.h"

namespace tk::platform {

class ShareSheet : public Overlay {
  public:
    // `savedPath` is the copy in the pictures folder, empty when saving failed. `onClose` removes the sheet.
    static ShareSheet* create(const std::string& shareText, const std::string& savedPath,
                              const OverlayTexts& texts, std::function<void()> onClose);
    using Overlay::init;  // the overload without arguments stays callable, not hidden
    bool init(const std::string& shareText, const std::string& savedPath, const OverlayTexts& texts,
              std::function<void()> onClose);

    // "Picture saved to ..." or the failure message.
    Label* savedLine() const { return savedLine_; }
    TextButton* okButton() const { return okButton_; }

  private:
    Label* savedLine_ = nullptr;
    TextButton* okButton_ = nullptr;
};

}  // namespace tk::platform
