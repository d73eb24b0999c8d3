// The overlays' text field: it takes typed text only with the focus, erases by code point, keeps its byte
// limit, refuses control characters, shows dots for a password, and turns the director's text input on
// and off with the focus.
#include "engine/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "platform/overlays/TextField.h"
#include "support/SceneFixture.h"

using tk::platform::TextField;

class TextFieldTest : public SceneFixture {
  protected:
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
    type("123456789x");
    EXPECT_EQ(name->text(), "ada") << "beyond the limit nothing is taken";
    type("123456789");
    EXPECT_EQ(name->text(), "ada123456789");
    for (int i = 0; i < 20; ++i) press(tk::KeyCode::KEY_BACKSPACE);
    EXPECT_EQ(name->text(), "");

    int submitted = 0;
    name->onSubmit = [&] { ++submitted; };
    press(tk::KeyCode::KEY_ENTER);
    EXPECT_EQ(submitted, 1);
    name->removeFromParent();
    EXPECT_FALSE(tk::Director::getInstance()->isTextInputActive())
        << "a field that goes takes the input along";
}

TEST_F(TextFieldTest, APasswordShowsDotsAndATruncatedTextEndsOnAWholeCharacter) {
    TextField* password = field(true, 4);
    password->setText("\xe3\x81\x82\xe3\x81\x84");  // six bytes: only the first character fits
    EXPECT_EQ(password->text(), "\xe3\x81\x82");
    password->setText("abcd");
    tap({384, 512});
    step(0.1f);
    EXPECT_FALSE(savePng("text_field_password").empty());
    EXPECT_EQ(password->text(), "abcd");
}
