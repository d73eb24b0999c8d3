// The overlays' text field: it takes typed text only with the focus, erases by code point, keeps its byte
// limit, refuses control characters, shows dots for a password, and turns the director's text input on
// and off with the focus; each editing key, the clipboard (never for a password), and a caret kept in view.
#include <SDL.h>

#include <vector>

#include "engine/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/Clipboard.h"
#include "platform/overlays/TextField.h"
#include "support/SceneFixture.h"

using tk::platform::TextField;

// Puts one field into a running scene and feeds text and keys straight into the director's event
// dispatcher, without real SDL events. What is sent this way reaches the field once it has the
// focus, which a tap on its centre at (384, 512) gives. A test therefore creates the field, taps
// it, and then types or presses keys.
class TextFieldTest : public SceneFixture {
  protected:
    // The field is 400 points wide and centred on x = 384, so it spans 184 to 584; the tests that
    // click at its edges count on these numbers. The caller gets a borrowed pointer, as the field
    // belongs to the scene's tree.
    TextField* field(bool masked, std::size_t maxBytes) {
        auto* scene = tk::Scene::create();
        TextField* created = TextField::create({400, 60}, masked, maxBytes);
        created->setPosition(384, 512);
        scene->addChild(created);
        runScene(scene);
        return created;
    }
    void type(const std::string& text) {
        tk::Director::getInstance()->getEventDispatcher()->dispatchText(text);
    }
    void press(tk::KeyCode code) {
        tk::Director::getInstance()->getEventDispatcher()->dispatchKey(code, true);
    }
};

TEST_F(TextFieldTest, TypingNeedsTheFocusAndErasesWholeCharacters) {
    TextField* name = field(false, 12);
    // Sent before the tap, so the field has no focus yet and the text must be dropped, not kept
    // for later.
    type("lost");
    EXPECT_EQ(name->text(), "");
    tap({384, 512});
    EXPECT_TRUE(name->hasFocus());
    EXPECT_TRUE(tk::Director::getInstance()->isTextInputActive());
    type("ada");
    type("\xe3\x81\x82");  // one Japanese character, three bytes
    EXPECT_EQ(name->text(), "ada\xe3\x81\x82");
    press(tk::KeyCode::KEY_BACKSPACE);
    EXPECT_EQ(name->text(), "ada");
    type("\t");
    type("\x7f");
    EXPECT_EQ(name->text(), "ada") << "control characters are no text";
    // "ada" and these ten characters would make 13 bytes against a limit of 12. Typed text is
    // taken whole or not at all; the nine characters that follow reach exactly 12 and are
    // accepted.
    type("123456789x");
    EXPECT_EQ(name->text(), "ada") << "beyond the limit nothing is taken";
    type("123456789");
    EXPECT_EQ(name->text(), "ada123456789");
    // Twenty presses on twelve characters: the last eight meet an empty field and must do nothing.
    for (int i = 0; i < 20; ++i) press(tk::KeyCode::KEY_BACKSPACE);
    EXPECT_EQ(name->text(), "");

    int submitted = 0;
    // The callback holds a reference to the local counter, so it may not fire after the test
    // function has ended.
    name->onSubmit = [&] { ++submitted; };
    press(tk::KeyCode::KEY_ENTER);
    EXPECT_EQ(submitted, 1);
    name->removeFromParent();
    EXPECT_FALSE(tk::Director::getInstance()->isTextInputActive())
        << "a field that goes takes the input along";
}

TEST_F(TextFieldTest, APasswordShowsDotsAndATruncatedTextEndsOnAWholeCharacter) {
    TextField* password = field(true, 4);
    // The limit of 4 bytes falls inside the second character, so the text is cut back to 3 bytes
    // instead of leaving a broken sequence. Unlike typing, which refuses text that is too long,
    // setText shortens it.
    password->setText("\xe3\x81\x82\xe3\x81\x84");  // six bytes: only the first character fits
    EXPECT_EQ(password->text(), "\xe3\x81\x82");
    password->setText("abcd");
    tap({384, 512});
    step(0.1f);
    EXPECT_FALSE(savePng("text_field_password").empty());
    // The dots belong to the display alone: text() still returns the real characters after the
    // field has been drawn.
    EXPECT_EQ(password->text(), "abcd");
}

namespace {

using tk::KeyCode;

// Keys after the text is set (caret at its end): the text and caret they leave. "é" and "あ" are two and
// three bytes: every move and erase steps over whole characters.
TEST_F(TextFieldTest, EachEditingKeyMovesTheCaretOrEditsAroundIt) {
    const struct {
        const char* name;
        std::string text;
        std::vector<KeyCode> keys;
        std::string typed;  // typed after the keys
        std::string expected;
        // The caret counts bytes, not characters. In "a\xc3\xa9" it starts at 3, and one step left
        // lands on 1, because the second character takes two bytes.
        std::size_t caret;
    } cases[] = {
        {"left", "abc", {KeyCode::KEY_LEFT_ARROW}, "", "abc", 2},
        {"left over a two-byte character", "a\xc3\xa9", {KeyCode::KEY_LEFT_ARROW}, "", "a\xc3\xa9", 1},
        {"left stops at the start", "ab", {KeyCode::KEY_HOME, KeyCode::KEY_LEFT_ARROW}, "", "ab", 0},
        {"right stops at the end", "ab", {KeyCode::KEY_RIGHT_ARROW}, "", "ab", 2},
        {"right over a three-byte character",
         "\xe3\x81\x82z",
         {KeyCode::KEY_HOME, KeyCode::KEY_RIGHT_ARROW},
         "",
         "\xe3\x81\x82z",
         3},
        {"home, then typing inserts", "bc", {KeyCode::KEY_HOME}, "a", "abc", 1},
        {"end", "abc", {KeyCode::KEY_HOME, KeyCode::KEY_END}, "d", "abcd", 4},
        {"typing in the middle", "ac", {KeyCode::KEY_LEFT_ARROW}, "b", "abc", 2},
        {"backspace in the middle", "abc", {KeyCode::KEY_LEFT_ARROW, KeyCode::KEY_BACKSPACE}, "", "ac", 1},
        {"backspace at the start", "abc", {KeyCode::KEY_HOME, KeyCode::KEY_BACKSPACE}, "", "abc", 0},
        {"backspace over a two-byte character", "a\xc3\xa9", {KeyCode::KEY_BACKSPACE}, "", "a", 1},
        {"delete", "abc", {KeyCode::KEY_HOME, KeyCode::KEY_DELETE}, "", "bc", 0},
        {"delete at the end", "abc", {KeyCode::KEY_DELETE}, "", "abc", 3},
        {"delete before a three-byte character",
         "\xe3\x81\x82z",
         {KeyCode::KEY_HOME, KeyCode::KEY_DELETE},
         "",
         "z",
         0},
        {"select all, then typing replaces", "abc", {KeyCode::KEY_SELECT_ALL}, "x", "x", 1},
        {"select all, then backspace", "abc", {KeyCode::KEY_SELECT_ALL, KeyCode::KEY_BACKSPACE}, "", "", 0},
        {"select all, then delete",
         "abc",
         {KeyCode::KEY_HOME, KeyCode::KEY_SELECT_ALL, KeyCode::KEY_DELETE},
         "",
         "",
         0},
        {"select all, then left goes to the start",
         "abc",
         {KeyCode::KEY_SELECT_ALL, KeyCode::KEY_LEFT_ARROW},
         "",
         "abc",
         0},
        {"select all, then right goes to the end",
         "abc",
         {KeyCode::KEY_HOME, KeyCode::KEY_SELECT_ALL, KeyCode::KEY_RIGHT_ARROW},
         "",
         "abc",
         3},
        {"typing past the limit is refused whole", "abcdefghij", {KeyCode::KEY_HOME}, "xyz", "abcdefghij", 0},
    };
    // One field serves the whole table and is tapped once. That works because setText puts the
    // caret at the end and no selection carries over from the case before: "delete at the end"
    // relies on a caret of 3 without pressing any key first. In the last case 10 bytes and 3 typed
    // ones would pass the limit of 12, so text and caret both stay as they were.
    TextField* edited = field(false, 12);
    tap({384, 512});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        edited->setText(c.text);
        for (KeyCode key : c.keys) press(key);
        if (!c.typed.empty()) type(c.typed);
        EXPECT_EQ(edited->text(), c.expected);
        EXPECT_EQ(edited->caret(), c.caret);
    }
}

TEST_F(TextFieldTest, CopyCutAndPasteGoThroughTheDesktopClipboard) {
    // SDL's clipboard needs the video subsystem, so it is started before the first copy and shut
    // down after the last paste.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    TextField* name = field(false, 16);
    tap({384, 512});
    type("ada lovelace");
    press(KeyCode::KEY_SELECT_ALL);
    press(KeyCode::KEY_COPY);
    EXPECT_EQ(tk::clipboardText(), "ada lovelace");
    EXPECT_EQ(name->text(), "ada lovelace") << "copying keeps the text";
    press(KeyCode::KEY_CUT);
    EXPECT_EQ(name->text(), "");
    press(KeyCode::KEY_PASTE);
    // The cut has emptied the field, so the first paste brings it to 12 bytes. The second would
    // make 24 against a limit of 16 and is refused whole.
    press(KeyCode::KEY_PASTE);
    EXPECT_EQ(name->text(), "ada lovelace") << "a second paste would pass the limit";
    press(KeyCode::KEY_HOME);
    // Without the line break two bytes are left, and 2 + 12 = 14 still fits into 16.
    tk::setClipboardText("\xc3\xa9\n");
    press(KeyCode::KEY_PASTE);
    // The expected text is written as two literals because a hex escape swallows each hex digit
    // that follows it: in one piece, the letters "ada" would be read as part of \xa9.
    EXPECT_EQ(name->text(),
              "\xc3\xa9"
              "ada lovelace")
        << "pasted at the caret, the line break left out";
    // A tab is treated differently from the line break above: nothing of this paste arrives, not
    // even the two letters, which would have taken the 14 bytes to exactly 16.
    tk::setClipboardText("a\tb");
    press(KeyCode::KEY_PASTE);
    EXPECT_EQ(name->text(),
              "\xc3\xa9"
              "ada lovelace")
        << "control characters are no text";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(TextFieldTest, APasswordTakesAPasteButNeverGivesItsTextToTheClipboard) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    TextField* password = field(true, 64);
    tap({384, 512});
    tk::setClipboardText("from a password manager");
    press(KeyCode::KEY_PASTE);
    EXPECT_EQ(password->text(), "from a password manager");
    // A known marker replaces the pasted text on the clipboard. Without it, a copy that leaked the
    // password would put back the same words and go unnoticed.
    tk::setClipboardText("untouched");
    press(KeyCode::KEY_SELECT_ALL);
    press(KeyCode::KEY_COPY);
    press(KeyCode::KEY_CUT);
    EXPECT_EQ(tk::clipboardText(), "untouched");
    EXPECT_EQ(password->text(), "from a password manager") << "cut does nothing either";
    // The pasted text contains the word "password" on purpose, so finding it in the shown text
    // would mean that real characters are displayed.
    EXPECT_EQ(password->shownText().find("password"), std::string::npos) << "only dots show";
    password->wipe();
    EXPECT_EQ(password->text(), "");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(TextFieldTest, ALongEntryKeepsTheCaretInViewAndAClickPlacesIt) {
    TextField* name = field(false, 200);
    tap({384, 512});
    const std::string longText = "the quick brown fox jumps over the lazy dog and runs far away";
    // The text is 61 bytes long, far below the limit of 200. What cuts the shown part short is the
    // width of the field.
    type(longText);
    // At the end: the end shows, the start does not.
    EXPECT_NE(name->shownText().find("away"), std::string::npos);
    EXPECT_EQ(name->shownText().find("the quick"), std::string::npos);
    press(KeyCode::KEY_HOME);
    // rfind with position 0 can match at the very start and nowhere else, so this checks that the
    // shown text begins with these words.
    EXPECT_EQ(name->shownText().rfind("the quick", 0), 0u);
    EXPECT_EQ(name->shownText().find("away"), std::string::npos);
    // A click at the field's left edge puts the caret before the first character, one at its right edge
    // after the last one shown.
    press(KeyCode::KEY_END);
    // x = 194 lies 10 points inside the left edge. With the end of the text in view, the first
    // shown character has the index of the whole length less the shown length; the subtraction
    // holds because the field is not masked and the text is plain ASCII.
    tap({384 - 190, 512});
    EXPECT_EQ(name->caret(), longText.size() - name->shownText().size());
    // x = 583 is one point inside the right edge, behind the last shown character, so the caret
    // goes back to the end of the text.
    tap({384 + 199, 512});
    EXPECT_EQ(name->caret(), longText.size());
    press(KeyCode::KEY_HOME);
    tap({384 - 200 + 14, 512});
    EXPECT_EQ(name->caret(), 0u);
    step(0.1f);
    EXPECT_FALSE(savePng("text_field_caret").empty());
}

}  // namespace
