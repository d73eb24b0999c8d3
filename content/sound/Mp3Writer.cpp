// libmp3lame encoding of the generated sounds.
#include "Mp3Writer.h"

#include <lame/lame.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace soundgen {

// Sets up LAME, encodes the whole buffer in one call, flushes what the encoder still holds,
// patches the tag into the first frame and only then opens the file, so an encoding error leaves
// an existing file untouched.
bool writeMp3(const Buffer& buffer, const std::string& path, bool stereo, int kbps) {
    std::unique_ptr<lame_global_flags, decltype(&lame_close)> lame(lame_init(), &lame_close);
    if (!lame) return false;
    lame_set_in_samplerate(lame.get(), kSampleRate);
    lame_set_out_samplerate(lame.get(), kSampleRate);
    // Both sides are handed over even for a mono file; LAME mixes them down itself when the mode
    // is MONO.
    lame_set_num_channels(lame.get(), 2);
    lame_set_mode(lame.get(), stereo ? JOINT_STEREO : MONO);
    lame_set_brate(lame.get(), kbps);
    lame_set_quality(lame.get(), 2);
    lame_set_bWriteVbrTag(lame.get(), 1);
    if (lame_init_params(lame.get()) < 0) return false;

    const auto frames = static_cast<int>(buffer.frames());
    // LAME's worst case is 1.25 bytes per frame plus 7200; the second 7200 leaves room for the
    // flush. One second of sound gives 55125 + 14400 = 69525 bytes.
    std::vector<unsigned char> mp3(static_cast<size_t>(1.25 * frames + 7200 * 2));
    int size = lame_encode_buffer_ieee_float(lame.get(), buffer.left().data(), buffer.right().data(), frames,
                                             mp3.data(), static_cast<int>(mp3.size()));
    if (size < 0) return false;
    const int tail = lame_encode_flush(lame.get(), mp3.data() + size, static_cast<int>(mp3.size()) - size);
    if (tail < 0) return false;
    size += tail;

    // The first frame was reserved for the tag; now that the lengths are known, fill it in.
    unsigned char tag[8192];
    const size_t tagSize = lame_get_lametag_frame(lame.get(), tag, sizeof tag);
    if (tagSize > 0 && tagSize <= static_cast<size_t>(size)) std::copy(tag, tag + tagSize, mp3.begin());

    std::unique_ptr<FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    return file &&
           std::fwrite(mp3.data(), 1, static_cast<size_t>(size), file.get()) == static_cast<size_t>(size);
}

}  // namespace soundgen
