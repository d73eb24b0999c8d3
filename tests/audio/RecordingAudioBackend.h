// A sound device for tests: records what the audio engine asks of it, as one line per request.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

class RecordingAudioBackend final : public tk::AudioBackend {
  public:
    explicit RecordingAudioBackend(std::vector<std::string>& log) : log_(log) {}

    bool playMusic(const std::string& path, bool loop) override {
        return record("music " + path + (loop ? " loop" : " once"));
    }
    void stopMusic() override { record("stop music"); }
    void pauseMusic() override { record("pause music"); }
    void resumeMusic() override { record("resume music"); }
    void setMusicVolume(float) override {}
    bool playEffect(const std::string& path, bool loop, float pan, float volume) override {
        return record("effect " + path + (loop ? " loop" : " once") + " pan " + std::to_string(pan) +
                      " volume " + std::to_string(volume));
    }
    void pauseEffects() override { record("pause effects"); }
    void resumeEffects() override { record("resume effects"); }
    void stopEffects() override { record("stop effects"); }
    bool preloadEffect(const std::string& path) override { return record("preload " + path); }
    void unloadEffect(const std::string& path) override { record("unload " + path); }

  private:
    bool record(std::string line) {
        log_.push_back(std::move(line));
        return true;
    }
    std::vector<std::string>& log_;
};
