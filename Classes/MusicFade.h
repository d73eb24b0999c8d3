// An engine action that moves the background-music volume in a straight line to a target over its
// duration, and can pause the music when it stops (used to fade one track out and the next one in).
#pragma once

#include "engine/actions/Action.h"

class MusicFade : public tk::ActionInterval {
  public:
    static MusicFade* create(float duration, float volume, bool pauseAtEnd);
    bool init(float duration, float volume, bool pauseAtEnd);

    MusicFade* clone() const override;
    // The same fade without the pause.
    MusicFade* reverse() const override;
    void startWithTarget(tk::Node* target) override;
    void stop() override;
    void update(float t) override;

  private:
    float targetVolume_ = 0;
    float startVolume_ = 0;
    bool pauseAtEnd_ = false;
};
