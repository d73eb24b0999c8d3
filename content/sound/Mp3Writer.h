// Encodes a buffer to an mp3 file with libmp3lame, with the LAME tag (encoder delay and padding) written
// into the first frame so that gapless decoders play exactly the encoded samples.
#pragma once

#include <string>

#include "Synth.h"

namespace soundgen {

// Writes `buffer` as mono (the mix of both sides) or joint stereo at `kbps`. False on an encoder or file
// error.
bool writeMp3(const Buffer& buffer, const std::string& path, bool stereo, int kbps);

}  // namespace soundgen
