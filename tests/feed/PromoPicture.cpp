// Promotion pictures for the feed tests.
#include "feed/PromoPicture.h"

#include "TranslateManager.h"
#include "engine/render/Label.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/support/FileUtils.h"

std::string drawPromoPicture(int width, int height, const std::string& title, const std::string& line,
                             const tk::Color4B& colour) {
    // Without a render texture there is nothing to draw on, and the caller gets an empty string
    // instead of PNG bytes.
    tk::RenderTexture* picture = tk::RenderTexture::create(width, height);
    if (!picture) return "";
    auto* card = tk::LayerColor::create(colour, float(width), float(height));
    const float w = float(width), h = float(height);
    if (tk::Sprite* hero = tk::Sprite::createWithSpriteFrameName("main_chara_2_0.png")) {
        // The hero fills the full height without a title and 80 percent of it with one. On a 640
        // by 400 card with a title it is 320 high and centred 140.8 from the left, which leaves
        // the right side for the text.
        hero->setScale(h * (title.empty() ? 1.0f : 0.8f) / hero->getContentSize().height);
        hero->setPosition(title.empty() ? w * 0.5f : w * 0.22f, h * 0.5f);
        card->addChild(hero);
    }
    TranslateManager* texts = TranslateManager::getInstance();
    // The text grows with the card: a height of 400 gives a title of size 64 and a line of size
    // 32.
    const int titleSize = int(h * 0.16f);
    if (tk::Label* heading = title.empty() ? nullptr : texts->getLabel(title, titleSize)) {
        heading->setPosition(w * 0.66f, h * (line.empty() ? 0.5f : 0.62f));
        card->addChild(heading);
    }
    if (tk::Label* text = line.empty() ? nullptr : texts->getLabel(line, titleSize / 2, {255, 255, 255})) {
        text->setPosition(w * 0.66f, h * 0.32f);
        card->addChild(text);
    }
    picture->begin();
    picture->draw(card);
    picture->end();
    // The picture goes through a file to become PNG bytes. Each call uses the same file name, so
    // the bytes are read back at once.
    return tk::FileUtils::getInstance()->getStringFromFile(picture->saveToFile("promo_picture.png"));
}
