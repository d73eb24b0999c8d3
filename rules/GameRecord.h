// A game's record: everything needed to play the game again by the rules, and nothing more — the seed of
// its chance, the team it started with and every input in order. Written and read as a small text format:
//
//   tessark-record 1                 first line: the format and its version (this reader takes 1 only)
//   seed 3735928559                  the game's source of chance (common/Chance.h) starts at this seed
//   grid 5                           the board's side (3 to 5)
//   team 20 5 0 0 0 0 0 slots 0 1 -1 the seven units' levels (0: not owned, at most 100) and the three
//                                    slots (a unit 0..6 or -1); its bonus adds to every weapon's attack
//   m 5 0                            a move: the card of cell 5 onto cell 0
//   s 7                              a skill: the unit's skill is cast (it must stand in a slot)
//   c 6                              a continue after the last move: 6 (diamonds) or 5 (video) enemies
//   t 21 5 0 0 0 0 0 slots 0 1 -1    the team changed between inputs (a unit levelled up, a slot changed)
//   final 540 48                     optional, last: the score and move count the game ended with
//
// Lines end in "\n"; fields are separated by one space; numbers are plain decimal. Anything else (an
// unknown line, a number out of its range, a missing header, text after "final", more than MAX_INPUTS
// inputs or MAX_BYTES bytes) makes the whole record unreadable: parse() refuses it with a message saying
// where and why. A record replays (rules/Replay.h) from a fresh board dealt from its seed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rules/GameState.h"

namespace rules {

// The units' levels and the slots of a team.
struct Team {
    std::array<int, UNIT_COUNT> levels{};
    std::array<int, SLOT_COUNT> slots{-1, -1, -1};

    // The bonus of every owned unit to every weapon's attack.
    int attackBonus() const;
    bool inSlot(int unit) const;
    // Levels within 0..MAX_UNIT_LV, slots holding distinct owned units or -1.
    bool withinCaps() const;
    bool operator==(const Team& other) const { return levels == other.levels && slots == other.slots; }
    bool operator!=(const Team& other) const { return !(*this == other); }
};

// One input of the player.
struct Input {
    enum class Kind : std::uint8_t { Move, Skill, Continue, Team };
    Kind kind = Kind::Move;
    int a = 0;  // Move: from; Skill: unit; Continue: cards
    int b = 0;  // Move: to
    Team team;  // Team: the new team
};

struct GameRecord {
    static constexpr int VERSION = 1;
    static constexpr std::size_t MAX_BYTES = 512 * 1024;
    static constexpr std::size_t MAX_INPUTS = 20000;

    std::uint32_t seed = 0;
    int grid = 5;
    Team team;
    std::vector<Input> inputs;
    // What the game ended with, when it is over.
    std::optional<cpp_int> finalScore;
    int finalMoves = 0;

    void addMove(int from, int to) { inputs.push_back({Input::Kind::Move, from, to, {}}); }
    void addSkill(int unit) { inputs.push_back({Input::Kind::Skill, unit, 0, {}}); }
    void addContinue(int cards) { inputs.push_back({Input::Kind::Continue, cards, 0, {}}); }
    // Records the team when it differs from the one the record plays with now.
    void noteTeam(const Team& now);
    // The team in force after every input recorded so far.
    const Team& currentTeam() const;

    std::string write() const;
    // The record in `text`, or nothing with `error` saying why it cannot be read.
    static std::optional<GameRecord> parse(const std::string& text, std::string& error);
};

}  // namespace rules
