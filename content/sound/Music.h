// The three music loops of the package (title, puzzle, roster), each a whole number of bars whose tail is
// folded back onto its start so that it loops without a seam.
#pragma once

#include <vector>

#include "Synth.h"

namespace soundgen {

struct MusicSpec {
    const char* path;  // e.g. "bgm/main.mp3"
    Buffer (*render)();
};

const std::vector<MusicSpec>& musicLoops();

}  // namespace soundgen
