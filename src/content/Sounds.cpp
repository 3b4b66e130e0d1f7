/*
 * Builds clips as float sample buffers from two sources, low-passed noise and sine tones, which
 * add into the buffer so that layers mix. makeSound matches a name to a recipe; the recipe takes a
 * silent buffer of fixed length, adds its layers and scales the sum to a chosen peak. That scaling
 * has to come last, since overlapping layers can pass 1. Noise seeds are constants, so a name
 * gives the same clip on every call.
 */
#include "content/Sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace content {

namespace {

constexpr float kTau = 6.2831853f;
constexpr int kRate = 22050;

class Noise {
 public:
  explicit Noise(std::uint32_t seed) : s_(seed * 2654435761u + 1) {}
  float next() {
    // Unsigned overflow wraps modulo 2^32, which this generator relies on. The next line drops the
    // low 8 bits and maps the other 24 to the range from -1 up to, but not including, 1.
    s_ = s_ * 1664525u + 1013904223u;
    return float(s_ >> 8) / float(1 << 23) - 1.0f;
  }

 private:
  std::uint32_t s_;
};

Sound blank(float seconds, bool loop = false) {
  Sound s;
  s.samples.assign(std::size_t(seconds * kRate), 0.0f);
  s.loop = loop;
  return s;
}

// Rises from 0 to 1 over the attack, then falls in a straight line to 0 at length. With attack
// 0.01 and length 0.15, t = 0.08 gives 1 - 0.07 / 0.14 = 0.5. The 1e-4 floor avoids a division by
// zero when length equals attack.
float envelope(float t, float attack, float length) {
  if (t < attack) return t / attack;
  return std::max(0.0f, 1.0f - (t - attack) / std::max(1e-4f, length - attack));
}

// One-pole low-pass over white noise, scaled by `shape(t)`.
void addNoise(Sound& s, std::uint32_t seed, float cutoff, float gain, float (*shape)(float, float),
              float param = 0) {
  Noise n(seed);
  // The share of the last output kept at each sample: a cutoff of 900 gives about 0.77, and a
  // lower cutoff gives more, hence a duller sound. The weights a and 1 - a add up to 1, so y stays
  // within the range of the noise.
  const float a = std::exp(-kTau * cutoff / kRate);
  float y = 0;
  for (std::size_t i = 0; i < s.samples.size(); ++i) {
    y = (1 - a) * n.next() + a * y;
    s.samples[i] += y * gain * shape(float(i) / kRate, param);
  }
}

void addTone(Sound& s, float start, float length, float freq, float gain, float vibrato = 0,
             float slide = 0) {
  const std::size_t i0 = std::size_t(start * kRate);
  float phase = 0;
  // A tone that would run past the end of the buffer is cut there; the buffer never grows.
  for (std::size_t i = i0; i < s.samples.size() && i < i0 + std::size_t(length * kRate); ++i) {
    const float t = float(i - i0) / kRate;
    // Slide is the relative change of pitch reached at the end, so -0.4 ends at 60% of freq.
    // Vibrato 0.03 sways the pitch by 3% either way, 28 times a second.
    const float f = freq * (1 + slide * t / length) * (1 + vibrato * std::sin(kTau * 28 * t));
    // Phase is summed sample by sample, so a changing pitch bends the wave without a jump.
    phase += kTau * f / kRate;
    s.samples[i] += std::sin(phase) * gain * envelope(t, 0.01f, length);
  }
}

void normalise(Sound& s, float peak) {
  // The tiny starting value keeps the division defined for a silent clip, which stays silent.
  float m = 1e-6f;
  for (float v : s.samples) m = std::max(m, std::abs(v));
  for (float& v : s.samples) v *= peak / m;
}

Sound music() {
  // Eight bars of a bright loop: bass, a chord pad and an arpeggio.
  Sound s = blank(8.0f, true);
  static constexpr float kRoots[4] = {130.81f, 174.61f, 196.0f, 164.81f};  // C F G E
  for (int bar = 0; bar < 8; ++bar) {
    const float root = kRoots[bar % 4], t0 = bar * 1.0f;
    for (int beat = 0; beat < 4; ++beat) addTone(s, t0 + beat * 0.25f, 0.22f, root / 2, 0.35f);
    for (float ratio : {1.0f, 1.25f, 1.5f}) addTone(s, t0, 0.98f, root * ratio, 0.08f);
    for (int k = 0; k < 8; ++k) {
      static constexpr float kArp[4] = {2.0f, 2.5f, 3.0f, 4.0f};
      // Adding bar shifts the starting note of the pattern: bar 0 opens on ratio 2, bar 1 on 2.5.
      addTone(s, t0 + k * 0.125f, 0.11f, root * kArp[(k + bar) % 4], 0.12f);
    }
  }
  normalise(s, 0.5f);
  return s;
}

Sound crowd(float seconds, bool loop, float swell, std::uint32_t seed) {
  Sound s = blank(seconds, loop);
  struct P {
    static float murmur(float t, float sw) { return 0.6f + 0.4f * std::sin(t * 1.3f) * sw; }
    static float cheer(float t, float len) { return envelope(t, 0.25f, len); }
  };
  // A swell above 0 picks the steady murmur and is passed on as its depth; otherwise the clip is a
  // cheer that fades out over its length.
  if (swell > 0)
    addNoise(s, seed, 900, 1.0f, &P::murmur, swell);
  else
    addNoise(s, seed, 1800, 1.0f, &P::cheer, seconds);
  addNoise(s, seed + 7, 300, 0.8f, swell > 0 ? &P::murmur : &P::cheer, swell > 0 ? swell : seconds);
  if (loop) {  // cross-fade the ends so the loop has no click
    const std::size_t n = s.samples.size(), f = kRate / 4;
    for (std::size_t i = 0; i < f; ++i) {
      const float w = float(i) / f;
      // At i = 0 the weight is 0, so the clip opens with sample n - f, the one that follows the
      // last sample kept. The jump from end to start is then as smooth as any other step. Six
      // seconds lose f = 5512 samples and last about 5.75 s.
      s.samples[i] = s.samples[i] * w + s.samples[n - f + i] * (1 - w);
    }
    s.samples.resize(n - f);
  }
  normalise(s, swell > 0 ? 0.35f : 0.7f);
  return s;
}

Sound knock(float seconds, float freq, float noiseGain, std::uint32_t seed) {
  Sound s = blank(seconds);
  struct P {
    static float decay(float t, float k) { return std::exp(-t * k); }
  };
  addNoise(s, seed, 4000, noiseGain, &P::decay, 60.0f);
  addTone(s, 0, seconds, freq, 1.0f, 0, -0.4f);
  // This second decay covers the tone and the noise together, so the noise, already falling at
  // rate 60, fades at 85 in total.
  for (std::size_t i = 0; i < s.samples.size(); ++i)
    s.samples[i] *= std::exp(-float(i) / kRate * 25);
  normalise(s, 0.8f);
  return s;
}

Sound whistle(float seconds) {
  Sound s = blank(seconds);
  addTone(s, 0, seconds, 2900, 0.8f, 0.03f);
  normalise(s, 0.6f);
  return s;
}

Sound chime() {
  Sound s = blank(0.35f);
  addTone(s, 0, 0.15f, 880, 0.6f);
  addTone(s, 0.1f, 0.25f, 1318.5f, 0.6f);
  normalise(s, 0.6f);
  return s;
}

Sound dive(int variant) {
  Sound s = blank(0.45f + 0.05f * variant);
  struct P {
    // Half a sine wave: silent at 0, loudest at len / 2. The min holds the angle at half a turn,
    // so the noise stays silent after len.
    static float whoosh(float t, float len) { return std::sin(3.14159f * std::min(1.0f, t / len)); }
  };
  addNoise(s, 31u + std::uint32_t(variant), 700 + 300 * variant, 1.0f, &P::whoosh,
           s.seconds() * 0.8f);
  addTone(s, s.seconds() * 0.75f, 0.1f, 90 + 15 * variant, 1.2f, 0, -0.5f);  // landing thump
  normalise(s, 0.6f);
  return s;
}

Sound fireworks() {
  Sound s = blank(4.0f);
  Noise n(99);
  for (int burst = 0; burst < 10; ++burst) {
    const float t0 = 0.1f + burst * 0.38f + 0.1f * n.next();
    const std::size_t i0 = std::size_t(std::max(0.0f, t0) * kRate);
    for (std::size_t i = i0; i < s.samples.size() && i < i0 + kRate / 2; ++i) {
      const float t = float(i - i0) / kRate;
      // The chance of a crackle grows with t: the draw exceeds 0.9 about 5% of the time at the
      // start and 0.5 about 25% of the time at 0.4 s.
      const float crackle = (n.next() > 0.9f - t) ? n.next() : 0.0f;
      s.samples[i] += (n.next() * std::exp(-t * 30) + crackle * 0.4f * std::exp(-t * 5));
    }
  }
  normalise(s, 0.7f);
  return s;
}

int trailingDigit(std::string_view name) {
  return !name.empty() && name.back() >= '0' && name.back() <= '9' ? name.back() - '0' : 0;
}

}  // namespace

Sound makeSound(std::string_view name) {
  if (name == "backGroundMusic") return music();
  if (name == "stadiumLoop") return crowd(6.0f, true, 1.0f, 5);
  if (name == "goalCheer") return crowd(3.5f, false, 0, 11);
  if (name == "Whistle" || name == "whistleSound") return whistle(name == "Whistle" ? 0.9f : 0.6f);
  if (name == "ballHockeyHit") return knock(0.15f, 520, 0.6f, 3);
  if (name == "ballGoalieHit") return knock(0.25f, 160, 0.9f, 4);
  if (name == "hockeySound") return knock(0.1f, 900, 0.4f, 8);
  if (name == "pickUpSound") return chime();
  // The remainder keeps the variant within 0 to 3, so a name ending in 5 gives variant 1.
  if (name.starts_with("dive")) return dive(trailingDigit(name) % 4);
  if (name.starts_with("firework") || name.starts_with("FireWork") || name.starts_with("cracker"))
    return fireworks();
  return knock(0.05f, 400, 0.2f, 1);
}

}  // namespace content
