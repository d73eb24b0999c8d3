// The text field editing model: inserting, erasing and moving on UTF-8 boundaries, and wiping.
#include "platform/overlays/TextEdit.h"

#include <algorithm>

#include "common/Utf8.h"

namespace tk::platform {

namespace {

// Looking at single bytes is enough for UTF-8: the bytes of a multi-byte character are all 0x80 or
// above, outside ASCII.
bool hasControlCharacter(const std::string& utf8) {
    return std::any_of(utf8.begin(), utf8.end(), [](unsigned char c) { return tessark::isAsciiControl(c); });
}

// Zeroes the bytes from `from` to the end of the string's buffer (growing within its capacity, which
// moves nothing), then leaves the string `from` bytes long.
void zeroFrom(std::string& text, std::size_t from) {
    text.resize(text.capacity());
    // Writes through a volatile pointer may not be dropped, even though the resize below cuts
    // these bytes off again.
    volatile char* bytes = text.data();
    for (std::size_t i = from; i < text.size(); ++i) bytes[i] = 0;
    text.resize(from);
}

}  // namespace

void wipeString(std::string& text) { zeroFrom(text, 0); }

void TextEdit::setMaxBytes(std::size_t maxBytes) {
    // The wipe comes before the reserve, which may move the text to a new buffer and free the old
    // one with its bytes still in it.
    wipe();
    maxBytes_ = maxBytes;
    text_.reserve(maxBytes + 1);
}

std::string TextEdit::selectedText() const {
    return text_.substr(selectionStart(), selectionEnd() - selectionStart());
}

// `text` must not be this object's own text(), which the wipe empties before the append. With a
// limit of 4, "abc" followed by a three-byte character is first cut at 4, inside that character,
// then moved back to 3, leaving "abc".
void TextEdit::setText(const std::string& text) {
    std::size_t cut = std::min(text.size(), maxBytes_);
    while (cut < text.size() && cut > 0 && tessark::isUtf8Continuation(text[cut])) --cut;
    wipe();
    text_.append(text, 0, cut);
    caret_ = anchor_ = text_.size();
}

bool TextEdit::insert(const std::string& utf8) {
    if (hasControlCharacter(utf8)) return false;
    // Selected bytes do not count, since they are replaced: with a limit of 10, a full text with 4
    // bytes selected takes 4 new ones but not 5. Checking before erasing keeps text and selection
    // intact on a refusal.
    if (text_.size() - (selectionEnd() - selectionStart()) + utf8.size() > maxBytes_) return false;
    eraseSelection();
    text_.insert(caret_, utf8);
    caret_ += utf8.size();
    anchor_ = caret_;
    return true;
}

void TextEdit::eraseSelection() {
    const std::size_t start = selectionStart(), length = selectionEnd() - start;
    // Erasing in place moves the tail over the erased bytes; what the tail leaves behind is zeroed.
    text_.erase(start, length);
    zeroFrom(text_, text_.size());
    caret_ = anchor_ = start;
}

void TextEdit::eraseBefore() {
    // With nothing selected, the character before the caret is made the selection and then erased.
    // At offset 0 that selection is empty and nothing happens.
    if (!hasSelection()) anchor_ = previousBoundary(caret_);
    eraseSelection();
}

void TextEdit::eraseAfter() {
    if (!hasSelection()) anchor_ = nextBoundary(caret_);
    eraseSelection();
}

// With a selection the caret only goes to its start; it does not step a character further.
void TextEdit::left() { caret_ = anchor_ = hasSelection() ? selectionStart() : previousBoundary(caret_); }

void TextEdit::right() { caret_ = anchor_ = hasSelection() ? selectionEnd() : nextBoundary(caret_); }

void TextEdit::home() { caret_ = anchor_ = 0; }

void TextEdit::end() { caret_ = anchor_ = text_.size(); }

void TextEdit::placeCaret(std::size_t offset) {
    offset = std::min(offset, text_.size());
    while (offset > 0 && offset < text_.size() && tessark::isUtf8Continuation(text_[offset])) --offset;
    caret_ = anchor_ = offset;
}

void TextEdit::selectAll() {
    anchor_ = 0;
    caret_ = text_.size();
}

std::string TextEdit::cutSelection() {
    std::string cut = selectedText();
    eraseSelection();
    return cut;
}

void TextEdit::wipe() {
    wipeString(text_);
    caret_ = anchor_ = 0;
}

// Steps back over continuation bytes to a lead byte: with "a" and a three-byte character, offset 4
// passes 3 and 2 and ends at 1.
std::size_t TextEdit::previousBoundary(std::size_t offset) const {
    if (offset == 0) return 0;
    --offset;
    while (offset > 0 && tessark::isUtf8Continuation(text_[offset])) --offset;
    return offset;
}

// Steps on to the next lead byte or the end of the text: in the same example offset 1 leads to 4.
// TextField::refresh() splits the text into characters with it.
std::size_t TextEdit::nextBoundary(std::size_t offset) const {
    if (offset >= text_.size()) return text_.size();
    ++offset;
    while (offset < text_.size() && tessark::isUtf8Continuation(text_[offset])) ++offset;
    return offset;
}

}  // namespace tk::platform
