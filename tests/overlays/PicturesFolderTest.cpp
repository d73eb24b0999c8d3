// The pictures folder of the share sheet: reading the user-dirs file, the fallback to ~/Pictures and the
// dated copies that never overwrite.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/overlays/PicturesFolder.h"
#include "tessark_config.h"

namespace fs = std::filesystem;
using tk::platform::copyPictureInto;
using tk::platform::pathForDisplay;
using tk::platform::picturesDirFromUserDirs;
using tk::platform::userPicturesDir;

namespace {

// Sets an environment variable for one scope and restores it afterwards.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        // The old value is copied into a string at once, because the pointer getenv returns may no
        // longer be valid after setenv changes the same variable. previous_ stays empty when the
        // variable was not set, which is a different state from being set to an empty string.
        if (const char* old = std::getenv(name)) previous_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (previous_) {
            setenv(name_, previous_->c_str(), 1);
        } else {
            // A variable that did not exist before is removed again. Setting it to "" instead
            // would leave it present for later tests that ask getenv about it.
            unsetenv(name_);
        }
    }

  private:
    // Just the pointer is kept, so the name must outlive the object. The tests here pass string
    // literals, which do.
    const char* name_;
    std::optional<std::string> previous_;
};

// Deletes what an earlier run left before creating the folder. A leftover copy would shift the
// numbered names, and a leftover config file would spoil the check for a missing one. Two tests
// must not use the same name, or one would wipe the other's files.
fs::path freshDir(const std::string& name) {
    fs::path dir = fs::path(TESSARK_TEST_OUTPUT) / "pictures_folder" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(PicturesFolder, UserDirsValuesAreReadLikeXdgUserDir) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // An empty expected value means the text names no usable folder. The second case also loses
    // its trailing slash, and "$HOMEWORK/x" shows that $HOME must be followed by a slash or the
    // closing quote, not by more letters of a longer variable name.
    const Case cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/ann/Bilder"},
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"/data/pics/\"\n", "/data/pics"},
        {"  XDG_PICTURES_DIR=\"$HOME/Фото\"", "/home/ann/Фото"},
        {"XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"$HOME/b\"\n",
         "/home/ann/b"},  // the last one counts
        {"XDG_PICTURES_DIR=\"$HOME\"", "/home/ann"},
        {"# XDG_PICTURES_DIR=\"$HOME/x\"\n", ""},
        {"XDG_PICTURES_DIR=\"relative/dir\"", ""},
        {"XDG_PICTURES_DIR=$HOME/unquoted", ""},
        {"XDG_PICTURES_DIR=\"$HOMEWORK/x\"", ""},
        {"XDG_PICTURES_DIR=\"$HOME/unterminated", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(picturesDirFromUserDirs(c.text, "/home/ann"), c.expected);
    }
}

TEST(PicturesFolder, PathsInsideHomeAreShownFromTilde) {
    struct Case {
        const char* path;
        const char* home;
        const char* expected;
    };
    // A trailing slash on the home folder makes no difference, while a home of "/" or "" shortens
    // nothing. The home folder itself is shown in full.
    const Case cases[] = {
        {"/home/ann/Pictures/t.png", "/home/ann", "~/Pictures/t.png"},
        {"/home/ann/Pictures/t.png", "/home/ann/", "~/Pictures/t.png"},
        {"/home/annie/t.png", "/home/ann", "/home/annie/t.png"},  // a sibling, not inside
        {"/home/ann", "/home/ann", "/home/ann"},
        {"/data/t.png", "/", "/data/t.png"},
        {"/data/t.png", "", "/data/t.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(pathForDisplay(c.path, c.home), c.expected);
    }
}

TEST(PicturesFolder, FallsBackToPicturesInHomeWhenTheUserDirsFileNamesNone) {
    const fs::path home = freshDir("home");
    // Both variables point into the test's folder, so the real user's settings play no part. The
    // config folder does not exist yet, which makes the first expectation the case of a missing
    // file.
    ScopedEnv homeEnv("HOME", home.string());
    ScopedEnv configEnv("XDG_CONFIG_HOME", (home / "config").string());
    EXPECT_EQ(userPicturesDir(), (home / "Pictures").string());  // no file

    fs::create_directories(home / "config");
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the next call reads it. Opening the file again further down truncates it, leaving one entry.
    // The changing answers also require userPicturesDir to look at the file anew on each call.
    std::ofstream(home / "config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/\"\n";
    EXPECT_EQ(userPicturesDir(), (home / "Pictures").string());  // switched off: the home folder itself

    std::ofstream(home / "config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Images\"\n";
    EXPECT_EQ(userPicturesDir(), (home / "Images").string());
}

TEST(PicturesFolder, CopiesGetDatedNamesAndNeverOverwrite) {
    const fs::path dir = freshDir("copies");
    const fs::path source = dir / "screenshot.png";
    // The length is given explicitly: 8 bytes of PNG signature and the 6 of "-bytes" make 14.
    // Binary mode keeps the \r\n as it is.
    std::ofstream(source, std::ios::binary) << std::string("\x89PNG\r\n\x1a\n-bytes", 14);
    const fs::path folder = dir / "made" / "Pictures";  // created on demand

    // The same time is passed twice, so both copies want the same dated name and the second has to
    // step aside with "-2".
    const std::string first = copyPictureInto(source.string(), folder.string(), 1700000000);
    const std::string second = copyPictureInto(source.string(), folder.string(), 1700000000);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    EXPECT_EQ(fs::path(first).parent_path(), folder);
    // 1700000000 is 14 November 2023, 22:13 UTC, which is already the 15th in zones further east.
    // The prefix stops after the day's first digit so that the test passes in either case.
    EXPECT_TRUE(fs::path(first).filename().string().starts_with("tessark-2023111"));
    EXPECT_TRUE(fs::path(second).filename().string().ends_with("-2.png"));
    EXPECT_EQ(readAll(first), readAll(source));
    EXPECT_EQ(readAll(second), readAll(source));
}

TEST(PicturesFolder, AMissingPictureOrUnusableFolderCopiesNothing) {
    const fs::path dir = freshDir("failures");
    // A regular file stands where the target folder would have to be, so the folder cannot be
    // made. real.png is a readable source, which leaves the folder as the one reason for failure
    // in the two cases that use it.
    std::ofstream(dir / "blocker") << "a file where the folder should be";
    std::ofstream(dir / "real.png") << "png";
    EXPECT_EQ(copyPictureInto((dir / "missing.png").string(), (dir / "out").string(), 0), "");
    EXPECT_EQ(copyPictureInto(dir.string(), (dir / "out").string(), 0), "");  // a folder is no picture
    EXPECT_EQ(copyPictureInto("", (dir / "out").string(), 0), "");
    EXPECT_EQ(copyPictureInto((dir / "real.png").string(), (dir / "blocker").string(), 0), "");
    EXPECT_EQ(copyPictureInto((dir / "real.png").string(), "", 0), "");
    EXPECT_FALSE(fs::exists(dir / "out" / "missing.png"));
}

}  // namespace
