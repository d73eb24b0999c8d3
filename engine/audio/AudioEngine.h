// The engine's simple audio engine: one background music track and short effects, with volumes,
// preloading and pause/resume of everything. With no audio device it keeps its state and stays silent.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace tk {

class AudioEngine {
  public:
    // The engine-wide instance; opens the audio device on first use.
    static AudioEngine* getInstance();

    // Music. The file is resolved through the resource search path; a missing file plays nothing.
    void playBackgroundMusic(const std::string& file, bool loop);
    // Stops the music; its data is kept (released only when another track is played).
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const { return musicPlaying_ && !musicPaused_; }
    bool isBackgroundMusicPaused() const { return musicPaused_; }
    // Music volume, 0..1; 1 at start.
    float getBackgroundMusicVolume() const { return musicVolume_; }
    void setBackgroundMusicVolume(float volume);

    // Effects. `pitch` is accepted for the callers' sake; effects always play at their own pitch.
    // Returns true when the effect started.
    bool playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                    float gain = 1.0f);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    // Effects volume, 0..1, applied to every effect started afterwards; 1 at start.
    float getEffectsVolume() const { return effectsVolume_; }
    void setEffectsVolume(float volume);
    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);

    // True when sound reaches a device.
    bool hasDevice() const { return backend_ != nullptr; }
    // Replaces the device (tests install a recording one; null runs silent). No music plays
    // afterwards; the volumes are kept.
    void setBackend(std::unique_ptr<AudioBackend> backend);

  private:
    AudioEngine();
    std::string resolve(const std::string& file) const;

    std::unique_ptr<AudioBackend> backend_;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

}  // namespace tk
