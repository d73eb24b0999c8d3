// Text field: focus and caret by tap, editing keys, the clipboard, the part of the text in view, drawing.
#include "platform/overlays/TextField.h"

#include <algorithm>
#include <utility>

#include "engine/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/sdl/Clipboard.h"
#include "platform/overlays/OverlayWidgets.h"

namespace tk::platform {

namespace {
constexpr float kPadding = 14;
constexpr float kCaretWidth = 2;
constexpr Color4B kFieldFill{22, 26, 36, 255};
constexpr Color4B kFocusEdge{120, 170, 255, 255};
constexpr Color4B kCaret{235, 240, 255, 255};
constexpr Color4B kSelection{58, 96, 170, 255};
const char* const kDot = "\u2022";
constexpr float kFontSize = 28;
}  // namespace

TextField* TextField::create(Size size, bool masked, std::size_t maxBytes) {
    auto* field = new TextField();
    return autoreleaseIfInitialised(field, field->init(size, masked, maxBytes));
}

bool TextField::init(Size size, bool masked, std::size_t maxBytes) {
    setContentSize(size);
    setAnchorPoint({0.5f, 0.5f});
    masked_ = masked;
    edit_.setMaxBytes(maxBytes);
    shown_ = createOverlayLabel("", kFontSize);
    // Held by a RefPtr because no parent node keeps it alive.
    measure_ = RefPtr<Label>(createOverlayLabel("", kFontSize));
    if (!shown_ || !measure_) return false;
    // Anchored at its left edge, the text starts exactly at kPadding, from which refresh() and
    // offsetAt() count their x positions.
    shown_->setAnchorPoint({0, 0.5f});
    shown_->setPosition(kPadding, size.height / 2);
    addChild(shown_);

    auto* touches = EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [this](Touch* touch, Event*) {
        const Vec2 local = convertToNodeSpace(touch->getLocation());
        const Size& box = getContentSize();
        return local.x >= 0 && local.y >= 0 && local.x <= box.width && local.y <= box.height;
    };
    touches->onTouchEnded = [this](Touch* touch, Event*) {
        // onTapped runs first so that the owner can take the focus from another field. If it has
        // already focused this one, the setFocus below does nothing, and a field without an
        // owner's call-back still gets the focus.
        if (onTapped) onTapped();
        setFocus(true);
        // offsetAt() reads the glyphs and scroll position of the last refresh(), that is, what the
        // player saw when tapping.
        edit_.placeCaret(offsetAt(convertToNodeSpace(touch->getLocation()).x));
        refresh();
    };
    touches->setSwallowTouches(true);
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);

    auto* keys = EventListenerKeyboard::create();
    keys->onTextInput = [this](const std::string& utf8, Event* event) {
        // Without the focus the event is left to the other listeners. With it, the event is
        // stopped even when insert() refuses the text, so that typing goes nowhere else.
        if (!focused_) return;
        if (edit_.insert(utf8)) refresh();
        event->stopPropagation();
    };
    keys->onKeyPressed = [this](KeyCode code, Event* event) {
        if (focused_ && handleKey(code)) event->stopPropagation();
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    refresh();
    return true;
}

// Returns true for a key that belongs to the field, even if it changes nothing, and the listener
// then stops the event. Keys outside the table and the switch return false and travel on.
bool TextField::handleKey(KeyCode code) {
    // The keys that edit the text or move the caret whatever the field holds.
    static const std::pair<KeyCode, void (TextEdit::*)()> kEdits[] = {
        {KeyCode::KEY_BACKSPACE, &TextEdit::eraseBefore},
        {KeyCode::KEY_DELETE, &TextEdit::eraseAfter},
        {KeyCode::KEY_LEFT_ARROW, &TextEdit::left},
        {KeyCode::KEY_RIGHT_ARROW, &TextEdit::right},
        {KeyCode::KEY_HOME, &TextEdit::home},
        {KeyCode::KEY_END, &TextEdit::end},
        {KeyCode::KEY_SELECT_ALL, &TextEdit::selectAll}};
    for (const auto& [key, edit] : kEdits)
        if (key == code) {
            (edit_.*edit)();
            refresh();
            return true;
        }
    switch (code) {
        case KeyCode::KEY_COPY:
            // A password never leaves its field.
            if (!masked_ && edit_.hasSelection()) setClipboardText(edit_.selectedText());
            return true;
        case KeyCode::KEY_CUT:
            // In a masked field the key is still used up, but the text stays as it is.
            if (!masked_ && edit_.hasSelection()) setClipboardText(edit_.cutSelection());
            break;
        case KeyCode::KEY_PASTE:
            paste();
            break;
        case KeyCode::KEY_ENTER:
            if (onSubmit) {
                // The copy keeps the function alive while it runs, even if the field that owns
                // onSubmit is destroyed.
                auto submit = onSubmit;  // may remove the field
                submit();
            }
            // The field may be gone by now, so this returns at once instead of reaching the
            // refresh() at the end, which would touch its members.
            return true;
        case KeyCode::KEY_TAB:
            if (onNext) {
                auto next = onNext;
                next();
            }
            return true;
        default:
            return false;
    }
    refresh();
    return true;
}

void TextField::paste() {
    std::string pasted = clipboardText();
    // A copied line often ends in a line break, which is no part of it.
    while (!pasted.empty() && (pasted.back() == '\n' || pasted.back() == '\r')) pasted.pop_back();
    // A control character left inside, such as a line break between two lines, or too great a
    // length makes insert() refuse the whole text and leave the field as it was.
    edit_.insert(pasted);
    wipeString(pasted);  // it may have been a password
}

void TextField::onExit() {
    // Leaving the scene gives up the focus, so the director's text input does not stay on for a
    // field that is no longer there.
    setFocus(false);
    Node::onExit();
}

void TextField::setText(const std::string& text) {
    edit_.setText(text);
    refresh();
}

void TextField::wipe() {
    edit_.wipe();
    refresh();
}

void TextField::setFocus(bool focused) {
    // Besides saving work, this keeps an unfocused field that is told to lose the focus from
    // turning off the text input another field is using.
    if (focused_ == focused) return;
    focused_ = focused;
    Director::getInstance()->setTextInputActive(focused);
    refresh();
}

// Each different character is measured once and then looked up, since refresh() asks for every
// character of the text on each change. A masked field needs a single entry, the dot.
float TextField::widthOf(const std::string& glyph) {
    const auto known = widths_.find(glyph);
    if (known != widths_.end()) return known->second;
    measure_->setString(glyph);
    const float width = measure_->getContentSize().width;
    widths_.emplace(glyph, width);  // a password's characters never come here: it shows dots
    return width;
}

// Rebuilds what draw() and offsetAt() rely on: the glyphs, the first one shown, the caret's x and
// the selection's edges. It must run after each change to edit_, or the drawing and the taps
// follow an old text.
void TextField::refresh() {
    const std::string& text = edit_.text();
    glyphs_.clear();
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t next = edit_.nextBoundary(at);
        std::string shown = masked_ ? std::string(kDot) : text.substr(at, next - at);
        // Measured before the string is moved into the glyph on the next line.
        const float width = widthOf(shown);
        glyphs_.push_back({at, std::move(shown), width});
        at = next;
    }
    // The glyph the caret stands before (the count at the end), then the first glyph shown: the caret in
    // view, and as much text before it as fits.
    std::size_t caretGlyph = 0;
    while (caretGlyph < glyphs_.size() && glyphs_[caretGlyph].start < edit_.caret()) ++caretGlyph;
    // Width kept for text, with space for the caret behind the last glyph: a field 520 wide leaves
    // 520 - 28 - 2 = 490.
    const float room = getContentSize().width - 2 * kPadding - kCaretWidth;
    auto widthBetween = [this](std::size_t from, std::size_t to) {
        float sum = 0;
        for (std::size_t i = from; i < to; ++i) sum += glyphs_[i].width;
        return sum;
    };
    // A caret left of the view pulls the view back to it. With a room of 490 and 30 glyphs of 20
    // each, a caret at the end moves first_ up to 6, where 24 glyphs take 480. If the text then
    // shrinks to 20 glyphs, the second loop brings first_ back to 0, so no space is wasted.
    first_ = std::min(first_, caretGlyph);
    while (first_ < caretGlyph && widthBetween(first_, caretGlyph) > room) ++first_;
    while (first_ > 0 && widthBetween(first_ - 1, glyphs_.size()) <= room) --first_;
    std::string shown;
    float used = 0;
    std::size_t last = first_;
    // Only whole glyphs are shown; the first one that would pass the room ends the text, and
    // `last` stands just after the final one shown.
    for (; last < glyphs_.size() && used + glyphs_[last].width <= room; ++last) {
        used += glyphs_[last].width;
        shown += glyphs_[last].shown;
    }
    shown_->setString(shown);
    caretX_ = kPadding + widthBetween(first_, caretGlyph);
    selectionLeft_ = selectionRight_ = 0;
    if (edit_.hasSelection()) {
        float x = kPadding;
        for (std::size_t i = first_; i < last; ++i) {
            const bool selected =
                glyphs_[i].start >= edit_.selectionStart() && glyphs_[i].start < edit_.selectionEnd();
            // A right edge of 0 means that no selected glyph has been met yet. Real edges are
            // never below kPadding, so the left edge is set only once.
            if (selected && selectionRight_ == 0) selectionLeft_ = x;
            x += glyphs_[i].width;
            if (selected) selectionRight_ = x;
        }
    }
}

std::size_t TextField::offsetAt(float x) const {
    float left = kPadding;
    for (std::size_t i = first_; i < glyphs_.size(); ++i) {
        // The middle of a glyph decides the side: for one 20 wide starting at 14, x below 24 puts
        // the caret before it and a greater x after it. A tap beyond the last glyph, or in an
        // empty field, gives the end of the text.
        if (x < left + glyphs_[i].width / 2) return glyphs_[i].start;
        left += glyphs_[i].width;
    }
    return edit_.text().size();
}

void TextField::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Size& size = getContentSize();
    renderer.fillRect(Rect(0, 0, size.width, size.height), nodeToWorld,
                      focused_ ? kFocusEdge : overlay_style::kPanelEdge);
    // Drawn over the full-size box with an inset of 2, which leaves a border of that width in the
    // edge colour.
    renderer.fillRect(Rect(2, 2, size.width - 4, size.height - 4), nodeToWorld, kFieldFill);
    if (!focused_) return;
    const float lineHeight = kFontSize * 1.2f, bottom = (size.height - lineHeight) / 2;
    // Both edges are 0 when nothing selected is in view, so no rectangle is drawn then.
    if (selectionRight_ > selectionLeft_)
        renderer.fillRect(Rect(selectionLeft_, bottom, selectionRight_ - selectionLeft_, lineHeight),
                          nodeToWorld, kSelection);
    renderer.fillRect(Rect(caretX_, bottom, kCaretWidth, lineHeight), nodeToWorld, kCaret);
}

}  // namespace tk::platform
