// The server program's log file: lines arrive whole and in order, and the file rotates at its cap keeping a
// bounded number of old files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "server/LogSink.h"

namespace fs = std::filesystem;

// Fills a log sink well past its cap in timed batches, then reads the files it leaves on disk. The
// sink lives in an inner block, so its destructor has run before the sizes and the last line are
// looked at. A second sink, on a folder that does not exist, shows that a bad path is reported
// through ready() with the path in its message.
TEST(LogSinkTest, TheFileRotatesAtItsCapAndKeepsAFewOldOnes) {
    std::string pattern = (fs::temp_directory_path() / "tessark-log-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    const std::string file = (dir / "requests.log").string();
    {
        tessark::server::LogSink sink(file, 1000, 2);
        std::string error;
        ASSERT_TRUE(sink.ready(error)) << error;
        for (int round = 0; round < 6; ++round) {
            // A line is 43 characters and a newline, 44 bytes, so a round adds 528 and six rounds
            // 3168. Three files of 1000 bytes cannot hold that, so the oldest lines must be gone.
            for (int i = 0; i < 12; ++i)
                sink.write("round " + std::to_string(round) + " line " + std::string(30, 'x'));
            std::this_thread::sleep_for(std::chrono::milliseconds(150));  // past one write-out
        }
        sink.write("the last line");
    }
    EXPECT_TRUE(fs::exists(file + ".1"));
    EXPECT_TRUE(fs::exists(file + ".2"));
    EXPECT_FALSE(fs::exists(file + ".3")) << "two old files kept";
    for (const std::string& name : {file, file + ".1", file + ".2"})
        EXPECT_LE(fs::file_size(name), 1000u) << name;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("round 5 line"), std::string::npos);
    EXPECT_EQ(text.str().substr(text.str().size() - 14), "the last line\n") << "written out at the end";
    fs::remove_all(dir);

    tessark::server::LogSink unwritable("/nonexistent-folder/requests.log", 1000, 2);
    std::string error;
    EXPECT_FALSE(unwritable.ready(error));
    EXPECT_NE(error.find("/nonexistent-folder/requests.log"), std::string::npos);
}
