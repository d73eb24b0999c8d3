// The question before the game quits from the back key on a bare screen: Quit (focused, so Enter quits)
// or Stay; Escape, the close button or a tap outside stays. Quitting saves as closing the window does.
#pragma once

#include "Modal.h"

class QuitWindow : public Modal {
  public:
    static constexpr int TAG = 402;  // over the lock and the ticker, under the options window
    static constexpr const char* NAME = "quitWindow";

    TK_CREATE_FUNC(QuitWindow)
    // Opens the question over `scene` unless it is open there already.
    static void ask(tk::Node* scene);
    bool init() override;
    void onEnter() override;

  protected:
    QuitWindow() = default;

  private:
    tk::Node* quitButton = nullptr;
};
