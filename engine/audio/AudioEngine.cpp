// The audio engine's state and its hand-over to the device backend.
#include "engine/audio/AudioEngine.h"

#include <algorithm>

#include "engine/support/FileUtils.h"

namespace tk {

namespace {
// Holds the music flags and volumes and passes requests on to a backend that may be absent, in
// which case volumes are still stored but nothing plays. musicPlaying_ becomes true only when a
// backend has accepted a track, and musicPaused_ only while musicPlaying_ is true. Pause and
// resume rely on this when they use backend_ without a null check, so code that replaces the
// backend must clear both flags.
float clampVolume(float volume) { return std::clamp(volume, 0.0f, 1.0f); }
}  // namespace

AudioEngine* AudioEngine::getInstance() {
    static AudioEngine engine;
    return &engine;
}

AudioEngine::AudioEngine() : backend_(openSdlMixerBackend()) {}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = std::move(backend);
    musicPlaying_ = musicPaused_ = false;
    // The new backend does not know the volume set earlier, so it is told at once.
    if (backend_) backend_->setMusicVolume(musicVolume_);
}

// Through the resource search path; a file found nowhere keeps its name (and then fails to load).
std::string AudioEngine::resolve(const std::string& file) const {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    return path.empty() ? file : path;
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    // A new track replaces a paused one, so the pause must not carry over to it.
    musicPaused_ = false;
    musicPlaying_ = backend_ && backend_->playMusic(resolve(file), loop);
}

void AudioEngine::stopBackgroundMusic() {
    if (backend_) backend_->stopMusic();
    musicPlaying_ = musicPaused_ = false;
}

void AudioEngine::pauseBackgroundMusic() {
    if (!musicPlaying_ || musicPaused_) return;
    backend_->pauseMusic();
    musicPaused_ = true;
}

void AudioEngine::resumeBackgroundMusic() {
    if (!musicPaused_) return;
    backend_->resumeMusic();
    musicPaused_ = false;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    if (backend_) backend_->setMusicVolume(musicVolume_);
}

bool AudioEngine::playEffect(const std::string& file, bool loop, float, float pan, float gain) {
    if (!backend_) return false;
    // The product is clamped, not the gain: a volume of 0.5 with a gain of 3 gives 1.5 and plays
    // at 1.
    return backend_->playEffect(resolve(file), loop, std::clamp(pan, -1.0f, 1.0f),
                                clampVolume(effectsVolume_ * gain));
}

void AudioEngine::pauseAllEffects() {
    if (backend_) backend_->pauseEffects();
}

void AudioEngine::resumeAllEffects() {
    if (backend_) backend_->resumeEffects();
}

void AudioEngine::stopAllEffects() {
    if (backend_) backend_->stopEffects();
}

void AudioEngine::setEffectsVolume(float volume) { effectsVolume_ = clampVolume(volume); }

void AudioEngine::preloadEffect(const std::string& file) {
    // Resolved just as in playEffect, so that both give the backend the same path for the same
    // file.
    if (backend_) backend_->preloadEffect(resolve(file));
}

void AudioEngine::unloadEffect(const std::string& file) {
    if (backend_) backend_->unloadEffect(resolve(file));
}

}  // namespace tk
