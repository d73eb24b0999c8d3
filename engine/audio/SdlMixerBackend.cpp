// The sound device through SDL2_mixer: mp3 music streamed, effects decoded into chunks of samples, of which
// the most recently played are kept up to a bound.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <set>

#include "engine/audio/AudioBackend.h"
#include "engine/support/Log.h"
#include "engine/support/StandardErrorHold.h"

namespace tk {

namespace {

constexpr int FREQUENCY = 44100;
constexpr int CHANNELS = 2;
constexpr int CHUNK_SIZE = 1024;
constexpr int EFFECT_CHANNELS = 16;
// Decoded samples take about ten times the bytes of their mp3 (the game's effects 3.9 MB in all); decoding
// one again takes under 2 ms, so only the effects played most recently are kept.
constexpr std::size_t KEPT_EFFECT_BYTES = 512 * 1024;

int mixerVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

class SdlMixerBackend final : public AudioBackend {
  public:
    ~SdlMixerBackend() override {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (music_) Mix_FreeMusic(music_);
        for (auto& [path, effect] : effects_) Mix_FreeChunk(effect.chunk);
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
        Mix_Chunk* chunk = effect(path);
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

    // Decodes the file once to know it plays; its samples stay only while the bound has room for them
    // without letting another effect go.
    bool preloadEffect(const std::string& path) override {
        if (playable_.count(path)) return true;
        Mix_Chunk* chunk = decode(path);
        if (!chunk) return false;
        playable_.insert(path);
        if (keptBytes_ + chunk->alen <= KEPT_EFFECT_BYTES) {
            keep(path, chunk);
        } else {
            Mix_FreeChunk(chunk);
        }
        return true;
    }

    void unloadEffect(const std::string& path) override {
        playable_.erase(path);
        auto it = effects_.find(path);
        if (it == effects_.end()) return;
        for (int channel = 0; channel < EFFECT_CHANNELS; ++channel) {
            if (Mix_GetChunk(channel) == it->second.chunk) Mix_HaltChannel(channel);
        }
        forget(it);
    }

    std::size_t keptEffectBytes() const override { return keptBytes_; }

  private:
    struct Effect {
        Mix_Chunk* chunk;
        uint64_t lastPlayed;
    };

    Mix_Chunk* decode(const std::string& path) {
        // The file is opened and closed here: SDL_mixer leaves it open when it cannot read a sound's header.
        SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
        Mix_Chunk* chunk = file ? Mix_LoadWAV_RW(file, 0) : nullptr;
        if (file) SDL_RWclose(file);
        if (!chunk) warnOnce("the sound '" + path + "' cannot be played (" + Mix_GetError() + ")");
        return chunk;
    }

    // The samples of `path` to play now, decoded if they were not kept; older effects go to make room.
    Mix_Chunk* effect(const std::string& path) {
        auto it = effects_.find(path);
        if (it == effects_.end()) {
            Mix_Chunk* chunk = decode(path);
            if (!chunk) return nullptr;
            playable_.insert(path);
            makeRoom(chunk->alen);
            it = keep(path, chunk);
        }
        it->second.lastPlayed = ++plays_;
        return it->second.chunk;
    }

    std::map<std::string, Effect>::iterator keep(const std::string& path, Mix_Chunk* chunk) {
        keptBytes_ += chunk->alen;
        return effects_.emplace(path, Effect{chunk, 0}).first;
    }

    void forget(std::map<std::string, Effect>::iterator it) {
        keptBytes_ -= it->second.chunk->alen;
        Mix_FreeChunk(it->second.chunk);
        effects_.erase(it);
    }

    static bool sounding(const Mix_Chunk* chunk) {
        for (int channel = 0; channel < EFFECT_CHANNELS; ++channel) {
            if (Mix_Playing(channel) && Mix_GetChunk(channel) == chunk) return true;
        }
        return false;
    }

    // Lets the least recently played effects go, never one still sounding, until `bytes` more fit.
    void makeRoom(std::size_t bytes) {
        while (keptBytes_ + bytes > KEPT_EFFECT_BYTES) {
            auto oldest = effects_.end();
            for (auto it = effects_.begin(); it != effects_.end(); ++it) {
                if (!sounding(it->second.chunk) &&
                    (oldest == effects_.end() || it->second.lastPlayed < oldest->second.lastPlayed))
                    oldest = it;
            }
            if (oldest == effects_.end()) return;
            forget(oldest);
        }
    }

    Mix_Music* music_ = nullptr;
    std::map<std::string, Effect> effects_;  // kept samples by path
    std::set<std::string> playable_;         // paths decoded once without an error
    std::size_t keptBytes_ = 0;
    uint64_t plays_ = 0;
};

// What ALSA's own error handler prints (one line a step of its failing search for a device) when there is
// no sound card: the game's one line that it runs silent says the same to the player.
bool isAlsaDiagnostic(const std::string& line) { return line.rfind("ALSA lib ", 0) == 0; }

}  // namespace

std::unique_ptr<AudioBackend> openSdlMixerBackend() {
    StandardErrorHold libraries;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        libraries.release(isAlsaDiagnostic);
        warn(std::string("no audio device (") + SDL_GetError() + "); running silent");
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(FREQUENCY, MIX_DEFAULT_FORMAT, CHANNELS, CHUNK_SIZE) != 0) {
        libraries.release(isAlsaDiagnostic);
        warn(std::string("cannot open the audio device (") + Mix_GetError() + "); running silent");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    libraries.release([](const std::string&) { return false; });
    Mix_AllocateChannels(EFFECT_CHANNELS);
    return std::make_unique<SdlMixerBackend>();
}

}  // namespace tk
