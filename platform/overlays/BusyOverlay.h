// The host's busy indicator: a turning spinner and a caption over the dimmed screen; it takes every touch
// and the back key until the host removes it.
#pragma once

#include <string>

#include "platform/overlays/OverlayWidgets.h"

namespace tk::platform {

class BusyOverlay : public Overlay {
  public:
    static BusyOverlay* create(const std::string& caption);
    using Overlay::init;  // the overload without arguments stays callable, not hidden
    bool init(const std::string& caption);

    Node* spinner() const { return spinner_; }

  private:
    Node* spinner_ = nullptr;
};

}  // namespace tk::platform
