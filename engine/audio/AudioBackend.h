// What the audio engine asks of a sound device: one music stream and any number of one-shot effects.
// The SDL2_mixer backend is the real one; without a device the engine runs with no backend at all.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace tk {

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // Paths are resolved files. Each returns false when the file cannot be loaded or played.
    virtual bool playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;

    // Plays an effect once (or looping) at `volume` (0..1) and `pan` (-1 left .. 1 right).
    virtual bool playEffect(const std::string& path, bool loop, float pan, float volume) = 0;
    virtual void pauseEffects() = 0;
    virtual void resumeEffects() = 0;
    virtual void stopEffects() = 0;
    virtual bool preloadEffect(const std::string& path) = 0;
    virtual void unloadEffect(const std::string& path) = 0;
    // Bytes of decoded effects held for replay.
    virtual std::size_t keptEffectBytes() const { return 0; }
};

// Opens the default audio device through SDL2_mixer; null (with one line on stderr) when there is none.
std::unique_ptr<AudioBackend> openSdlMixerBackend();

}  // namespace tk
