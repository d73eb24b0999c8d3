// Pictures decoded ahead on worker threads: addImage hands out the same texture (or the same refusal and
// warning) as when it reads the file itself, textures made ahead stay out of the cache until asked for,
// and what nobody took can be dropped.
#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/render/TextureCache.h"
#include "support/SceneFixture.h"

namespace {

class DecodeAheadTest : public SceneFixture {
  protected:
    // A copy of the fixture picture, or a damaged copy (its first half), under `name` in the data folder.
    std::string writePicture(const std::string& name, bool damaged) {
        const std::string from = fixturePath("images/atlas.png"), to = writablePath() + name;
        std::filesystem::copy_file(from, to);
        if (damaged) std::filesystem::resize_file(to, std::filesystem::file_size(to) / 2);
        return to;
    }
};

TEST_F(DecodeAheadTest, GivesTheSameTextureOrTheSameRefusalAsReadingTheFileThen) {
    auto& textures = tk::TextureCache::getInstance();
    const auto expected = textures.addImage(fixturePath("images/atlas.png"));
    ASSERT_NE(expected, nullptr);
    struct Case {
        const char* name;
        bool damaged, ahead, madeAhead;
        bool toFill = false;  // its texture made before it is decoded
    };
    for (const Case& c :
         {Case{"plain.png", false, false, false}, Case{"ahead.png", false, true, false},
          Case{"made.png", false, true, true}, Case{"filled.png", false, true, true, true},
          Case{"broken.png", true, false, false}, Case{"broken-ahead.png", true, true, false},
          Case{"broken-made.png", true, true, true}, Case{"broken-filled.png", true, true, true, true}}) {
        SCOPED_TRACE(c.name);
        const std::string path = writePicture(c.name, c.damaged);
        if (c.ahead) textures.decodeAhead(path);
        if (c.toFill) textures.makeTexturesToFill();
        EXPECT_EQ(textures.isDecodingAhead(path), c.ahead);
        if (c.madeAhead) {
            // The small picture has long been decoded; its texture is made, but kept aside.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            textures.makeTexturesAhead();
            EXPECT_EQ(textures.getTextureForKey(path), nullptr) << "made ahead, not yet handed out";
        }
        testing::internal::CaptureStderr();
        const auto texture = textures.addImage(path);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(textures.isDecodingAhead(path)) << "taken";
        if (c.damaged) {
            EXPECT_EQ(texture, nullptr);
            EXPECT_NE(said.find("the image '" + path + "' cannot be read"), std::string::npos) << said;
        } else {
            ASSERT_NE(texture, nullptr);
            EXPECT_EQ(texture->pixelsWide(), expected->pixelsWide());
            EXPECT_EQ(texture->pixelsHigh(), expected->pixelsHigh());
            EXPECT_EQ(textures.getTextureForKey(path), texture);
        }
    }
}

TEST_F(DecodeAheadTest, SkipsCachedAndMissingFilesAndDropsWhatNobodyTook) {
    auto& textures = tk::TextureCache::getInstance();
    const std::string cached = fixturePath("images/atlas.png");
    ASSERT_NE(textures.addImage(cached), nullptr);
    textures.decodeAhead(cached);
    textures.decodeAhead(writablePath() + "missing.png");
    EXPECT_FALSE(textures.isDecodingAhead(cached));
    EXPECT_FALSE(textures.isDecodingAhead(writablePath() + "missing.png"));

    const std::string unused = writePicture("unused.png", false);
    textures.decodeAhead(unused);
    textures.makeTexturesAhead();
    textures.discardDecodesAhead();
    EXPECT_FALSE(textures.isDecodingAhead(unused));
    EXPECT_EQ(textures.getTextureForKey(unused), nullptr);
}

}  // namespace
