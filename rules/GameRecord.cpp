// Writing and strictly reading the record format described in GameRecord.h.
#include "rules/GameRecord.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace rules {

// Sums over levels and not slots, so an owned unit counts even when it stands in no slot. Levels
// 20 and 5 give 95 + 20 = 115; units at level 0 add nothing.
int Team::attackBonus() const {
    int bonus = 0;
    for (int lv : levels) bonus += unitAttackBonus(lv);
    return bonus;
}

// Expects a real unit number, because -1 would match a slot left empty.
bool Team::inSlot(int unit) const { return std::find(slots.begin(), slots.end(), unit) != slots.end(); }

// Covers what number() cannot check for a parsed team: it bounds single values, while ownership
// and repeats need levels and slots seen together.
bool Team::withinCaps() const {
    for (int lv : levels)
        if (lv < 0 || lv > MAX_UNIT_LV) return false;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const int unit = slots[i];
        // Skipped before the duplicate test, so -1 may stand in several slots.
        if (unit == -1) continue;
        // The range tests must come first because unit is the index into levels; a level of 0
        // means the unit is not owned.
        if (unit < 0 || unit >= UNIT_COUNT || levels[std::size_t(unit)] == 0) return false;
        // Looks only at the slots before i, so a slot does not match itself: slots 0 1 0 fail at i
        // = 2.
        if (std::find(slots.begin(), slots.begin() + long(i), unit) != slots.begin() + long(i)) return false;
    }
    return true;
}

// Searches from the newest input back and falls back to the starting team. The reference may point
// into inputs, so do not keep it across an added input, which can move the elements.
const Team& GameRecord::currentTeam() const {
    for (auto input = inputs.rbegin(); input != inputs.rend(); ++input)
        if (input->kind == Input::Kind::Team) return input->team;
    return team;
}

// A team input governs the inputs after it, so a changed team has to be noted before the move or
// skill played with it. Repeated calls with the same team add nothing.
void GameRecord::noteTeam(const Team& now) {
    if (now != currentTeam()) inputs.push_back({Input::Kind::Team, 0, 0, now});
}

namespace {

// Each value brings its own leading space, so the caller writes the key directly in front and the
// line ends without a space, which the reader would refuse.
void writeTeam(std::ostringstream& out, const Team& team) {
    for (int lv : team.levels) out << ' ' << lv;
    out << " slots";
    for (int unit : team.slots) out << ' ' << unit;
}

// The fields of one line, split at single spaces; an empty field (two spaces, a space at an end) is kept
// as one, so the reader refuses it.
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t space; (space = line.find(' ', start)) != std::string::npos; start = space + 1)
        parts.push_back(line.substr(start, space - start));
    // Runs even for an empty line, so there is at least one field and parse() can read parts[0]
    // without a test.
    parts.push_back(line.substr(start));
    return parts;
}

// A plain decimal integer (an optional '-' then digits) within [low, high].
template <class T>
bool number(const std::string& text, T low, T high, T& out) {
    if (text.empty() || text.size() > 20) return false;
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (*begin == '+') return false;
    T value{};
    const auto [stop, problem] = std::from_chars(begin, end, value);
    // The test of stop refuses trailing text such as "12x". A value too large for T comes back as
    // a problem and so cannot wrap into the range. out is written only after all tests pass.
    if (problem != std::errc() || stop != end || value < low || value > high) return false;
    out = value;
    return true;
}

// "<7 levels> slots <3 slots>" from parts[first] on.
bool readTeam(const std::vector<std::string>& parts, std::size_t first, Team& team) {
    // The exact count makes the indexing below valid: with first = 1 the line must have 1 + 7 + 1
    // + 3 = 12 fields.
    if (parts.size() != first + UNIT_COUNT + 1 + SLOT_COUNT) return false;
    for (std::size_t i = 0; i < UNIT_COUNT; ++i)
        if (!number(parts[first + i], 0, MAX_UNIT_LV, team.levels[i])) return false;
    if (parts[first + UNIT_COUNT] != "slots") return false;
    for (std::size_t i = 0; i < SLOT_COUNT; ++i)
        if (!number(parts[first + UNIT_COUNT + 1 + i], -1, UNIT_COUNT - 1, team.slots[i])) return false;
    // On refusal the team may already be partly overwritten; parse() then drops the whole record.
    return team.withinCaps();
}

bool readScore(const std::string& text, cpp_int& out) {
    // Digits only, since the cpp_int constructor throws on malformed text and takes a 0x prefix as
    // hexadecimal; the limit of 40 digits bounds the number's size.
    if (text.empty() || text.size() > 40 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    if (text.size() > 1 && text[0] == '0') return false;  // plain decimal: no leading zero (not octal)
    out = cpp_int(text);
    return true;
}

}  // namespace

// The four header lines must keep this order, because parse() knows them by line number. No value
// is checked here; one outside the reader's ranges is refused only on reading.
std::string GameRecord::write() const {
    std::ostringstream out;
    out << "tessark-record " << VERSION << "\nseed " << seed << "\ngrid " << grid << "\nteam";
    writeTeam(out, team);
    out << '\n';
    for (const Input& input : inputs) {
        switch (input.kind) {
            case Input::Kind::Move:
                out << "m " << input.a << ' ' << input.b << '\n';
                break;
            case Input::Kind::Skill:
                out << "s " << input.a << '\n';
                break;
            case Input::Kind::Continue:
                out << "c " << input.a << '\n';
                break;
            case Input::Kind::Team:
                out << 't';
                writeTeam(out, input.team);
                out << '\n';
                break;
        }
    }
    // The move count is written only together with a score.
    if (finalScore) out << "final " << finalScore->str() << ' ' << finalMoves << '\n';
    return out.str();
}

// Checks form and ranges, not play: a move between two cells far apart is accepted here.
std::optional<GameRecord> GameRecord::parse(const std::string& text, std::string& error) {
    if (text.size() > MAX_BYTES) {
        error = "the record is larger than " + std::to_string(MAX_BYTES) + " bytes";
        return std::nullopt;
    }
    if (text.empty() || text.back() != '\n') {
        error = "the record is cut short (its last line does not end)";
        return std::nullopt;
    }
    GameRecord record;
    std::size_t lineNo = 0;
    bool ended = false;
    for (std::size_t start = 0; start < text.size();) {
        // Finds a newline each time, since the text was checked to end in one; otherwise stop + 1
        // would wrap to 0 and the loop would start again.
        const std::size_t stop = text.find('\n', start);
        const std::string line = text.substr(start, stop - start);
        start = stop + 1;
        ++lineNo;
        const std::vector<std::string> parts = fields(line);
        const auto refuse = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        };
        if (ended) return refuse("nothing may follow \"final\"");
        const std::string& key = parts[0];
        if (lineNo == 1) {
            int version = 0;
            if (parts.size() != 2 || key != "tessark-record" || !number(parts[1], 0, 1000000, version))
                return refuse("not a game record (it must start with \"tessark-record 1\")");
            if (version != VERSION)
                return refuse("a record of format version " + parts[1] + ", which this version cannot read");
        } else if (lineNo == 2) {
            if (parts.size() != 2 || key != "seed" || !number(parts[1], 0u, UINT32_MAX, record.seed))
                return refuse("expected \"seed N\" (0 to 4294967295)");
        } else if (lineNo == 3) {
            if (parts.size() != 2 || key != "grid" || !number(parts[1], 3, 5, record.grid))
                return refuse("expected \"grid N\" (3 to 5)");
        } else if (lineNo == 4) {
            if (key != "team" || !readTeam(parts, 1, record.team))
                return refuse(
                    "expected \"team\", seven unit levels (0 to 100), \"slots\" and three owned units");
        } else if (record.inputs.size() >= MAX_INPUTS && key != "final") {
            // The limit lets "final" through, so a record holding exactly MAX_INPUTS inputs can
            // still be closed.
            return refuse("more than " + std::to_string(MAX_INPUTS) + " inputs");
        } else if (key == "m") {
            Input input{Input::Kind::Move, 0, 0, {}};
            const int cells = record.grid * record.grid - 1;
            if (parts.size() != 3 || !number(parts[1], 0, cells, input.a) ||
                !number(parts[2], 0, cells, input.b))
                return refuse("expected \"m FROM TO\", two cells of the board");
            record.inputs.push_back(input);
        } else if (key == "s") {
            Input input{Input::Kind::Skill, 0, 0, {}};
            if (parts.size() != 2 || !number(parts[1], 0, UNIT_COUNT - 1, input.a))
                return refuse("expected \"s UNIT\" (0 to 6)");
            record.inputs.push_back(input);
        } else if (key == "c") {
            Input input{Input::Kind::Continue, 0, 0, {}};
            // The two constants are neighbours, 5 and 6, so a plain range admits just these two
            // values.
            if (parts.size() != 2 || !number(parts[1], CONTINUE_VIDEO_CARDS, CONTINUE_DIAMOND_CARDS, input.a))
                return refuse("expected \"c 5\" or \"c 6\"");
            record.inputs.push_back(input);
        } else if (key == "t") {
            Input input{Input::Kind::Team, 0, 0, {}};
            if (!readTeam(parts, 1, input.team))
                return refuse(
                    "expected \"t\", seven unit levels (0 to 100), \"slots\" and three owned units");
            record.inputs.push_back(input);
        } else if (key == "final") {
            cpp_int score;
            if (parts.size() != 3 || !readScore(parts[1], score) ||
                !number(parts[2], 0, MAX_MOVE_NUM, record.finalMoves))
                return refuse("expected \"final SCORE MOVES\"");
            record.finalScore = score;
            ended = true;
        } else {
            // Quotes at most 40 characters, so a long line does not swell the message.
            return refuse("unknown line \"" + line.substr(0, 40) + "\"");
        }
    }
    // Needed after the loop, because a text that stops early breaks no rule of a single line.
    if (lineNo < 4) {
        error = "the record is cut short (it has no team)";
        return std::nullopt;
    }
    return record;
}

}  // namespace rules
