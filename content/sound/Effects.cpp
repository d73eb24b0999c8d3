// Recipes of the sound effects: clicks, chimes, hits, sweeps and fanfares, each recognisable on its own.
#include "Effects.h"

namespace soundgen {

namespace {

// A run of notes `step` seconds apart (MIDI numbers), each held `hold` seconds.
void arpeggio(Buffer& out, std::initializer_list<int> notes, double start, double step, double hold,
              Wave wave, double gain, Envelope env = {0.004, 0.08, 0.5, 0.15}) {
    // Note k begins at start + k * step, whatever the hold is. With a step of 0.06 and a hold of
    // 0.3, as in gacha, the notes overlap and ring together.
    double t = start;
    double pan = -0.3;
    for (int n : notes) {
        // Designated initialisers must keep the member order of the struct, here and in the
        // recipes below. Members left out take their default values.
        out.add({.wave = wave,
                 .frequency = midiToHz(n),
                 .start = t,
                 .length = hold,
                 .gain = gain,
                 .pan = pan,
                 .envelope = env,
                 .lowpass = 6000});
        t += step;
        // Places successive notes on alternate sides. Each call starts again at -0.3.
        pan = -pan;
    }
}

// Adds all notes at the same start. Every note gets the full gain rather than a share, so four
// notes at 0.18 add up to a nominal 0.72; lower the gain when adding notes.
void chord(Buffer& out, std::initializer_list<int> notes, double start, double hold, Wave wave, double gain,
           Envelope env = {0.01, 0.2, 0.6, 0.5}) {
    for (int n : notes) {
        out.add({.wave = wave,
                 .frequency = midiToHz(n),
                 .start = start,
                 .length = hold,
                 .gain = gain,
                 .envelope = env,
                 .lowpass = 5000,
                 .detune = 6});
    }
}

// Sets no frequency, since noise has no pitch; the lowpass decides how bright the burst is. Unlike
// arpeggio and chord it has no default envelope.
void noiseBurst(Buffer& out, double start, double length, double gain, double lowpass, Envelope env) {
    out.add({.wave = Wave::Noise,
             .start = start,
             .length = length,
             .gain = gain,
             .envelope = env,
             .lowpass = lowpass});
}

// Two noise bursts 0.09 s apart, with a 5 ms square tick sharpening the first.
void camera(Buffer& out) {
    noiseBurst(out, 0.0, 0.01, 0.9, 9000, {0.001, 0.01, 0.3, 0.03});
    out.add({.wave = Wave::Square,
             .frequency = 2400,
             .start = 0.0,
             .length = 0.005,
             .gain = 0.2,
             .envelope = {0.001, 0.005, 0.0, 0.01}});
    // Softer and duller than the first burst (gain 0.7 against 0.9, lowpass 5000 against 9000), so
    // the two halves sound different.
    noiseBurst(out, 0.09, 0.02, 0.7, 5000, {0.001, 0.02, 0.2, 0.05});
}

// One very short tone falling from 1500 to 900 Hz within 20 ms, too quick to be heard as a melody.
void click(Buffer& out) {
    out.add({.frequency = 1500,
             .endFrequency = 900,
             .length = 0.02,
             .gain = 0.8,
             .envelope = {0.001, 0.02, 0.0, 0.03}});
}

// A rising C major chord up to the octave, with notes at 0, 0.07, 0.14 and 0.21 s.
void dataUp(Buffer& out) { arpeggio(out, {72, 76, 79, 84}, 0.0, 0.07, 0.06, Wave::Triangle, 0.5); }

// Three rising bells 0.08 s apart. The first two are set to opposite sides; the last is quieter
// and keeps the default position.
void diamond(Buffer& out) {
    out.addBell(midiToHz(88), 0.0, 0.6, 0.4, -0.2);
    out.addBell(midiToHz(93), 0.08, 0.7, 0.4, 0.2);
    out.addBell(midiToHz(100), 0.16, 0.5, 0.25);
}

// Two low square tones, the second a fourth below the first (165 against 220 Hz). It starts at
// 0.14, leaving 0.04 s after the first one's length so that they are heard as two.
void error(Buffer& out) {
    out.add({.wave = Wave::Square,
             .frequency = 220,
             .length = 0.1,
             .gain = 0.45,
             .envelope = {0.002, 0.05, 0.7, 0.03},
             .lowpass = 2000});
    out.add({.wave = Wave::Square,
             .frequency = 165,
             .start = 0.14,
             .length = 0.16,
             .gain = 0.45,
             .envelope = {0.002, 0.05, 0.7, 0.06},
             .lowpass = 2000});
}

// A two-octave sweep from 400 to 1600 Hz. The three high notes start at 0.25, before the sweep
// ends at 0.35, so the parts run into each other.
void expGet(Buffer& out) {
    out.add({.wave = Wave::Triangle,
             .frequency = 400,
             .endFrequency = 1600,
             .length = 0.35,
             .gain = 0.4,
             .envelope = {0.01, 0.1, 0.8, 0.15},
             .vibrato = 0.3});
    arpeggio(out, {84, 88, 91}, 0.25, 0.05, 0.05, Wave::Sine, 0.3);
}

void gacha(Buffer& out) {
    // Fourteen ticks from 0 to 0.78 s, with the gain climbing from 0.25 to 0.51. The chord at 0.9
    // is a fixed time, so a change to the count or spacing means moving it too.
    for (int i = 0; i < 14; ++i) {
        noiseBurst(out, i * 0.06, 0.01, 0.25 + i * 0.02, 3000, {0.001, 0.03, 0.1, 0.04});
    }
    chord(out, {60, 64, 67, 72}, 0.9, 0.5, Wave::Saw, 0.18);
    // Runs over the chord from the same moment. Five steps of 0.06 s end at 1.2, exactly where the
    // closing bell is placed.
    arpeggio(out, {72, 76, 79, 84, 88}, 0.9, 0.06, 0.3, Wave::Square, 0.18);
    out.addBell(midiToHz(96), 1.2, 0.8, 0.25);
}

// Three pickup notes of 0.12 s each lead to 0.36, where the chord and the bell land together.
// Those start times must follow if the step changes.
void highscore(Buffer& out) {
    arpeggio(out, {67, 72, 76}, 0.0, 0.12, 0.1, Wave::Square, 0.25);
    chord(out, {72, 76, 79, 84}, 0.36, 0.7, Wave::Saw, 0.15);
    out.addBell(midiToHz(96), 0.36, 1.0, 0.3);
}

// Built like highscore: four steps of 0.09 s put the chord and the bell at 0.36.
void missionComplete(Buffer& out) {
    arpeggio(out, {72, 74, 76, 79}, 0.0, 0.09, 0.08, Wave::Triangle, 0.45);
    chord(out, {72, 76, 79}, 0.36, 0.4, Wave::Triangle, 0.2);
    out.addBell(midiToHz(91), 0.36, 0.6, 0.25);
}

// A thump falling from 160 to 45 Hz gives the weight, and a noise burst at the same instant gives
// the impact.
void panelDamage(Buffer& out) {
    out.add({.frequency = 160,
             .endFrequency = 45,
             .length = 0.08,
             .gain = 0.9,
             .envelope = {0.001, 0.08, 0.2, 0.1}});
    noiseBurst(out, 0.0, 0.03, 0.7, 4000, {0.001, 0.03, 0.2, 0.08});
}

// A single short tone that falls in pitch, in contrast to the rising pair of panelUp.
void panelNo(Buffer& out) {
    out.add({.wave = Wave::Triangle,
             .frequency = 330,
             .endFrequency = 180,
             .length = 0.08,
             .gain = 0.55,
             .envelope = {0.002, 0.05, 0.5, 0.06}});
}

// The sweep rises two octaves, 300 to 1200 Hz, in 0.25 s. The bell enters at 0.22, just before it
// ends, so no gap is heard.
void panelSkill(Buffer& out) {
    out.add({.wave = Wave::Saw,
             .frequency = 300,
             .endFrequency = 1200,
             .length = 0.25,
             .gain = 0.3,
             .envelope = {0.01, 0.1, 0.7, 0.1},
             .lowpass = 3000,
             .detune = 12});
    out.addBell(midiToHz(91), 0.22, 0.5, 0.3);
}

// Two notes, the second a fifth (7 semitones) higher and starting 0.01 s after the first one's
// length is over.
void panelUp(Buffer& out) {
    out.add({.frequency = midiToHz(76), .length = 0.05, .gain = 0.5, .envelope = {0.002, 0.04, 0.4, 0.08}});
    out.add({.frequency = midiToHz(83),
             .start = 0.06,
             .length = 0.08,
             .gain = 0.5,
             .envelope = {0.002, 0.05, 0.4, 0.15}});
}

// Starts with the whole of panelUp, so any change there is heard here as well. The chord contains
// panelUp's two notes, 76 and 83, and comes in at 0.12 while the second is still held.
void panelSkillMax(Buffer& out) {
    panelUp(out);
    chord(out, {76, 80, 83, 88}, 0.12, 0.25, Wave::Triangle, 0.18, {0.005, 0.1, 0.5, 0.3});
    out.addBell(midiToHz(100), 0.15, 0.6, 0.25);
}

// Four falling notes of 0.18 s lead to an A minor chord at 0.72, which gives it a subdued ending
// beside result2.
void result(Buffer& out) {
    arpeggio(out, {69, 67, 64, 60}, 0.0, 0.18, 0.16, Wave::Triangle, 0.45, {0.01, 0.1, 0.6, 0.2});
    chord(out, {57, 60, 64}, 0.72, 0.6, Wave::Saw, 0.12);
}

// Three rising steps of 0.15 s reach a C major chord at 0.45. The separate note 48 starts with it,
// an octave below the chord's lowest note, as its bass.
void result2(Buffer& out) {
    arpeggio(out, {64, 65, 67}, 0.0, 0.15, 0.13, Wave::Square, 0.22);
    chord(out, {60, 64, 67, 72}, 0.45, 0.8, Wave::Saw, 0.14);
    out.add({.frequency = midiToHz(48),
             .start = 0.45,
             .length = 0.8,
             .gain = 0.4,
             .envelope = {0.01, 0.3, 0.6, 0.5}});
}

// The noise builds up first, its envelope opening with 0.15 where the hit's has 0.001. The hit
// follows at 0.28, 0.03 s after the noise's length has run out.
void skillGo(Buffer& out) {
    noiseBurst(out, 0.0, 0.25, 0.5, 2500, {0.15, 0.05, 0.8, 0.05});
    out.add({.frequency = 120,
             .endFrequency = 40,
             .start = 0.28,
             .length = 0.2,
             .gain = 0.9,
             .envelope = {0.001, 0.15, 0.4, 0.3}});
    // Shares its start with the falling tone above; the two form one hit and have to be moved
    // together.
    noiseBurst(out, 0.28, 0.1, 0.8, 6000, {0.001, 0.1, 0.3, 0.3});
}

// Two notes a fifth apart like panelUp, but three semitones higher and with a triangle wave.
void skillUnit(Buffer& out) {
    out.add({.wave = Wave::Triangle,
             .frequency = midiToHz(79),
             .length = 0.06,
             .gain = 0.5,
             .envelope = {0.002, 0.05, 0.5, 0.08}});
    out.add({.wave = Wave::Triangle,
             .frequency = midiToHz(86),
             .start = 0.07,
             .length = 0.1,
             .gain = 0.5,
             .envelope = {0.002, 0.05, 0.5, 0.15}});
}

// Noise and a rising saw share the first 0.2 s as one sweep, and the bell answers at 0.25.
void unitCutin(Buffer& out) {
    noiseBurst(out, 0.0, 0.2, 0.5, 7000, {0.08, 0.05, 0.6, 0.1});
    out.add({.wave = Wave::Saw,
             .frequency = 200,
             .endFrequency = 900,
             .length = 0.2,
             .gain = 0.2,
             .envelope = {0.05, 0.1, 0.6, 0.1},
             .lowpass = 2500});
    out.addBell(midiToHz(88), 0.25, 0.6, 0.3);
}

// Seven notes climb two octaves of C major. Each is held 0.2 s with a step of 0.07, so about three
// sound at once. The chord and the first bell come at 0.5, right after the run's last step at
// 0.49.
void unitEvolve(Buffer& out) {
    arpeggio(out, {60, 64, 67, 72, 76, 79, 84}, 0.0, 0.07, 0.2, Wave::Square, 0.18);
    chord(out, {72, 76, 79, 84}, 0.5, 0.9, Wave::Saw, 0.14);
    out.addBell(midiToHz(96), 0.5, 1.0, 0.3);
    out.addBell(midiToHz(103), 0.62, 0.8, 0.2);
}

// Four steps of 0.06 s bring the bell in at 0.24, an octave above the last note of the run.
void unitLevelUp(Buffer& out) {
    arpeggio(out, {67, 71, 74, 79}, 0.0, 0.06, 0.05, Wave::Square, 0.25);
    out.addBell(midiToHz(91), 0.24, 0.5, 0.3);
}

// A soft noise burst followed by two notes that step down a fourth, 74 to 69. The first note
// begins at 0.05, while the noise is still going.
void unitChange(Buffer& out) {
    noiseBurst(out, 0.0, 0.08, 0.3, 5000, {0.03, 0.03, 0.5, 0.05});
    out.add({.wave = Wave::Triangle,
             .frequency = midiToHz(74),
             .start = 0.05,
             .length = 0.05,
             .gain = 0.4,
             .envelope = {0.002, 0.04, 0.5, 0.06}});
    out.add({.wave = Wave::Triangle,
             .frequency = midiToHz(69),
             .start = 0.11,
             .length = 0.06,
             .gain = 0.4,
             .envelope = {0.002, 0.04, 0.5, 0.08}});
}

// Two short saw notes rising a fifth, with a lowpass of 2500 that takes the edge off the wave.
void unitMember(Buffer& out) {
    out.add({.wave = Wave::Saw,
             .frequency = midiToHz(67),
             .length = 0.04,
             .gain = 0.35,
             .envelope = {0.001, 0.08, 0.2, 0.1},
             .lowpass = 2500});
    out.add({.wave = Wave::Saw,
             .frequency = midiToHz(74),
             .start = 0.07,
             .length = 0.06,
             .gain = 0.35,
             .envelope = {0.001, 0.1, 0.2, 0.15},
             .lowpass = 2500});
}

}  // namespace

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid and all callers share it. The recipes are local to their namespace, so a new one
// needs a row here to be reachable. File names are written out, not derived from function names.
const std::vector<EffectSpec>& effects() {
    static const std::vector<EffectSpec> table = {
        {"se/camera.mp3", 0.25, camera},
        {"se/click.mp3", 0.08, click},
        {"se/data_up.mp3", 0.5, dataUp},
        {"se/diamond.mp3", 0.8, diamond},
        {"se/error.mp3", 0.4, error},
        {"se/exp_get.mp3", 0.6, expGet},
        {"se/gacha.mp3", 2.0, gacha},
        {"se/highscore.mp3", 1.4, highscore},
        {"se/mission_conp.mp3", 1.0, missionComplete},
        {"se/panel_dmg.mp3", 0.25, panelDamage},
        {"se/panel_no.mp3", 0.2, panelNo},
        {"se/panel_skill.mp3", 0.7, panelSkill},
        {"se/panel_up.mp3", 0.3, panelUp},
        {"se/panel_skill_max.mp3", 0.8, panelSkillMax},
        {"se/result.mp3", 1.8, result},
        {"se/result2.mp3", 1.8, result2},
        {"se/skill_go.mp3", 0.8, skillGo},
        {"se/skill_unit.mp3", 0.35, skillUnit},
        {"se/unit_cutin.mp3", 0.9, unitCutin},
        {"se/unit_evolv.mp3", 1.6, unitEvolve},
        {"se/unit_lvup.mp3", 0.8, unitLevelUp},
        {"se/unit_change.mp3", 0.3, unitChange},
        {"se/unit_member.mp3", 0.35, unitMember},
    };
    return table;
}

}  // namespace soundgen
