// The language window of the settings menu: the four languages under their own names, the current one
// checked and disabled. A choice stores the language, reloads the string table and restarts the screens
// through the loading scene, which loads the language's pictures; the game in progress resumes.
#pragma once

#include <string>

#include "Modal.h"

namespace tk {
class Label;
}

class SelectLanguage : public Modal {
  public:
    // The rows from top to bottom: caption and the language type it stores.
    struct Row {
        const char* caption;
        int languageType;
    };
    static const Row ROWS[4];

    TK_CREATE_FUNC(SelectLanguage)
    // Builds the window; the settings menu calls it right after adding the window.
    void showWindow();
    // Stores the language type, reloads the texts and replaces the scene with the loading scene.
    void select(int languageType);
    // A label of the text as written (never translated), in the text colour.
    static tk::Label* getLabel(const std::string& text, int size);

  protected:
    SelectLanguage() = default;

  private:
    int currentType = 0;
};
