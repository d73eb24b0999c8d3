// AudioManager over the engine's audio engine; the switches are read from the key/value store on every call.
#include "AudioManager.h"

#include "engine/audio/AudioEngine.h"
#include "engine/support/UserDefault.h"

namespace {

constexpr float kEffectsVolume = 0.7f;

tk::AudioEngine* engine() { return tk::AudioEngine::getInstance(); }

// A switch is on only when it reads exactly 1; a key never written reads as 1.
bool switchIsOn(const char* key) { return tk::UserDefault::getInstance()->getIntegerForKey(key, 1) == 1; }

}  // namespace

AudioManager* AudioManager::getInstance() {
    // Created on the first call and kept until the process ends; the constructor sets the effects
    // volume at that same moment.
    static AudioManager* instance = new AudioManager();
    return instance;
}

AudioManager::AudioManager() { engine()->setEffectsVolume(kEffectsVolume); }

bool AudioManager::isMusicOn() { return switchIsOn("key_sound"); }

bool AudioManager::isEffectsOn() { return switchIsOn("key_se"); }

void AudioManager::playBGM(const std::string& file, bool loop) {
    // The name is remembered even while music is off, so asking again for the same file after the
    // switch is turned on, or after stopBGM, returns here. restartBGM is the call that makes the
    // current file sound again.
    if (file == currentMusic_) return;
    currentMusic_ = file;
    if (isMusicOn()) engine()->playBackgroundMusic(file, loop);
}

void AudioManager::restartBGM() {
    // Loops whatever flag playBGM was given, because only the file name is remembered.
    if (isMusicOn()) engine()->playBackgroundMusic(currentMusic_, true);
}

void AudioManager::stopBGM() { engine()->stopBackgroundMusic(); }

void AudioManager::stopBackgroundMusic() { engine()->stopBackgroundMusic(); }

void AudioManager::playSE(const std::string& file) { playEffect(file); }

void AudioManager::playVOICE(const std::string& file) { playEffect(file); }

void AudioManager::playEffect(const std::string& file) {
    if (isEffectsOn()) engine()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void AudioManager::preloadEffect(const std::string& file) {
    if (isEffectsOn()) engine()->preloadEffect(file);
}

void AudioManager::unloadEffect(const std::string& file) {
    if (isEffectsOn()) engine()->unloadEffect(file);
}

// Acts on the engine without looking at the switches, so sound that began before a switch was
// turned off is paused as well.
void AudioManager::pause(bool) {
    engine()->pauseBackgroundMusic();
    engine()->pauseAllEffects();
}

void AudioManager::resume() {
    engine()->resumeBackgroundMusic();
    engine()->resumeAllEffects();
}
