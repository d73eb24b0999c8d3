// The music-volume fade action.
#include "MusicFade.h"

#include "engine/audio/AudioEngine.h"

// Takes its starting level from the audio engine when the action starts, not when it is created,
// so a fade can follow another one in a sequence.
MusicFade* MusicFade::create(float duration, float volume, bool pauseAtEnd) {
    return tk::createAction<MusicFade>(duration, volume, pauseAtEnd);
}

bool MusicFade::init(float duration, float volume, bool pauseAtEnd) {
    targetVolume_ = volume;
    pauseAtEnd_ = pauseAtEnd;
    return initWithDuration(duration);
}

MusicFade* MusicFade::clone() const { return create(getDuration(), targetVolume_, pauseAtEnd_); }

MusicFade* MusicFade::reverse() const { return create(getDuration(), targetVolume_, false); }

void MusicFade::startWithTarget(tk::Node* target) {
    ActionInterval::startWithTarget(target);
    startVolume_ = tk::AudioEngine::getInstance()->getBackgroundMusicVolume();
}

// Halfway from 0.8 to 0.2 the volume is 0.5.
void MusicFade::update(float t) {
    tk::AudioEngine::getInstance()->setBackgroundMusicVolume(startVolume_ +
                                                             t * (targetVolume_ - startVolume_));
}

void MusicFade::stop() {
    // The pause hangs on stop, not on t reaching 1, so update alone does not pause the music.
    if (pauseAtEnd_) tk::AudioEngine::getInstance()->pauseBackgroundMusic();
    ActionInterval::stop();
}
