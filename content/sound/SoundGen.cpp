// tessark_soundgen: synthesises the package's effects and music loops and writes them as mp3.
// Usage: tessark_soundgen --out PACKAGE_DIR
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "Effects.h"
#include "Mp3Writer.h"
#include "Music.h"

namespace {

// Renders the effects and songs in parallel and encodes them to files under the directory given on
// the command line. main starts one asynchronous job per table entry; a job fills its own Buffer
// and passes it to writeSound, which creates the folder and calls writeMp3. main then gathers the
// success flags into the exit code.
constexpr int kEffectKbps = 80;  // mono
constexpr int kMusicKbps = 112;  // joint stereo

bool writeSound(const soundgen::Buffer& sound, const std::filesystem::path& path, bool stereo, int kbps) {
    std::error_code ignored;
    // The error can be dropped because a missing folder makes the write below fail, and that is
    // reported.
    std::filesystem::create_directories(path.parent_path(), ignored);
    if (soundgen::writeMp3(sound, path.string(), stereo, kbps)) return true;
    std::fprintf(stderr, "tessark_soundgen: cannot write %s\n", path.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || std::strcmp(argv[1], "--out") != 0) {
        std::fprintf(stderr, "usage: %s --out PACKAGE_DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[2];
    const auto began = std::chrono::steady_clock::now();
    // Every sound is independent: render and encode them side by side (the output does not depend on order).
    std::vector<std::future<bool>> jobs;
    for (const soundgen::EffectSpec& effect : soundgen::effects()) {
        jobs.push_back(std::async(std::launch::async, [&out, &effect] {
            soundgen::Buffer sound(effect.seconds);
            effect.render(sound);
            // Effects are levelled and faded here, while songs already do both in renderSong.
            sound.normalise(0.85);
            sound.fadeEdges(0.002);
            return writeSound(sound, out / effect.path, false, kEffectKbps);
        }));
    }
    for (const soundgen::MusicSpec& music : soundgen::musicLoops()) {
        jobs.push_back(std::async(std::launch::async, [&out, &music] {
            return writeSound(music.render(), out / music.path, true, kMusicKbps);
        }));
    }
    bool ok = true;
    // get() stands before && so that the loop still waits for the remaining jobs after one has
    // failed.
    for (auto& job : jobs) ok = job.get() && ok;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("tessark_soundgen: %zu effects and %zu music loops in %.2f s\n", soundgen::effects().size(),
                soundgen::musicLoops().size(), seconds);
    return ok ? 0 : 1;
}
