// The sound effects of the package, each a short synthesised sound under its package path.
#pragma once

#include <vector>

#include "Synth.h"

namespace soundgen {

struct EffectSpec {
    const char* path;  // relative to the package, e.g. "se/click.mp3"
    double seconds;
    void (*render)(Buffer& out);
};

const std::vector<EffectSpec>& effects();

}  // namespace soundgen
