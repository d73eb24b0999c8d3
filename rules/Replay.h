// Playing a record again by the rules: a fresh board dealt from the record's seed, then every input in
// order, each checked as the game checks it. The game's replay viewer and the server's proof of a score
// both stand on this.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "rules/GameRecord.h"

namespace rules {

class Replay {
  public:
    explicit Replay(const GameRecord& record);

    // Plays the next input; false (and nothing changed) when there is none or the rules refuse it, with
    // error() saying which input and why. A refused input ends the replay.
    bool step();
    // Plays every input; true when all were legal.
    bool playAll();

    bool finished() const { return failed_ || next_ >= record_.inputs.size(); }
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }
    std::size_t inputsPlayed() const { return next_; }
    const GameState& state() const { return state_; }
    // Numbers the replay has taken from the record's source of chance.
    std::uint64_t chanceTaken() const { return chance_.taken(); }
    // The outcome of the input played last (only the matching kind is filled in).
    const TurnResult& lastTurn() const { return lastTurn_; }
    const SkillResult& lastSkill() const { return lastSkill_; }
    const std::vector<int>& lastContinue() const { return lastContinue_; }

  private:
    bool refuse(const std::string& why);

    const GameRecord& record_;
    tessark::Chance chance_;
    GameState state_;
    Team team_;
    std::size_t next_ = 0;
    bool failed_ = false;
    std::string error_;
    TurnResult lastTurn_;
    SkillResult lastSkill_;
    std::vector<int> lastContinue_;
};

}  // namespace rules
