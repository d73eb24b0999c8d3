// The generated application package against its manifest: every listed file exists and loads (PNGs decode,
// atlas frames lie on their sheet in every language, particle plists and bitmap fonts parse and name files
// that exist, mp3s decode), the string tables are the repository's and hold every listed key.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "content/PackageFiles.h"
#include "content/src/Manifest.h"
#include "engine/render/BMFontData.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/support/PlistReader.h"

using namespace package_files;

namespace {

// Walks the manifest kind by kind and opens what it names in the generated package with the same
// libraries and parsers a reader of these files needs. SDL, its image loader and the mixer are
// started once for the suite, and the base fixture skips each test when no package was generated.
// Files, fonts and string tables go through problemWith, while frames, sounds and particle
// emitters have tests of their own. The last test checks the manifest reader itself and needs no
// package.
class PackageTest : public PackagedTest {
  protected:
    static void SetUpTestSuite() {
        SDL_Init(SDL_INIT_AUDIO);
        IMG_Init(IMG_INIT_PNG);
        // A failure is only remembered, not reported, so that a machine without an audio device
        // skips the sound test and still runs the others.
        audioOpen_ = Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
    }
    static void TearDownTestSuite() {
        // The mixer is closed before SDL_Quit takes down the audio system under it, and only if it
        // was opened.
        if (audioOpen_) Mix_CloseAudio();
        IMG_Quit();
        SDL_Quit();
    }
    // Static because the suite's set-up runs before any fixture object exists.
    static bool audioOpen_;
};
bool PackageTest::audioOpen_ = false;

// Checks a file by its kind of content; returns what is wrong, or "" when it loads.
std::string problemWith(const fs::path& path) {
    if (!fs::exists(path)) return "missing";
    const std::string ext = path.extension().string();
    if (ext == ".png") return loadPng(path) ? "" : std::string("does not decode: ") + IMG_GetError();
    if (ext == ".fnt") {
        const tk::BMFontData font = tk::BMFontData::parse(readWhole(path));
        if (font.empty()) return "has no glyphs";
        // The page name is taken relative to the folder of the .fnt file. A font that lists no
        // page makes at(0) throw, which also fails the test.
        Surface page = loadPng(path.parent_path() / font.pages.at(0));
        if (!page) return "names a page that does not decode";
        // A glyph may touch the page's far edge but not pass it: on a page 256 wide, x 250 with
        // width 6 ends at 256 and passes, width 7 ends at 257 and is reported.
        for (const auto& [code, glyph] : font.glyphs)
            if (glyph.rect.origin.x + glyph.rect.size.width > page->w ||
                glyph.rect.origin.y + glyph.rect.size.height > page->h)
                return "glyph " + std::to_string(code) + " lies outside its page";
        // A font that parses can still lack characters, so these are looked up one by one and the
        // first one absent is named.
        for (char c : std::string("0123456789,.+-%KMBT"))
            if (!font.glyphs.count(static_cast<char32_t>(c))) return std::string("lacks the glyph ") + c;
        return "";
    }
    // An empty map is taken as a failed parse, so a plist holding an empty dictionary is reported
    // too.
    if (ext == ".plist")
        return tk::PlistReader::parseDictionary(readWhole(path)).empty() ? "does not parse" : "";
    if (ext == ".ttf" || ext == ".txt") return fs::file_size(path) > 0 ? "" : "is empty";
    // Other extensions need only exist here; the entries of kind "sound" are decoded by
    // EverySoundDecodes.
    return "";
}

TEST_F(PackageTest, EveryListedFileExistsAndLoads) {
    for (const char* kind : {"file", "font", "strings"})
        for (const auto& e : entriesOfKind(kind))
            EXPECT_EQ(problemWith(kPackage / e.name), "") << e.name << " (manifest line " << e.line << ")";
}

TEST_F(PackageTest, ParticleEmittersNameATextureThatDecodes) {
    for (const char* plist : {"images/particle_texture.plist", "images/particle_texture_esa.plist",
                              "plist/particle_texture_6.plist"}) {
        const tk::ValueMap emitter = tk::PlistReader::parseDictionary(readWhole(kPackage / plist));
        ASSERT_FALSE(emitter.empty()) << plist;
        for (const char* key : {"maxParticles", "duration", "particleLifespan", "speed", "emitterType"})
            EXPECT_TRUE(emitter.count(key)) << plist << " lacks " << key;
        EXPECT_GT(emitter.at("maxParticles").asInt(), 0) << plist;
        // A finite emission, so that the effect removes itself when done.
        EXPECT_GT(emitter.at("duration").asFloat(), 0) << plist;
        // The texture is looked up beside the plist that names it, not from the package's root.
        const fs::path texture = (kPackage / plist).parent_path() / emitter.at("textureFileName").asString();
        EXPECT_TRUE(loadPng(texture)) << plist << " names " << texture;
    }
}

TEST_F(PackageTest, EveryFrameLiesOnItsSheetInEveryAtlasFile) {
    // Sheets already loaded, by atlas name, so that a sheet shared by many frames is decoded once.
    std::map<std::string, AtlasSheet> sheets;
    for (const auto& e : entriesOfKind("frame")) {
        for (const std::string& atlas : content::atlasFilesFor(e.atlas)) {
            if (!sheets.count(atlas)) {
                AtlasSheet loaded = loadAtlas(atlas);
                ASSERT_TRUE(loaded.page) << atlas << ".png does not decode";
                ASSERT_FALSE(loaded.frames.empty()) << atlas << ".plist has no frames";
                // Moved, since the sheet owns its surface through a unique_ptr and cannot be
                // copied.
                sheets[atlas] = std::move(loaded);
            }
            const AtlasSheet& sheet = sheets[atlas];
            const auto frame = sheet.frames.find(e.name);
            if (frame == sheet.frames.end()) {
                ADD_FAILURE() << e.name << " is not in " << atlas << " (manifest line " << e.line << ")";
                // A missing frame does not end the test, so one run lists every absent name; a
                // sheet that does not load ends it at once.
                continue;
            }
            tk::Rect rect;
            // For a rotated frame the region comes back with its sides swapped: a picture of 40 by
            // 60 is checked as 60 by 40, the area it really covers on the sheet.
            ASSERT_TRUE(frameRegion(frame->second, rect)) << e.name;
            EXPECT_GT(rect.size.width, 0) << e.name;
            EXPECT_LE(rect.origin.x + rect.size.width, sheet.page->w) << e.name << " in " << atlas;
            EXPECT_LE(rect.origin.y + rect.size.height, sheet.page->h) << e.name << " in " << atlas;
        }
    }
}

TEST_F(PackageTest, EverySoundDecodes) {
    if (!audioOpen_) GTEST_SKIP() << "no audio device: " << Mix_GetError();
    for (const auto& e : entriesOfKind("sound")) {
        Mix_Chunk* chunk = Mix_LoadWAV((kPackage / e.name).c_str());
        EXPECT_NE(chunk, nullptr) << e.name << ": " << Mix_GetError();
        if (chunk) {
            // A file can decode to a chunk with no samples in it, which would play as silence.
            EXPECT_GT(chunk->alen, 0u) << e.name;
            Mix_FreeChunk(chunk);
        }
    }
}

// The packaged tables are the repository's own (whose keys and placeholders the string-table tests check)
// and carry every key of the key list.
TEST_F(PackageTest, StringTablesAreTheRepositorysWithEveryKey) {
    std::vector<std::string> keys;
    std::ifstream list(kContentSource / "strings" / "keys.txt");
    // The key is the text up to the first space; a line without one is taken whole, because find
    // gives npos.
    for (std::string line; std::getline(list, line);)
        if (!line.empty() && line[0] != '#') keys.push_back(line.substr(0, line.find(' ')));
    // A list that cannot be opened yields no keys, and the loop below would then pass without
    // checking anything.
    ASSERT_FALSE(keys.empty());
    for (const auto& locale : content::packageLocales()) {
        const std::string name = "strings_" + locale + ".plist";
        const std::string packaged = readWhole(kPackage / "plist" / name);
        EXPECT_EQ(packaged, readWhole(kContentSource / "strings" / name)) << name;
        const tk::ValueMap table = tk::PlistReader::parseDictionary(packaged);
        for (const auto& key : keys) EXPECT_TRUE(table.count(key)) << key << " missing in " << name;
    }
}

}  // namespace

TEST(PackageManifest, RejectsMalformedLines) {
    const fs::path path = fs::temp_directory_path() / "tessark_manifest_test.txt";
    const std::vector<std::pair<std::string, bool>> cases = {
        {"frame hexagon.png main0\n# comment\n\nfile portrait.png\n", true},
        {"frame hexagon.png\n", false},        // a frame needs its atlas
        {"file portrait.png main0\n", false},  // a file has none
        {"picture portrait.png\n", false},     // unknown kind
    };
    // The temporary stream closes at the end of its statement, so the text is on disk before it is
    // read, and each case overwrites the last. The valid text has four lines but two entries, as
    // the comment and the blank line do not count.
    for (const auto& [text, valid] : cases) {
        std::ofstream(path) << text;
        if (valid)
            EXPECT_EQ(content::readManifest(path.string()).size(), 2u) << text;
        else
            EXPECT_THROW(content::readManifest(path.string()), std::runtime_error) << text;
    }
    fs::remove(path);
}
