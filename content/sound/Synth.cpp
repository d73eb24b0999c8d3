// Oscillators, envelopes and buffer operations of the sound generator.
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

namespace {

// Renders notes sample by sample into a pair of float channels and offers whole-buffer operations
// on the result. Buffer::add combines an oscillator, an optional detuned second voice, a one-pole
// filter and an envelope, and adds the outcome to what is already there, so notes overlap freely.
// Sums may exceed 1 until normalise scales them, which is why it belongs after the mixing steps.
constexpr double kTwoPi = 2.0 * std::numbers::pi;

double oscillator(Wave wave, double phase, NoiseSource& noise) {
    // Phase counts cycles, so its fraction is the position within one period. The triangle, for
    // instance, falls from 1 at p = 0 to -1 at p = 0.5 and climbs back.
    const double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * p);
        case Wave::Square:
            return p < 0.5 ? 0.6 : -0.6;
        case Wave::Triangle:
            return 4.0 * std::abs(p - 0.5) - 1.0;
        case Wave::Saw:
            return (2.0 * p - 1.0) * 0.7;
        case Wave::Noise:
            return noise.next();
    }
    return 0;
}

double envelopeAt(const Envelope& env, double t, double held) {
    if (t < 0) return 0;
    auto sustained = [&](double at) {
        if (at < env.attack) return at / env.attack;
        const double d = at - env.attack;
        if (d < env.decay) return 1.0 - (1.0 - env.sustain) * (d / env.decay);
        return env.sustain;
    };
    if (t < held) return sustained(t);
    // The release starts from the level reached when the note is let go, so a note shorter than
    // its decay does not jump. With attack 0.001, decay 0.1, sustain 0.3 and 0.05 s held, that
    // level is 1 - 0.7 * 0.49 = 0.657.
    const double r = t - held;
    return r >= env.release ? 0.0 : sustained(held) * (1.0 - r / env.release);
}

}  // namespace

double midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

double NoiseSource::next() {
    // A xorshift generator: a zero state would stay zero for good, which is why the constructor
    // replaces a zero seed.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
}

Buffer::Buffer(double seconds)
    : left_(static_cast<size_t>(seconds * kSampleRate)), right_(static_cast<size_t>(seconds * kSampleRate)) {}

void Buffer::add(const Note& note) {
    const double total = note.length + note.envelope.release;
    const auto first = static_cast<size_t>(std::max(0.0, note.start * kSampleRate));
    const size_t count = static_cast<size_t>(total * kSampleRate);
    // Constant-power panning: the squares of both gains add up to gain squared. Centre gives 0.707
    // per side, pan 0.4 gives 0.548 left and 0.837 right.
    const double leftGain = note.gain * std::sqrt(0.5 * (1.0 - note.pan));
    const double rightGain = note.gain * std::sqrt(0.5 * (1.0 + note.pan));
    // Seeding from the start frame makes the noise repeatable and independent of the order in
    // which notes are added.
    NoiseSource noise(static_cast<uint32_t>(first * 2654435761u + 17));
    // With no cut-off alpha is 1 and the filter passes the sample unchanged; 1400 Hz gives about
    // 0.18.
    const double alpha = note.lowpass > 0 ? 1.0 - std::exp(-kTwoPi * note.lowpass / kSampleRate) : 1.0;
    const double detuneRatio = std::pow(2.0, note.detune / 1200.0);
    double phase = 0, phase2 = 0.25, filtered = 0;
    for (size_t i = 0; i < count && first + i < left_.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double freq = note.frequency;
        // The glide spans the release too: from 150 to 42 Hz it passes 79.4 Hz at half of total.
        if (note.endFrequency > 0)
            freq *= std::pow(note.endFrequency / note.frequency, std::min(1.0, t / total));
        if (note.vibrato > 0) freq *= std::pow(2.0, note.vibrato * std::sin(kTwoPi * 5.5 * t) / 12.0);
        double sample = oscillator(note.wave, phase, noise);
        if (note.detune != 0) sample = 0.5 * (sample + oscillator(note.wave, phase2, noise));
        // Phase is accumulated instead of computed from t, which keeps the wave continuous while
        // the frequency changes.
        phase += freq / kSampleRate;
        phase2 += freq * detuneRatio / kSampleRate;
        filtered += alpha * (sample - filtered);
        const double value = filtered * envelopeAt(note.envelope, t, note.length);
        left_[first + i] += static_cast<float>(value * leftGain);
        right_[first + i] += static_cast<float>(value * rightGain);
    }
}

void Buffer::addBell(double frequency, double start, double length, double gain, double pan) {
    static constexpr double kPartials[][2] = {{1.0, 1.0}, {2.76, 0.35}, {5.4, 0.15}, {8.93, 0.06}};
    for (const auto& [ratio, level] : kPartials) {
        Note partial{.frequency = frequency * ratio,
                     .start = start,
                     .length = 0.0,
                     .gain = gain * level,
                     .pan = pan,
                     .envelope = {0.002, 0.0, 1.0, length / ratio}};
        add(partial);
    }
}

void Buffer::wrapTail(size_t loopFrames) {
    // A tail longer than the loop wraps round several times; loopFrames must not be zero.
    for (size_t i = loopFrames; i < left_.size(); ++i) {
        left_[i % loopFrames] += left_[i];
        right_[i % loopFrames] += right_[i];
    }
    left_.resize(loopFrames);
    right_.resize(loopFrames);
}

void Buffer::fadeEdges(double seconds) {
    // Capped at half the buffer so that the two fades never overlap.
    const size_t n = std::min(left_.size() / 2, static_cast<size_t>(seconds * kSampleRate));
    for (size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(n);
        left_[i] *= g;
        right_[i] *= g;
        left_[left_.size() - 1 - i] *= g;
        right_[right_.size() - 1 - i] *= g;
    }
}

void Buffer::echo(double delay, double feedback, double mix) {
    const auto d = static_cast<size_t>(delay * kSampleRate);
    std::vector<float> wetL(left_.size()), wetR(right_.size());
    // The buffer does not grow, so repeats past its end are lost and callers must leave room for
    // them.
    for (size_t i = d; i < left_.size(); ++i) {
        // Cross-fed so the echo bounces between the sides.
        wetL[i] = static_cast<float>(right_[i - d] + feedback * wetR[i - d]);
        wetR[i] = static_cast<float>(left_[i - d] + feedback * wetL[i - d]);
    }
    for (size_t i = 0; i < left_.size(); ++i) {
        left_[i] += static_cast<float>(mix * wetL[i]);
        right_[i] += static_cast<float>(mix * wetR[i]);
    }
}

void Buffer::normalise(double peak) {
    float maximum = 0;
    for (size_t i = 0; i < left_.size(); ++i)
        maximum = std::max({maximum, std::abs(left_[i]), std::abs(right_[i])});
    if (maximum <= 0) return;
    // One scale for both sides keeps the stereo balance.
    const float scale = static_cast<float>(peak) / maximum;
    for (size_t i = 0; i < left_.size(); ++i) {
        left_[i] *= scale;
        right_[i] *= scale;
    }
}

}  // namespace soundgen
