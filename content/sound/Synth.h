// Small deterministic synthesiser for the package's sounds: oscillators, envelopes, a one-pole filter and
// note rendering into stereo buffers at 44.1 kHz.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace soundgen {

constexpr int kSampleRate = 44100;

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// Attack, decay, sustain level and release, in seconds (sustain 0..1).
struct Envelope {
    double attack = 0.005, decay = 0.1, sustain = 0.6, release = 0.1;
};

struct Note {
    Wave wave = Wave::Sine;
    double frequency = 440;   // start frequency, Hz
    double endFrequency = 0;  // glides exponentially to this when > 0
    double start = 0;         // seconds
    double length = 0.2;      // held time before the release, seconds
    double gain = 0.5;
    double pan = 0;  // -1 left .. 1 right
    Envelope envelope;
    double vibrato = 0;  // depth in semitones (5.5 Hz)
    double lowpass = 0;  // one-pole cut-off in Hz; 0 leaves the tone as it is
    double detune = 0;   // a second voice this many cents above, mixed in equally
};

class Buffer {
  public:
    explicit Buffer(double seconds);
    std::size_t frames() const { return left_.size(); }

    void add(const Note& note);
    // A bell/chime: a sine with a few inharmonic partials.
    void addBell(double frequency, double start, double length, double gain, double pan = 0);

    // Mixes the samples past `loopFrames` back onto the start and cuts there, so the sound loops on.
    void wrapTail(std::size_t loopFrames);
    // Short fades at both ends (no click where playback starts or stops).
    void fadeEdges(double seconds);
    // A simple feedback echo (delay in seconds), added in place.
    void echo(double delay, double feedback, double mix);
    // Scales so the peak reaches `peak` (0..1).
    void normalise(double peak);

    const std::vector<float>& left() const { return left_; }
    const std::vector<float>& right() const { return right_; }

  private:
    std::vector<float> left_, right_;
};

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double midiToHz(double note);

// Deterministic white noise in -1..1.
class NoiseSource {
  public:
    explicit NoiseSource(uint32_t seed) : state_(seed ? seed : 1) {}
    double next();

  private:
    uint32_t state_;
};

}  // namespace soundgen
