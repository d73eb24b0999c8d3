// The editing model of a one-line text field: UTF-8 text within a byte limit, a caret between whole
// characters, a selection (all of it, after select-all) that typing, Backspace and Delete replace, caret
// moves, and wiping: the text lives in one buffer reserved once, overwritten before it is let go, so a
// password leaves no copies behind in freed memory.
#pragma once

#include <cstddef>
#include <string>

namespace tk::platform {

class TextEdit {
  public:
    explicit TextEdit(std::size_t maxBytes = 0) { setMaxBytes(maxBytes); }
    ~TextEdit() { wipe(); }
    TextEdit(const TextEdit&) = delete;
    TextEdit& operator=(const TextEdit&) = delete;

    const std::string& text() const { return text_; }
    std::size_t maxBytes() const { return maxBytes_; }
    // A new limit; the text is wiped.
    void setMaxBytes(std::size_t maxBytes);
    // Byte offsets, always on character boundaries; the selection runs between anchor and caret.
    std::size_t caret() const { return caret_; }
    bool hasSelection() const { return anchor_ != caret_; }
    std::size_t selectionStart() const { return anchor_ < caret_ ? anchor_ : caret_; }
    std::size_t selectionEnd() const { return anchor_ < caret_ ? caret_ : anchor_; }
    std::string selectedText() const;

    // Replaces the text (cut before the character that would not fit whole); the caret goes to the end.
    void setText(const std::string& text);
    // Types or pastes `utf8` over the selection at the caret. Control characters are no text, and a text
    // that would pass the limit is refused whole (nothing of it is taken): false then.
    bool insert(const std::string& utf8);
    void eraseBefore();  // Backspace: the selection, else the character before the caret
    void eraseAfter();   // Delete: the selection, else the character after the caret
    // Caret moves; each drops the selection (left and right to its start and end).
    void left();
    void right();
    void home();
    void end();
    // The caret at `offset`, moved back to the start of the character it falls in.
    void placeCaret(std::size_t offset);
    void selectAll();
    // Removes the selection and returns it.
    std::string cutSelection();
    // Overwrites the text's bytes and empties it.
    void wipe();

    // The start of the character before `offset` and the end of the one at it.
    std::size_t previousBoundary(std::size_t offset) const;
    std::size_t nextBoundary(std::size_t offset) const;

  private:
    void eraseSelection();

    std::string text_;
    std::size_t maxBytes_ = 0;
    std::size_t caret_ = 0, anchor_ = 0;
};

// Overwrites a string's bytes (the optimiser may not drop it) and empties it.
void wipeString(std::string& text);

}  // namespace tk::platform
