// The quit question: its text, the Stay and Quit buttons, and the keyboard focus on Quit.
#include "QuitWindow.h"

#include "NativeCodeLauncher.h"
#include "TranslateManager.h"
#include "engine/Director.h"
#include "engine/render/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusRing.h"

using namespace tk;

namespace {
constexpr Color3B kStayTint{255, 126, 150};
}

void QuitWindow::ask(Node* scene) {
    // The tag marks an open question, so pressing the back key again does not stack a second
    // window.
    if (!scene || scene->getChildByTag(TAG)) return;
    if (QuitWindow* window = create()) scene->addChild(window, TAG, TAG);
}

bool QuitWindow::init() {
    if (!Modal::init()) return false;
    setName(NAME);
    const Size visible = Director::getInstance()->getVisibleSize();
    const Vec2 origin = Director::getInstance()->getVisibleOrigin();
    const Vec2 centre(origin.x + visible.width / 2, origin.y + visible.height / 2);
    TranslateManager* texts = TranslateManager::getInstance();
    createWindow({768, 380}, true);
    // Without the label the window still opens, with its two buttons.
    if (Label* question = texts->getTLabel("quit_ask", 32)) {
        question->setAlignment(TextHAlignment::CENTER);
        question->setPosition(centre.x, centre.y + 80);
        getChildLayer()->addChild(question);
    }
    addWideButton(
        texts->getTLabel("quit_stay", 30), {centre.x, centre.y - 10}, "", [this] { close(true); }, kStayTint);
    // Kept so that onEnter() can recognise this button among the focusable ones.
    quitButton = addWideButton(texts->getTLabel("quit", 30), {centre.x, centre.y - 110}, "",
                               [] { NativeCodeLauncher::applicationFinish(); });
    return true;
}

// The focus starts on Quit, so that Enter quits and the ring shows what it will do.
void QuitWindow::onEnter() {
    // The base class enters first; the focus is moved only afterwards, on the ring found among the
    // window's children.
    Modal::onEnter();
    for (Node* child : getChildren()) {
        auto* ring = dynamic_cast<FocusRing*>(child);
        if (!ring) continue;
        // The ring is stepped until Quit has the focus, at most once per focusable item: with
        // three items, three moves at most. The limit ends the loop even when Quit is not among
        // them or was not created.
        for (int step = 0; step < int(ring->focusables().size()) && ring->getFocused() != quitButton; ++step)
            ring->moveFocus(1);
    }
}
