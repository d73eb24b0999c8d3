// The one gate through which the game plays sound: the current background music, effects and unit voices,
// obeying the player's music ("key_sound") and effects ("key_se") switches of the key/value store.
#pragma once

#include <string>

class AudioManager {
  public:
    static AudioManager* getInstance();

    // Makes `file` the current music and plays it if music is on; the current file is never restarted.
    void playBGM(const std::string& file, bool loop);
    // Plays the current music again from its start, looping, if music is on.
    void restartBGM();
    // Stops the music; the file stays current.
    void stopBGM();
    static void stopBackgroundMusic();
    const std::string& getCurrentPlayFileName() const { return currentMusic_; }

    // Each plays once (no loop, pitch 1, pan 0, gain 1) when effects are on.
    void playSE(const std::string& file);
    void playVOICE(const std::string& file);
    // Load ahead of use / drop, when effects are on.
    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);

    // Pauses (resumes) the music, then every effect. The argument is not used.
    void pause(bool unused);
    void resume();

  private:
    AudioManager();
    static bool isMusicOn();
    static bool isEffectsOn();
    void playEffect(const std::string& file);

    std::string currentMusic_;
};
