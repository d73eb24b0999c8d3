// A small sequencer (chords, bass, arpeggio, drums, melody) and the three songs written for it.
#include "Music.h"

#include <cctype>
#include <sstream>
#include <string>

namespace soundgen {

namespace {

// Turns songs described as data into finished stereo loops. A render function fills in a Song, and
// renderSong walks its bars, laying down harmony and optional drums, then adds the melody as one
// line across the whole piece. These passes only add notes to the shared Buffer, at times in
// seconds derived from the tempo. Echo, tail folding, levelling and the edge fade follow in that
// order, since each works on the result of the one before. musicLoops pairs the render functions
// with their package paths.
struct Song {
    double bpm;
    int beatsPerBar;
    std::vector<std::vector<int>> chords;  // one chord per bar (MIDI notes, lowest is the root)
    int repeats;                           // how often the chord list is played
    std::string melody;                    // "D5:1 E5:0.5 r:0.5 ..." in beats, covers chords × repeats
    Wave lead;
    double leadGain;
    bool drums;
    bool busyDrums;
    bool arpeggio16ths;
    double padGain;
};

// "C4" → 60, "F#5" → 78, "Bb3" → 58.
int parseNote(const std::string& name) {
    // Indexed by letter minus 'A', so the list starts at A while its values count semitones above
    // C: 'F' is index 5 and gives 5.
    static const int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    int note = kSteps[std::toupper(name[0]) - 'A'];
    size_t i = 1;
    if (name[i] == '#') ++note, ++i;
    if (name[i] == 'b') --note, ++i;
    // MIDI note 0 lies in octave -1, hence the + 1. "Bb3" works out as 11 - 1 + 12 * 4 = 58.
    return note + 12 * (std::stoi(name.substr(i)) + 1);
}

void addDrums(Buffer& out, const Song& song, double beat, double start, int bar) {
    const double kickGain = 0.55, snareGain = 0.3, hatGain = 0.08;
    for (int b = 0; b < song.beatsPerBar; ++b) {
        const double t = start + b * beat;
        // Kicks fall on the even beats. With busy drums, odd bars get one more at b == 3, which
        // .start moves half a beat later: at 120 bpm that is 1.5 + 0.25 = 1.75 s into the bar.
        if (b % 2 == 0 || (song.busyDrums && b == 3 && bar % 2 == 1)) {
            out.add({.frequency = 150,
                     .endFrequency = 42,
                     .start = b % 2 ? t + beat / 2 : t,
                     .length = 0.05,
                     .gain = kickGain,
                     .envelope = {0.001, 0.1, 0.3, 0.12}});
        }
        // The snare is two layers at the same instant, filtered noise and a short falling tone.
        if (b % 2 == 1 && song.busyDrums) {
            out.add({.wave = Wave::Noise,
                     .start = t,
                     .length = 0.04,
                     .gain = snareGain,
                     .envelope = {0.001, 0.05, 0.3, 0.12},
                     .lowpass = 7000});
            out.add({.wave = Wave::Triangle,
                     .frequency = 210,
                     .endFrequency = 160,
                     .start = t,
                     .length = 0.03,
                     .gain = 0.2,
                     .envelope = {0.001, 0.04, 0.2, 0.06}});
        }
        // Two hats per beat, the off-beat one at 60 % of the gain (0.048 against 0.08).
        for (int h = 0; h < 2; ++h) {
            out.add({.wave = Wave::Noise,
                     .start = t + h * beat / 2,
                     .length = 0.005,
                     .gain = h ? hatGain * 0.6 : hatGain,
                     .pan = 0.3,
                     .envelope = {0.001, 0.02, 0.1, 0.03},
                     .lowpass = 14000});
        }
    }
}

void addHarmony(Buffer& out, const Song& song, const std::vector<int>& chord, double beat, double start) {
    const double bar = beat * song.beatsPerBar;
    // The pad is held for 95 % of the bar and then released over 0.6 s, so it rings into the next
    // chord instead of leaving a gap. In the last bar that ring runs past the loop point and needs
    // the fold in renderSong.
    for (int n : chord) {
        out.add({.wave = Wave::Saw,
                 .frequency = midiToHz(n),
                 .start = start,
                 .length = bar * 0.95,
                 .gain = song.padGain,
                 .envelope = {0.3, 0.4, 0.7, 0.6},
                 .lowpass = 1400,
                 .detune = 8});
    }
    // The bass takes the chord's first note an octave down, so a chord must not be empty and must
    // list its root first.
    const int root = chord.front() - 12;
    for (int b = 0; b < song.beatsPerBar; b += 2) {
        out.add({.wave = Wave::Triangle,
                 .frequency = midiToHz(root),
                 .start = start + b * beat,
                 .length = beat * 1.6,
                 .gain = 0.45,
                 .envelope = {0.005, 0.2, 0.7, 0.1},
                 .lowpass = 900});
    }
    const int steps = song.arpeggio16ths ? song.beatsPerBar * 4 : song.beatsPerBar * 2;
    const double step = bar / steps;
    for (int s = 0; s < steps; ++s) {
        static const int kPattern[] = {0, 1, 2, 1, 3, 2, 1, 2};
        // Pattern values go up to 3, one past the end of a triad. The modulo wraps such a value to
        // the root and the next line lifts it an octave: for {57, 60, 64}, a 3 becomes index 0
        // plus 12, so the note is 57 + 12 + 12 = 81.
        const int index = kPattern[s % 8] % static_cast<int>(chord.size());
        const int octave = kPattern[s % 8] >= static_cast<int>(chord.size()) ? 12 : 0;
        out.add({.wave = Wave::Triangle,
                 .frequency = midiToHz(chord[index] + 12 + octave),
                 .start = start + s * step,
                 .length = step * 0.5,
                 .gain = 0.12,
                 .pan = (s % 2) ? 0.4 : -0.4,
                 .envelope = {0.002, 0.08, 0.3, 0.08},
                 .lowpass = 4000});
    }
}

// The melody is not tied to bars: t runs on from token to token, so a changed duration shifts
// everything after it against the chords. "r" advances the time without sounding. A token needs
// its colon and number, as std::stod throws on text such as "D5".
void addMelody(Buffer& out, const Song& song, double beat) {
    std::istringstream tokens(song.melody);
    std::string token;
    double t = 0;
    while (tokens >> token) {
        const size_t colon = token.find(':');
        const double beats = std::stod(token.substr(colon + 1));
        const std::string name = token.substr(0, colon);
        if (name != "r") {
            // Notes are released after 85 % of their time, which sets repeated pitches apart;
            // those of 1.5 beats or more get a slight vibrato.
            out.add({.wave = song.lead,
                     .frequency = midiToHz(parseNote(name)),
                     .start = t,
                     .length = beats * beat * 0.85,
                     .gain = song.leadGain,
                     .pan = 0.1,
                     .envelope = {0.01, 0.15, 0.6, 0.12},
                     .vibrato = beats >= 1.5 ? 0.15 : 0,
                     .lowpass = 3500});
        }
        t += beats * beat;
    }
}

Buffer renderSong(const Song& song) {
    const double beat = 60.0 / song.bpm;
    const double bar = beat * song.beatsPerBar;
    const int bars = static_cast<int>(song.chords.size()) * song.repeats;
    const auto loopFrames = static_cast<size_t>(bars * bar * kSampleRate);
    Buffer out(bars * bar + 4.0);  // room for the tails that fold back onto the start
    for (int i = 0; i < bars; ++i) {
        // Computed from the bar index rather than summed up, so rounding errors do not build up
        // along the song.
        const double start = i * bar;
        addHarmony(out, song, song.chords[i % song.chords.size()], beat, start);
        if (song.drums) addDrums(out, song, beat, start, i);
    }
    addMelody(out, song, beat);
    // The echo must come before the fold, so that repeats of the last notes also land on the
    // start. Normalising must follow the fold, which adds samples together and can raise the peak.
    out.echo(beat * 0.75, 0.35, 0.25);
    out.wrapTail(loopFrames);
    out.normalise(0.8);
    // A few milliseconds of fade keep the loop point click-free for players that are not gapless.
    out.fadeEdges(0.004);
    return out;
}

// Title: stately and hopeful, D major.
Buffer renderTitle() {
    // Eight chords played twice make 16 bars; at 84 bpm a bar lasts 4 * 60 / 84 = 2.86 s, so the
    // loop runs for about 45.7 s.
    Song song{.bpm = 84,
              .beatsPerBar = 4,
              .chords = {{62, 66, 69},
                         {57, 61, 64},
                         {59, 62, 66},
                         {55, 59, 62},
                         {62, 66, 69},
                         {57, 61, 64},
                         {55, 59, 62},
                         {57, 61, 64}},
              .repeats = 2,
              .melody =
                  "r:4 "
                  "A4:1 D5:1 E5:1 F#5:1 E5:2 C#5:1 A4:1 B4:1.5 C#5:0.5 D5:1 F#5:1 G5:3 F#5:1 "
                  "F#5:1.5 E5:0.5 D5:2 E5:1.5 C#5:0.5 A4:2 B4:1 C#5:1 D5:1 B4:1 C#5:4 "
                  "A5:2 F#5:1 D5:1 E5:2 A4:2 B4:1 D5:1 F#5:1 B5:1 A5:2 G5:2 "
                  "F#5:1 E5:1 D5:1 F#5:1 E5:2 C#5:2 D5:1 B4:1 G4:1 B4:1 A4:4",
              .lead = Wave::Square,
              .leadGain = 0.16,
              .drums = true,
              .busyDrums = false,
              .arpeggio16ths = false,
              .padGain = 0.07};
    return renderSong(song);
}

// Puzzle: driving and bright, A minor, busier drums.
Buffer renderPuzzle() {
    // Four chords played six times make 24 bars or 96 beats, which is also the sum of the melody's
    // durations; change one and the other must follow. At 0.5 s per beat the loop lasts 48 s.
    Song song{.bpm = 120,
              .beatsPerBar = 4,
              .chords = {{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}},
              .repeats = 6,
              .melody =
                  "A4:0.5 C5:0.5 E5:1 D5:0.5 C5:0.5 B4:1 A4:0.5 C5:0.5 F5:1 E5:1 D5:1 "
                  "E5:0.5 G5:0.5 C6:1 B5:0.5 A5:0.5 G5:1 D5:1.5 E5:0.5 D5:1 B4:1 "
                  "A4:0.5 C5:0.5 E5:1 D5:0.5 C5:0.5 B4:1 A4:0.5 C5:0.5 F5:1 A5:1 F5:1 "
                  "G5:1 E5:1 C5:1 E5:1 D5:1.5 B4:0.5 G4:2 "
                  "r:2 E5:0.5 E5:0.5 A5:1 F5:2 C5:1 F5:1 E5:3 C5:1 G5:2 D5:1 B4:1 "
                  "E5:0.5 E5:0.5 A5:1 F5:2 A5:1 C6:1 G5:3 E5:1 D5:1 E5:1 G5:1 B5:1 A5:2 "
                  "E5:1 A4:0.5 A4:0.5 C5:1 E5:1 F5:1 C5:1 A4:1 F4:1 G4:1 C5:1 E5:1 G5:1 "
                  "B5:1 G5:1 D5:1 B4:1 "
                  "E5:1 A4:0.5 A4:0.5 C5:1 E5:1 F5:1 C5:1 A5:1 F5:1 G5:1 E5:1 C5:1 E5:1 "
                  "D5:2 B4:1 G4:1",
              .lead = Wave::Square,
              .leadGain = 0.13,
              .drums = true,
              .busyDrums = true,
              .arpeggio16ths = true,
              .padGain = 0.05};
    return renderSong(song);
}

// Roster: relaxed and warm, F major, light drums.
Buffer renderRoster() {
    // Four chords played five times make 20 bars or 80 beats, again the melody's total; at 0.625 s
    // per beat that is 50 s.
    Song song{.bpm = 96,
              .beatsPerBar = 4,
              .chords = {{65, 69, 72}, {62, 65, 69}, {58, 62, 65}, {60, 64, 67}},
              .repeats = 5,
              .melody =
                  "C5:1 A4:1 C5:1 F5:1 E5:2 D5:2 D5:1 F5:1 A5:1 G5:1 F5:2 E5:1 D5:1 "
                  "E5:1.5 F5:0.5 G5:2 C5:2 r:2 "
                  "A5:1 G5:1 F5:1 C5:1 D5:2 A4:2 Bb4:1 D5:1 F5:1 D5:1 C5:2 E5:1 G5:1 "
                  "F5:4 r:4 "
                  "F5:0.5 G5:0.5 A5:1 G5:1 F5:1 D5:3 F5:1 Bb4:1 D5:1 F5:1 Bb5:1 A5:2 G5:2 "
                  "A5:1 G5:1 F5:1 D5:1 C5:1 A4:1 C5:1 F5:1 C5:2 E5:1 G5:1 F5:4",
              .lead = Wave::Triangle,
              .leadGain = 0.25,
              .drums = true,
              .busyDrums = false,
              .arpeggio16ths = false,
              .padGain = 0.06};
    return renderSong(song);
}

}  // namespace

// The table is a function-local static, so references to its entries stay valid while the jobs
// started in main use them.
const std::vector<MusicSpec>& musicLoops() {
    static const std::vector<MusicSpec> table = {
        {"bgm/op.mp3", renderTitle},
        {"bgm/main.mp3", renderPuzzle},
        {"bgm/unit.mp3", renderRoster},
    };
    return table;
}

}  // namespace soundgen
