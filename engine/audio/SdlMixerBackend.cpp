// The sound device through SDL2_mixer: mp3 music streamed, effects decoded once and cached as chunks.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <map>

#include "engine/audio/AudioBackend.h"
#include "engine/support/Log.h"

namespace tk {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkSize = 1024;
constexpr int kEffectChannels = 16;

int mixerVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

class SdlMixerBackend final : public AudioBackend {
  public:
    ~SdlMixerBackend() override {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (music_) Mix_FreeMusic(music_);
        for (auto& [path, chunk] : effects_) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool playMusic(const std::string& path, bool loop) override {
        Mix_HaltMusic();
        if (music_) Mix_FreeMusic(music_);
        music_ = Mix_LoadMUS(path.c_str());
        if (!music_) warnOnce("the music '" + path + "' cannot be played (" + Mix_GetError() + ")");
        return music_ && Mix_PlayMusic(music_, loop ? -1 : 0) == 0;
    }
    void stopMusic() override { Mix_HaltMusic(); }
    void pauseMusic() override { Mix_PauseMusic(); }
    void resumeMusic() override { Mix_ResumeMusic(); }
    void setMusicVolume(float volume) override { Mix_VolumeMusic(mixerVolume(volume)); }

    bool playEffect(const std::string& path, bool loop, float pan, float volume) override {
        Mix_Chunk* chunk = load(path);
        if (!chunk) return false;
        const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0) return false;  // every channel busy: the effect is dropped
        Mix_Volume(channel, mixerVolume(volume));
        // Balance: the far side is attenuated; pan 0 leaves both sides whole (and no panning effect).
        const auto side = [](float gain) { return static_cast<Uint8>(std::lround(255.0f * gain)); };
        Mix_SetPanning(channel, side(pan > 0 ? 1.0f - pan : 1.0f), side(pan < 0 ? 1.0f + pan : 1.0f));
        return true;
    }
    void pauseEffects() override { Mix_Pause(-1); }
    void resumeEffects() override { Mix_Resume(-1); }
    void stopEffects() override { Mix_HaltChannel(-1); }
    bool preloadEffect(const std::string& path) override { return load(path) != nullptr; }

    void unloadEffect(const std::string& path) override {
        auto it = effects_.find(path);
        if (it == effects_.end()) return;
        for (int channel = 0; channel < kEffectChannels; ++channel) {
            if (Mix_GetChunk(channel) == it->second) Mix_HaltChannel(channel);
        }
        Mix_FreeChunk(it->second);
        effects_.erase(it);
    }

  private:
    Mix_Chunk* load(const std::string& path) {
        auto it = effects_.find(path);
        if (it != effects_.end()) return it->second;
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (chunk) {
            effects_[path] = chunk;
        } else {
            warnOnce("the sound '" + path + "' cannot be played (" + Mix_GetError() + ")");
        }
        return chunk;
    }

    Mix_Music* music_ = nullptr;
    std::map<std::string, Mix_Chunk*> effects_;
};

}  // namespace

std::unique_ptr<AudioBackend> openSdlMixerBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        warn(std::string("no audio device (") + SDL_GetError() + "); running silent");
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkSize) != 0) {
        warn(std::string("cannot open the audio device (") + Mix_GetError() + "); running silent");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kEffectChannels);
    return std::make_unique<SdlMixerBackend>();
}

}  // namespace tk
