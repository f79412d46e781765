// make_sounds: synthesises the game's whole sound set and writes it as 16-bit mono WAV files.
//
// The game ships no recorded audio, so every clip is built here from noise, oscillators,
// filters and resonators, each modelled on how the real sound is made: a knock is a short
// knuckle pulse ringing a door panel's modes, a creak is stick-slip friction exciting the
// wood, a scream is a pulse train from the vocal folds shaped by the formants of the mouth,
// a bubble is a sine whose pitch rises as it nears the surface.
//
// Each clip draws its random numbers from a generator seeded with the clip's name, so every
// run writes byte-identical files and editing one recipe never reshuffles the others.
//
// Usage: make_sounds <output folder>
// Writes <clip>.wav for every clip plus sounds.json (clip -> file, length in seconds, loop).

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iostream>
#include <numbers>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kPi = std::numbers::pi;
constexpr double kLn1000 = 6.907755278982137;  // decay times below are T60s: time to fall 60 dB

using Signal = std::vector<double>;
using Curve = std::function<double(double)>;

std::size_t Samples(double seconds) {
  return static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * kRate));
}
double Seconds(std::size_t i) { return static_cast<double>(i) / kRate; }
Signal Silence(double seconds) { return Signal(Samples(seconds), 0.0); }
double FromDb(double db) { return std::pow(10.0, db / 20.0); }

// ---------------------------------------------------------------------------------------------
// Randomness and control curves

// splitmix64: tiny, fast and defined bit for bit, unlike the standard distributions.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  double Uniform() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
  double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
  double Bipolar() { return Range(-1.0, 1.0); }
  double LogRange(double lo, double hi) { return lo * std::pow(hi / lo, Uniform()); }
  int Below(int n) { return static_cast<int>(Uniform() * n); }
  double Sign() { return Uniform() < 0.5 ? -1.0 : 1.0; }

 private:
  std::uint64_t state;
};

// Random values at `hz` joined by cosine easing: a slow, smooth wander in [-1, 1].
class SmoothNoise {
 public:
  SmoothNoise(Rng& parent, double hz) : rng(parent.Next()), step(hz / kRate) {
    from = rng.Bipolar();
    to = rng.Bipolar();
  }
  double Next() {
    phase += step;
    if (phase >= 1.0) {
      phase -= 1.0;
      from = to;
      to = rng.Bipolar();
    }
    return from + (to - from) * (0.5 - 0.5 * std::cos(kPi * phase));
  }

 private:
  Rng rng;
  double step;
  double phase = 0.0;
  double from = 0.0;
  double to = 0.0;
};

double Smoothstep(double x) {
  x = std::clamp(x, 0.0, 1.0);
  return x * x * (3.0 - 2.0 * x);
}

// 0 before a, eases up to 1 by b, holds, eases back to 0 between c and d.
double Window(double t, double a, double b, double c, double d) {
  return Smoothstep((t - a) / (b - a)) * (1.0 - Smoothstep((t - c) / (d - c)));
}

// A struck envelope: raised-cosine rise over `attack`, then exponential decay with the given T60.
double Hit(double t, double attack, double t60) {
  if (t < 0.0) return 0.0;
  if (t < attack) return 0.5 - 0.5 * std::cos(kPi * t / attack);
  return std::exp(-kLn1000 * (t - attack) / t60);
}

Curve Constant(double value) {
  return [value](double) { return value; };
}

// A curve through (time, value) points, eased between neighbours and flat beyond the ends.
Curve Path(std::vector<std::pair<double, double>> points) {
  return [points = std::move(points)](double t) {
    if (t <= points.front().first) return points.front().second;
    for (std::size_t i = 1; i < points.size(); ++i) {
      if (t < points[i].first) {
        auto [t0, v0] = points[i - 1];
        auto [t1, v1] = points[i];
        return v0 + (v1 - v0) * Smoothstep((t - t0) / (t1 - t0));
      }
    }
    return points.back().second;
  };
}

// ---------------------------------------------------------------------------------------------
// Filters and resonators

class OnePole {
 public:
  explicit OnePole(double hz) : coeff(1.0 - std::exp(-2.0 * kPi * hz / kRate)) {}
  double LowPass(double x) { return state += coeff * (x - state); }
  double HighPass(double x) { return x - LowPass(x); }

 private:
  double coeff;
  double state = 0.0;
};

enum class Band { LowPass, HighPass, BandPass };

// The usual second-order section (RBJ cookbook); the band-pass has 0 dB gain at its centre.
class Biquad {
 public:
  Biquad() = default;
  Biquad(Band band, double hz, double q) { Set(band, hz, q); }
  void Set(Band band, double hz, double q) {
    hz = std::clamp(hz, 10.0, 0.45 * kRate);
    const double w = 2.0 * kPi * hz / kRate;
    const double c = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    switch (band) {
      case Band::LowPass: b0 = b2 = (1.0 - c) / 2.0; b1 = 1.0 - c; break;
      case Band::HighPass: b0 = b2 = (1.0 + c) / 2.0; b1 = -(1.0 + c); break;
      case Band::BandPass: b0 = alpha; b1 = 0.0; b2 = -alpha; break;
    }
    b0 /= a0;
    b1 /= a0;
    b2 /= a0;
    a1 = -2.0 * c / a0;
    a2 = (1.0 - alpha) / a0;
  }
  double Process(double x) {
    const double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }

 private:
  double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
  double z1 = 0.0, z2 = 0.0;
};

// One vibration mode of an object: its frequency, how long it rings, how strongly it sounds.
struct Mode {
  double hz;
  double t60;
  double gain;
};

// Two-pole resonator; a unit impulse makes it ring as a damped sine of amplitude `gain`.
class Resonator {
 public:
  Resonator(double hz, double t60, double gain) {
    const double r = std::exp(-kLn1000 / (t60 * kRate));
    const double w = 2.0 * kPi * std::min(hz, 0.45 * kRate) / kRate;
    a1 = 2.0 * r * std::cos(w);
    a2 = -r * r;
    g = gain * std::sin(w);
  }
  double Process(double x) {
    const double y = a1 * y1 + a2 * y2 + g * x;
    y2 = y1;
    y1 = y;
    return y;
  }

 private:
  double a1, a2, g;
  double y1 = 0.0, y2 = 0.0;
};

class ModalBody {
 public:
  ModalBody(const std::vector<Mode>& modes, double tune = 1.0, double t60Scale = 1.0) {
    for (const Mode& m : modes) {
      bank.emplace_back(m.hz * tune, m.t60 * t60Scale, m.gain);
      longest = std::max(longest, m.t60 * t60Scale);
    }
  }
  double Process(double x) {
    double sum = 0.0;
    for (Resonator& r : bank) sum += r.Process(x);
    return sum;
  }
  double Longest() const { return longest; }

 private:
  std::vector<Resonator> bank;
  double longest = 0.0;
};

// A small room: eight damped feedback combs into four allpasses (the well-known Freeverb
// tuning for 44.1 kHz). Enough to put dry synthetic hits into a space instead of a vacuum.
class Room {
 public:
  Room(double size, double damping) : feedback(0.7 + 0.28 * size), damp(damping) {
    for (int length : {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617}) combs.push_back({Signal(length)});
    for (int length : {556, 441, 341, 225}) allpasses.push_back({Signal(length)});
  }
  double Process(double x) {
    const double in = 0.045 * x;
    double sum = 0.0;
    for (Line& c : combs) {
      const double y = c.buffer[c.pos];
      c.store = y * (1.0 - damp) + c.store * damp;
      c.buffer[c.pos] = in + c.store * feedback;
      c.Advance();
      sum += y;
    }
    for (Line& a : allpasses) {
      const double b = a.buffer[a.pos];
      a.buffer[a.pos] = sum + 0.5 * b;
      a.Advance();
      sum = b - sum;
    }
    return sum;
  }

 private:
  struct Line {
    Signal buffer;
    std::size_t pos = 0;
    double store = 0.0;
    void Advance() {
      if (++pos == buffer.size()) pos = 0;
    }
  };
  std::vector<Line> combs;
  std::vector<Line> allpasses;
  double feedback;
  double damp;
};

// ---------------------------------------------------------------------------------------------
// Signal helpers

double Peak(const Signal& s) {
  double peak = 0.0;
  for (double x : s) peak = std::max(peak, std::abs(x));
  return peak;
}

void ScaleToPeak(Signal& s, double peak) {
  const double current = Peak(s);
  if (current <= 0.0) return;
  for (double& x : s) x *= peak / current;
}

void Mix(Signal& out, const Signal& in, double at, double gain) {
  const std::size_t start = Samples(at);
  for (std::size_t i = 0; i < in.size() && start + i < out.size(); ++i) out[start + i] += gain * in[i];
}

void AddRoom(Signal& s, double size, double damping, double wet) {
  Room room(size, damping);
  for (double& x : s) x += wet * room.Process(x);
}

void Filter(Signal& s, Band band, double hz, double q) {
  Biquad f(band, hz, q);
  for (double& x : s) x = f.Process(x);
}

// ---------------------------------------------------------------------------------------------
// Sound sources

// Noise through a (possibly moving) filter, shaped by an envelope. The filtered noise is
// brought to a fixed RMS first, so a gain means the same whatever the band's width.
Signal BandNoise(Rng& rng, double seconds, Band band, const Curve& hz, double q, const Curve& env) {
  Signal s(Samples(seconds));
  Biquad f;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (i % 16 == 0) f.Set(band, hz(Seconds(i)), q);
    s[i] = f.Process(rng.Bipolar());
  }
  double energy = 0.0;
  for (double x : s) energy += x * x;
  const double scale = energy > 0.0 ? 0.3 / std::sqrt(energy / static_cast<double>(s.size())) : 0.0;
  for (std::size_t i = 0; i < s.size(); ++i) s[i] *= scale * env(Seconds(i));
  return s;
}

// Cloth, leaves, paper: band noise broken into irregular grains of friction.
Signal Rustle(Rng& rng, double seconds, double hz, const Curve& env) {
  SmoothNoise grain(rng, 70.0);
  Signal s = BandNoise(rng, seconds, Band::BandPass, Constant(hz), 0.7, [env, grain](double t) mutable {
    const double g = 0.5 + 0.5 * grain.Next();
    return 1.6 * env(t) * g * g;
  });
  Filter(s, Band::LowPass, std::min(3.0 * hz, 12000.0), 0.7);  // soft fabric has little top end
  return s;
}

// One freely ringing partial: a damped sine.
void Ping(Signal& out, double at, double hz, double t60, double gain) {
  const std::size_t start = Samples(at);
  const std::size_t n = Samples(t60);
  if (hz >= 0.45 * kRate) return;
  for (std::size_t i = 0; i < n && start + i < out.size(); ++i) {
    const double t = Seconds(i);
    out[start + i] += gain * std::exp(-kLn1000 * t / t60) * std::sin(2.0 * kPi * hz * t);
  }
}

// An object struck once: a short force pulse rings its modes. The contact time sets the
// hardness: a fraction of a millisecond (metal, knuckle on tile) excites the high modes, a few
// milliseconds (shoe on carpet, a body) mostly the low ones.
void Strike(Signal& out, Rng& rng, double at, const std::vector<Mode>& modes, double contactMs, double gain,
            double tune = 1.0, double t60Scale = 1.0) {
  ModalBody body(modes, tune, t60Scale);
  const std::size_t start = Samples(at);
  const std::size_t contact = std::max<std::size_t>(1, Samples(contactMs / 1000.0));
  const std::size_t n = contact + Samples(body.Longest());
  const double area = 2.0 * static_cast<double>(contact) / kPi;
  for (std::size_t i = 0; i < n && start + i < out.size(); ++i) {
    double force = 0.0;
    if (i < contact) {
      force = std::sin(kPi * (static_cast<double>(i) + 0.5) / static_cast<double>(contact));
      force *= (0.75 + 0.25 * rng.Bipolar()) / std::max(area, 1.0);
    }
    out[start + i] += gain * body.Process(force);
  }
}

// A soft, heavy impact: a low sine whose pitch sags as the surface gives way, plus muffled
// noise of the contact.
void Thud(Signal& out, Rng& rng, double at, double startHz, double endHz, double t60, double gain,
          double noiseHz = 400.0, double noiseMix = 0.5) {
  const std::size_t n = Samples(t60);
  Signal noise = BandNoise(rng, t60, Band::LowPass, Constant(noiseHz), 0.7,
                           [t60](double t) { return Hit(t, 0.002, 0.5 * t60); });
  ScaleToPeak(noise, 1.0);
  const std::size_t start = Samples(at);
  double phase = 0.0;
  for (std::size_t i = 0; i < n && start + i < out.size(); ++i) {
    const double t = Seconds(i);
    phase += (endHz + (startHz - endHz) * std::exp(-t / (0.25 * t60))) / kRate;
    const double tone = Hit(t, 0.003, t60) * std::sin(2.0 * kPi * phase);
    out[start + i] += gain * ((1.0 - noiseMix) * tone + noiseMix * noise[i]);
  }
}

// A burst of tiny independent snaps (twigs, grit, fibres, sparks): many short pings with
// random pitch in [loHz, hiHz], mostly quiet, packed towards the start when skew > 1.
void Crackles(Signal& out, Rng& rng, double start, double length, int count, double loHz, double hiHz,
              double t60, double gain, double skew = 1.0) {
  for (int k = 0; k < count; ++k) {
    const double at = start + length * std::pow(rng.Uniform(), skew);
    const double hz = rng.LogRange(loHz, hiHz);
    const double amp = gain * std::pow(rng.Uniform(), 2.0) * rng.Sign();
    Ping(out, at, hz, t60 * rng.Range(0.5, 1.5), amp);
  }
}

// An air bubble in water rings at its Minnaert frequency, which rises as it nears the surface.
void Bubble(Signal& out, double at, double hz, double t60, double gain) {
  const std::size_t start = Samples(at);
  const std::size_t n = Samples(t60);
  double phase = 0.0;
  for (std::size_t i = 0; i < n && start + i < out.size(); ++i) {
    const double t = Seconds(i);
    phase += hz * (1.0 + 0.8 * t / t60) / kRate;
    const double env = (1.0 - std::exp(-t / 0.0015)) * std::exp(-kLn1000 * t / t60);
    out[start + i] += gain * env * std::sin(2.0 * kPi * phase);
  }
}

// Times at which a mechanism turning at speed(t) x hz makes its periodic tick (gear teeth,
// shutter slats), jittered a little as real parts never are perfectly even.
std::vector<double> Ticks(Rng& rng, const Curve& speed, double hz, double seconds, double jitter) {
  std::vector<double> times;
  double phase = 0.5 * rng.Uniform();
  for (std::size_t i = 0; i < Samples(seconds); ++i) {
    phase += hz * speed(Seconds(i)) / kRate;
    if (phase >= 1.0) {
      phase -= 1.0;
      times.push_back(Seconds(i) + jitter * rng.Bipolar() / hz);
    }
  }
  return times;
}

// Stick-slip friction (hinges, floorboards, a bending plank): the surfaces catch and release
// `rate` times a second; each release is a tiny impulse ringing the wood's resonances. Slow
// rates give separate ticks, fast ones fuse into a pitched groan.
struct CreakSpec {
  double seconds;
  Curve rate;
  Curve level;
  double irregularity;
  std::vector<Mode> body;
};

void Creak(Signal& out, Rng& rng, double at, const CreakSpec& spec, double gain) {
  ModalBody body(spec.body);
  SmoothNoise wander(rng, 11.0);
  OnePole rumbleCut(140.0);
  Biquad grainCut(Band::LowPass, 6500, 0.7);  // wood swallows the top of each slip's click
  const std::size_t start = Samples(at);
  const std::size_t n = Samples(spec.seconds + body.Longest());
  double phase = 0.0;
  for (std::size_t i = 0; i < n && start + i < out.size(); ++i) {
    const double t = Seconds(i);
    double force = 0.0;
    if (t < spec.seconds) {
      phase += spec.rate(t) * (1.0 + spec.irregularity * wander.Next()) / kRate;
      if (phase >= 1.0) {
        phase -= 1.0 + spec.irregularity * 0.3 * rng.Uniform();
        force = spec.level(t) * (0.6 + 0.4 * rng.Uniform());
      }
      force += 0.01 * spec.level(t) * rng.Bipolar();
    }
    out[start + i] += gain * grainCut.Process(rumbleCut.HighPass(body.Process(force)));
  }
}

// ---------------------------------------------------------------------------------------------
// Voices: a buzzing source (the vocal folds) and breath noise, shaped by four formants

struct Formant {
  double hz;
  double bandwidth;
  double gain;
};
using Vowel = std::array<Formant, 4>;

const Vowel kAh{{{850, 90, 1.0}, {1220, 110, 0.5}, {2810, 170, 0.25}, {3800, 250, 0.12}}};
const Vowel kEe{{{310, 60, 1.0}, {2790, 120, 0.35}, {3310, 200, 0.25}, {4200, 250, 0.1}}};
const Vowel kOo{{{370, 70, 1.0}, {950, 90, 0.35}, {2670, 170, 0.1}, {3500, 250, 0.05}}};
const Vowel kEh{{{610, 80, 1.0}, {2330, 120, 0.4}, {2990, 180, 0.25}, {4000, 250, 0.1}}};
const Vowel kAw{{{590, 80, 1.0}, {920, 90, 0.6}, {2710, 170, 0.15}, {3600, 250, 0.08}}};

Vowel Blend(const Vowel& a, const Vowel& b, double t) {
  Vowel v;
  for (std::size_t k = 0; k < v.size(); ++k) {
    v[k] = {a[k].hz + (b[k].hz - a[k].hz) * t, a[k].bandwidth + (b[k].bandwidth - a[k].bandwidth) * t,
            a[k].gain + (b[k].gain - a[k].gain) * t};
  }
  return v;
}

// A longer throat lowers every formant: 0.6 turns a woman's vowel into a large beast's.
Vowel Throat(const Vowel& v, double size) {
  Vowel out = v;
  for (Formant& f : out) {
    f.hz *= size;
    f.bandwidth *= size;
  }
  return out;
}

struct VoiceSpec {
  double seconds;
  Curve pitch;                         // fundamental, Hz
  Curve voiced;                        // loudness of the vocal folds' buzz, 0..1
  Curve breath;                        // loudness of turbulent air, 0..1
  std::function<Vowel(double)> vowel;  // mouth shape over time
  Curve roughness = Constant(0.0);     // period doubling of a strained throat, 0..1
  double jitter = 0.01;                // random pitch wander, as a fraction
  double shimmer = 0.05;               // random loudness wander, as a fraction
  double vibratoHz = 0.0;
  double vibratoDepth = 0.0;
  double brightness = 4000.0;  // low-pass on the buzz: soft voices are darker
  double drive = 0.0;          // saturation: roars and screams overdrive the throat
};

double PolyBlep(double phase, double dt) {
  if (phase < dt) {
    phase /= dt;
    return phase + phase - phase * phase - 1.0;
  }
  if (phase > 1.0 - dt) {
    phase = (phase - 1.0) / dt;
    return phase * phase + phase + phase + 1.0;
  }
  return 0.0;
}

// Returns the voice at peak 1.
Signal Voice(Rng& rng, const VoiceSpec& spec) {
  Signal s(Samples(spec.seconds));
  SmoothNoise jitter(rng, 28.0), shimmer(rng, 36.0);
  OnePole tilt(spec.brightness);
  std::array<Biquad, 4> tract;
  std::array<double, 4> gains{};
  double phase = 0.0;
  bool oddPeriod = false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = Seconds(i);
    double f0 = spec.pitch(t) * (1.0 + spec.jitter * jitter.Next());
    f0 *= 1.0 + spec.vibratoDepth * std::sin(2.0 * kPi * spec.vibratoHz * t);
    const double dt = f0 / kRate;
    phase += dt;
    if (phase >= 1.0) {
      phase -= 1.0;
      oddPeriod = !oddPeriod;
    }
    // The folds snap shut once per period: a falling sawtooth, band-limited with polyBLEP.
    double buzz = -(2.0 * phase - 1.0 - PolyBlep(phase, dt));
    if (oddPeriod) buzz *= 1.0 - spec.roughness(t);
    buzz = tilt.LowPass(buzz) * spec.voiced(t) * (1.0 + spec.shimmer * shimmer.Next());
    // Air noise is louder while the folds are open.
    const double air = rng.Bipolar() * spec.breath(t) * (phase < 0.5 ? 1.0 : 0.6);
    const double source = buzz + 0.5 * air;

    if (i % 8 == 0) {
      Vowel v = spec.vowel(t);
      // High voices pull the first formant up to the pitch, as singers and screamers do.
      v[0].hz = std::max(v[0].hz, 1.1 * f0);
      for (std::size_t k = 0; k < tract.size(); ++k) tract[k].Set(Band::BandPass, v[k].hz, v[k].hz / v[k].bandwidth);
      for (std::size_t k = 0; k < tract.size(); ++k) gains[k] = v[k].gain;
    }
    double y = 0.0;
    for (std::size_t k = 0; k < tract.size(); ++k) y += gains[k] * tract[k].Process(source);
    s[i] = y;
  }
  ScaleToPeak(s, 1.0);
  if (spec.drive > 0.0) {
    for (double& x : s) x = std::tanh(spec.drive * x) / std::tanh(spec.drive);
  }
  // The filters ring on past the curves' ends; never let the voice stop mid-waveform.
  const std::size_t edge = std::min(s.size() / 2, Samples(0.015));
  for (std::size_t i = 0; i < edge; ++i) {
    const double gain = Smoothstep(static_cast<double>(i) / static_cast<double>(edge));
    s[i] *= gain;
    s[s.size() - 1 - i] *= gain;
  }
  return s;
}

// ---------------------------------------------------------------------------------------------
// Resonances of the objects in the house (Hz, T60 s, relative level)

const std::vector<Mode> kDoorPanel{{85, 0.30, 1.0},  {160, 0.22, 0.8}, {240, 0.18, 0.7},
                                   {370, 0.14, 0.55}, {520, 0.10, 0.45}, {760, 0.08, 0.3},
                                   {1100, 0.06, 0.2}, {1650, 0.04, 0.12}, {2400, 0.03, 0.07}};
const std::vector<Mode> kWoodFloor{{110, 0.12, 1.0}, {190, 0.10, 0.8}, {300, 0.08, 0.7},  {460, 0.06, 0.55},
                                   {690, 0.05, 0.4}, {1050, 0.035, 0.25}, {1600, 0.025, 0.15}, {2500, 0.015, 0.08}};
const std::vector<Mode> kCreakingWood{{520, 0.045, 1.0}, {870, 0.04, 0.8},  {1330, 0.035, 0.7},
                                      {2050, 0.03, 0.5}, {3100, 0.02, 0.3}, {4300, 0.015, 0.15}};
const std::vector<Mode> kLatch{{1850, 0.05, 1.0}, {3100, 0.04, 0.7}, {4700, 0.03, 0.5}, {620, 0.05, 0.3}};
const std::vector<Mode> kConcrete{{900, 0.02, 0.4},  {1700, 0.018, 0.6}, {2600, 0.015, 0.5},
                                  {3800, 0.012, 0.35}, {5200, 0.01, 0.2}};
const std::vector<Mode> kTile{{650, 0.05, 0.4},  {1900, 0.045, 0.7}, {3100, 0.035, 0.6},
                              {4600, 0.025, 0.4}, {6400, 0.015, 0.25}};
// A steel plate's modes are inharmonic; these ratios follow a clamped plate.
const std::vector<Mode> kSteelPlate{{1.0, 0.35, 1.0},  {1.59, 0.32, 0.8}, {2.14, 0.30, 0.7},
                                    {2.87, 0.26, 0.55}, {3.60, 0.22, 0.45}, {4.40, 0.20, 0.35},
                                    {5.30, 0.16, 0.3},  {6.90, 0.12, 0.2},  {8.60, 0.10, 0.15}};
const std::vector<Mode> kShutterSlat{{340, 0.12, 1.0}, {610, 0.10, 0.8},  {980, 0.08, 0.7},
                                     {1520, 0.06, 0.5}, {2300, 0.05, 0.35}, {3400, 0.035, 0.2}};
const std::vector<Mode> kSmallClick{{2100, 0.02, 1.0}, {3600, 0.015, 0.8}, {5400, 0.01, 0.6}, {7800, 0.006, 0.4}};
const std::vector<Mode> kPlasticSwitch{{1350, 0.02, 0.6}, {2900, 0.014, 1.0}, {4700, 0.008, 0.6}, {380, 0.02, 0.3}};
const std::vector<Mode> kLockBody{{1250, 0.05, 1.0}, {2350, 0.04, 0.8}, {3650, 0.03, 0.6}, {5100, 0.02, 0.4}, {700, 0.05, 0.3}};
const std::vector<Mode> kKeyPin{{4300, 0.012, 1.0}, {6100, 0.009, 0.6}, {2900, 0.015, 0.4}};
const std::vector<Mode> kPlank{{180, 0.10, 1.0},  {330, 0.08, 0.8},  {560, 0.06, 0.7},  {900, 0.04, 0.5},
                               {1500, 0.03, 0.4}, {2500, 0.02, 0.3}, {4000, 0.012, 0.2}};
const std::vector<Mode> kNailGunBody{{1100, 0.06, 1.0}, {2700, 0.05, 0.8}, {4400, 0.035, 0.6},
                                     {6500, 0.02, 0.4},  {650, 0.06, 0.4}};
const std::vector<Mode> kDrawerBox{{210, 0.06, 1.0}, {390, 0.05, 0.8}, {720, 0.04, 0.6}, {1300, 0.03, 0.4}};
const std::vector<Mode> kSmallGear{{2500, 0.03, 1.0}, {3900, 0.025, 0.6}, {5600, 0.015, 0.4}, {1700, 0.03, 0.4}};
const std::vector<Mode> kBigGear{{520, 0.10, 1.0}, {940, 0.08, 0.7}, {1600, 0.06, 0.5}, {2600, 0.04, 0.3}};
const std::vector<Mode> kCeramic{{650, 0.25, 0.5}, {1400, 0.20, 1.0}, {2700, 0.15, 0.6}, {4100, 0.10, 0.3}};
const std::vector<Mode> kFlushLever{{900, 0.05, 1.0}, {1800, 0.04, 0.6}, {3100, 0.03, 0.4}};
const std::vector<Mode> kWireSnap{{2200, 0.06, 0.5}, {3100, 0.05, 1.0}, {4700, 0.04, 0.8}, {6300, 0.03, 0.6}, {8200, 0.02, 0.3}};
const std::vector<Mode> kCutterJaw{{900, 0.05, 0.4}, {1400, 0.05, 1.0}, {2600, 0.04, 0.6}};
const std::vector<Mode> kTrapJaw{{780, 0.25, 1.0}, {1350, 0.20, 0.8}, {2240, 0.15, 0.6}, {3300, 0.10, 0.4}, {4700, 0.07, 0.3}};

std::vector<Mode> Scaled(const std::vector<Mode>& ratios, double baseHz, double t60Scale) {
  std::vector<Mode> modes = ratios;
  for (Mode& m : modes) {
    m.hz *= baseHz;
    m.t60 *= t60Scale;
  }
  return modes;
}

// ---------------------------------------------------------------------------------------------
// Interface and hand-held things

Signal UiClick(Rng& rng) {
  Signal s = Silence(0.05);
  Strike(s, rng, 0.002, {{1200, 0.015, 0.3}, {2300, 0.012, 1.0}, {3700, 0.009, 0.7}, {5900, 0.006, 0.5}}, 0.15, 1.0);
  return s;
}

Signal UiHover(Rng& rng) {
  Signal s = Silence(0.04);
  Strike(s, rng, 0.002, {{4200, 0.008, 1.0}, {6800, 0.005, 0.5}, {2600, 0.008, 0.3}}, 0.2, 1.0);
  return s;
}

// A slide switch: the slider touches the contact, then drops into its detent.
Signal FlashlightClick(Rng& rng) {
  Signal s = Silence(0.09);
  Strike(s, rng, 0.004, kPlasticSwitch, 0.25, 0.45);
  Strike(s, rng, 0.016, kPlasticSwitch, 0.2, 1.0, 1.06);
  return s;
}

// Taking something: a brush of the hand and a soft chime that tells the player it is theirs.
Signal Pickup(Rng& rng) {
  Signal s = Silence(0.4);
  Mix(s, Rustle(rng, 0.12, 2200, [](double t) { return Window(t, 0.0, 0.03, 0.05, 0.12); }), 0.0, 0.35);
  Strike(s, rng, 0.03, {{2600, 0.05, 1.0}, {4100, 0.03, 0.5}}, 0.3, 0.25);
  Ping(s, 0.05, 880, 0.30, 0.35);
  Ping(s, 0.05, 1320, 0.24, 0.2);
  Ping(s, 0.05, 2430, 0.12, 0.06);
  return s;
}

// Mirror up, first curtain; a moment later the second curtain and the mirror coming down.
Signal CameraShutter(Rng& rng) {
  Signal s = Silence(0.3);
  const std::vector<Mode> mirror{{190, 0.04, 1.0}, {420, 0.03, 0.5}};
  Strike(s, rng, 0.008, kSmallClick, 0.15, 0.8);
  Strike(s, rng, 0.009, mirror, 1.0, 0.4);
  Mix(s, BandNoise(rng, 0.06, Band::BandPass, Constant(5000), 1.0, [](double t) { return Window(t, 0, 0.01, 0.04, 0.06); }),
      0.012, 0.08);
  Strike(s, rng, 0.085, kSmallClick, 0.15, 1.0, 1.08);
  Strike(s, rng, 0.086, mirror, 1.0, 0.5, 1.1);
  Ping(s, 0.087, 1750, 0.07, 0.08);
  return s;
}

// A tiny DC motor behind plastic gears: a whine at the commutation rate, the buzz of the gear
// teeth and brush hiss, spinning up, running, spinning down onto the lens stop.
Signal CameraZoomMotor(Rng& rng) {
  Signal s = Silence(0.9);
  const Curve spin = Path({{0.0, 0.0}, {0.06, 1.0}, {0.70, 1.0}, {0.80, 0.0}});
  SmoothNoise wobble(rng, 7.0);
  Biquad housing(Band::BandPass, 2200, 1.5);
  double whine = 0.0, teeth = 0.0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = Seconds(i);
    const double speed = spin(t) * (1.0 + 0.015 * wobble.Next());
    whine += 640.0 * speed / kRate;
    teeth += 160.0 * speed / kRate;
    whine -= std::floor(whine);
    teeth -= std::floor(teeth);
    double tone = 0.0;
    for (int k = 1; k <= 8; ++k) tone += std::sin(2.0 * kPi * k * whine) / std::pow(k, 1.2);
    const double gear = teeth < 0.08 ? 1.0 : 0.0;
    s[i] = spin(t) * (0.25 * tone + housing.Process(gear) * 1.5);
  }
  Mix(s, BandNoise(rng, 0.9, Band::BandPass, Constant(4500), 1.5, spin), 0.0, 0.06);
  Strike(s, rng, 0.81, kSmallClick, 0.3, 0.5, 0.7);
  return s;
}

// ---------------------------------------------------------------------------------------------
// Doors, locks, furniture

Signal DoorCreak(Rng& rng) {
  Signal s = Silence(2.1);
  CreakSpec creak{1.85,
                  Path({{0.0, 14}, {0.25, 30}, {0.6, 95}, {0.9, 140}, {1.15, 85}, {1.45, 160}, {1.85, 110}}),
                  [](double t) { return Window(t, 0.0, 0.15, 1.55, 1.85) * (0.75 + 0.25 * std::sin(2.0 * kPi * 1.3 * t)); },
                  0.35, kCreakingWood};
  Creak(s, rng, 0.04, creak, 1.0);
  AddRoom(s, 0.5, 0.5, 0.35);
  return s;
}

// A floorboard giving under a foot: a short, high stick-slip squeal.
Signal Squeak(Rng& rng) {
  Signal s = Silence(0.55);
  CreakSpec squeak{0.42, Path({{0.0, 260}, {0.12, 390}, {0.30, 420}, {0.42, 330}}),
                   [](double t) { return Window(t, 0.0, 0.04, 0.30, 0.42); }, 0.08,
                   {{900, 0.03, 1.0}, {1700, 0.025, 0.7}, {2600, 0.02, 0.5}, {3900, 0.015, 0.2}}};
  Creak(s, rng, 0.02, squeak, 1.0);
  AddRoom(s, 0.45, 0.5, 0.2);
  return s;
}

Signal DoorOpen(Rng& rng) {
  Signal s = Silence(1.4);
  Strike(s, rng, 0.02, kLatch, 0.2, 0.5);         // the handle starts to turn
  Strike(s, rng, 0.14, kLatch, 0.2, 1.0, 0.92);   // the latch bolt slips out of the strike plate
  CreakSpec hinge{1.0, Path({{0.0, 20}, {0.2, 60}, {0.5, 120}, {0.8, 90}, {1.0, 70}}),
                  [](double t) { return 0.8 * Window(t, 0.0, 0.15, 0.7, 1.0); }, 0.3, kCreakingWood};
  Creak(s, rng, 0.25, hinge, 0.6);
  Mix(s, BandNoise(rng, 1.3, Band::LowPass, Constant(300), 0.7, [](double t) { return Window(t, 0.2, 0.5, 0.9, 1.25); }),
      0.0, 0.15);
  AddRoom(s, 0.55, 0.5, 0.3);
  return s;
}

Signal DoorClose(Rng& rng) {
  Signal s = Silence(1.0);
  Mix(s, BandNoise(rng, 0.35, Band::BandPass, Path({{0.0, 250}, {0.3, 500}}), 0.8,
                   [](double t) { return Window(t, 0.0, 0.22, 0.26, 0.32); }),
      0.0, 0.25);
  Thud(s, rng, 0.30, 130, 75, 0.12, 0.7);
  Strike(s, rng, 0.30, kDoorPanel, 2.0, 1.2);
  Strike(s, rng, 0.305, kLatch, 0.2, 0.6);        // the latch rides over the strike plate...
  Strike(s, rng, 0.33, kLatch, 0.2, 0.4, 1.05);   // ...and snaps into it
  AddRoom(s, 0.6, 0.5, 0.35);
  return s;
}

Signal DoorSlam(Rng& rng) {
  Signal s = Silence(1.4);
  Mix(s, BandNoise(rng, 0.14, Band::LowPass, Constant(500), 0.7, [](double t) { return Window(t, 0.0, 0.1, 0.11, 0.13); }),
      0.0, 0.3);
  Thud(s, rng, 0.12, 110, 50, 0.3, 1.0, 600, 0.6);
  Strike(s, rng, 0.12, kDoorPanel, 1.5, 2.0, 0.9, 1.5);
  Strike(s, rng, 0.121, kLatch, 0.2, 0.8);
  Strike(s, rng, 0.15, kLatch, 0.2, 0.35, 1.1);
  Crackles(s, rng, 0.13, 0.08, 8, 1500, 4000, 0.02, 0.2);  // the frame and hinges rattle
  AddRoom(s, 0.8, 0.45, 0.55);
  return s;
}

// Knuckles on a wooden door, three times.
Signal Knock(Rng& rng) {
  Signal s = Silence(1.25);
  const std::array<std::pair<double, double>, 3> knocks{{{0.04, 1.0}, {0.31, 0.85}, {0.60, 0.95}}};
  for (auto [at, gain] : knocks) {
    Strike(s, rng, at, kDoorPanel, 0.7, 1.5 * gain, rng.Range(0.97, 1.03), 0.6);
    Thud(s, rng, at, 110, 85, 0.07, 0.3 * gain, 900);
  }
  AddRoom(s, 0.6, 0.5, 0.4);
  return s;
}

Signal LockUnlock(Rng& rng) {
  Signal s = Silence(0.65);
  Mix(s, BandNoise(rng, 0.1, Band::BandPass, Constant(5000), 1.0, [](double t) { return Window(t, 0, 0.02, 0.07, 0.1); }),
      0.015, 0.1);
  for (double at : {0.02, 0.045, 0.065, 0.085}) Strike(s, rng, at, kKeyPin, 0.1, 0.25, rng.Range(0.95, 1.05));
  Strike(s, rng, 0.28, kLockBody, 0.3, 0.35);  // the key lifts the last tumbler
  Strike(s, rng, 0.40, kLockBody, 0.4, 1.2, 0.85);  // the bolt shoots back
  Thud(s, rng, 0.40, 220, 160, 0.05, 0.35, 1500);
  Strike(s, rng, 0.40, kDoorPanel, 1.0, 0.4);
  AddRoom(s, 0.5, 0.5, 0.25);
  return s;
}

// A wooden drawer on wooden runners: grainy friction ringing the box, a rattle of whatever is
// inside, and the bump at the end stop.
Signal DrawerSlide(Rng& rng) {
  Signal s = Silence(0.95);
  const Curve speed = Path({{0.0, 0.0}, {0.06, 1.0}, {0.45, 0.9}, {0.6, 0.5}, {0.64, 0.0}});
  SmoothNoise grain(rng, 45.0);
  Signal rub = BandNoise(rng, 0.7, Band::BandPass, Constant(900), 0.7, [speed, grain](double t) mutable {
    return speed(t) * (0.7 + 0.3 * grain.Next());
  });
  Filter(rub, Band::LowPass, 3500, 0.7);
  ModalBody box(kDrawerBox);
  for (std::size_t i = 0; i < rub.size(); ++i) s[i] += 0.5 * rub[i] + 0.15 * box.Process(rub[i]);
  Crackles(s, rng, 0.03, 0.58, 25, 400, 1500, 0.02, 0.15);
  Crackles(s, rng, 0.05, 0.55, 6, 1500, 3500, 0.04, 0.12);
  Thud(s, rng, 0.64, 120, 80, 0.08, 0.5);
  Strike(s, rng, 0.64, kDrawerBox, 2.0, 0.8);
  Crackles(s, rng, 0.645, 0.1, 5, 1200, 3000, 0.05, 0.25);
  AddRoom(s, 0.4, 0.5, 0.2);
  return s;
}

// ---------------------------------------------------------------------------------------------
// Footsteps: a heel strike followed by the ball of the foot, on each floor

enum class Surface { Wood, Concrete, Grass, Metal, Tile, Carpet, Dirt, Water };

Signal Footstep(Rng& rng, Surface surface) {
  Signal s = Silence(rng.Range(0.26, 0.32));
  const double heel = rng.Range(0.006, 0.014);
  const double toe = heel + rng.Range(0.045, 0.075);
  const double toeGain = rng.Range(0.35, 0.6);
  const double tune = rng.Range(0.92, 1.08);
  switch (surface) {
    case Surface::Wood:
      for (auto [at, gain] : {std::pair{heel, 1.0}, std::pair{toe, toeGain}}) {
        Thud(s, rng, at, 140, 85, 0.09, 0.5 * gain);
        Strike(s, rng, at, kWoodFloor, 1.2, 0.8 * gain, tune);
      }
      Mix(s, BandNoise(rng, 0.04, Band::BandPass, Constant(2500), 1.0, [](double t) { return Hit(t, 0.003, 0.03); }), heel,
          0.08);
      if (rng.Uniform() < 0.5) {  // some boards answer with a faint squeak
        CreakSpec board{0.1, Constant(rng.Range(180, 260)), [](double t) { return Window(t, 0, 0.02, 0.06, 0.1); }, 0.2,
                        kCreakingWood};
        Creak(s, rng, toe + 0.02, board, 0.03);
      }
      AddRoom(s, 0.4, 0.6, 0.15);
      break;
    case Surface::Concrete:
      for (auto [at, gain] : {std::pair{heel, 1.0}, std::pair{toe, toeGain}}) {
        Strike(s, rng, at, kConcrete, 0.4, gain, tune);
        Thud(s, rng, at, 110, 80, 0.04, 0.25 * gain);
        Crackles(s, rng, at, 0.05, 12, 2000, 7000, 0.006, 0.15 * gain);  // grit under the sole
      }
      Mix(s, BandNoise(rng, 0.05, Band::BandPass, Constant(3000), 1.0, [](double t) { return Window(t, 0, 0.01, 0.02, 0.05); }),
          toe, 0.06);
      AddRoom(s, 0.65, 0.4, 0.3);
      break;
    case Surface::Grass:
      Crackles(s, rng, heel, 0.16, 70, 1800, 8000, 0.004, 0.5, 1.6);
      Crackles(s, rng, toe, 0.1, 30, 1800, 8000, 0.004, 0.35 * toeGain, 1.6);
      Mix(s, BandNoise(rng, 0.2, Band::BandPass, Constant(3500), 0.7, [](double t) { return Hit(t, 0.01, 0.15); }), heel, 0.35);
      Thud(s, rng, heel, 90, 60, 0.06, 0.3, 250);
      Filter(s, Band::LowPass, 9000, 0.7);  // blades and soil swallow the sharpest edges
      break;
    case Surface::Metal: {
      const std::vector<Mode> plate = Scaled(kSteelPlate, rng.Range(380, 460), 0.8);
      for (auto [at, gain] : {std::pair{heel, 1.0}, std::pair{toe, toeGain}}) {
        Strike(s, rng, at, plate, 0.35, gain);
        Thud(s, rng, at, 120, 90, 0.05, 0.3 * gain);
      }
      Strike(s, rng, heel + 0.02, plate, 0.4, 0.2, 1.3);  // the grating's bars rattle against each other
      AddRoom(s, 0.5, 0.5, 0.2);
      break;
    }
    case Surface::Tile:
      for (auto [at, gain] : {std::pair{heel, 1.0}, std::pair{toe, toeGain}}) {
        Strike(s, rng, at, kTile, 0.3, gain, tune);
        Thud(s, rng, at, 120, 90, 0.04, 0.2 * gain);
      }
      AddRoom(s, 0.7, 0.3, 0.35);
      break;
    case Surface::Carpet:
      for (auto [at, gain] : {std::pair{heel, 1.0}, std::pair{toe, toeGain}}) {
        Thud(s, rng, at, 95 * tune, 60, 0.09, 0.9 * gain, 350, 0.6);
        Mix(s, BandNoise(rng, 0.08, Band::BandPass, Constant(1800), 0.8, [](double t) { return Hit(t, 0.01, 0.06); }), at,
            0.06 * gain);
      }
      Filter(s, Band::LowPass, 4000, 0.7);  // the pile soaks up the click of the heel
      AddRoom(s, 0.3, 0.8, 0.05);
      break;
    case Surface::Dirt:
      for (auto [at, gain] : {std::pair{heel, 1.0}, std::pair{toe, toeGain}}) {
        Crackles(s, rng, at, 0.1, 45, 700, 3500, 0.008, 0.6 * gain, 2.0);
        Thud(s, rng, at, 100, 65, 0.07, 0.5 * gain);
        Mix(s, BandNoise(rng, 0.1, Band::BandPass, Constant(1200), 0.7, [](double t) { return Hit(t, 0.005, 0.08); }), at,
            0.2 * gain);
      }
      Filter(s, Band::LowPass, 7000, 0.7);
      break;
    case Surface::Water:
      for (auto [at, gain] : {std::pair{heel, 1.0}, std::pair{toe, toeGain}}) {
        Mix(s, BandNoise(rng, 0.18, Band::BandPass, Path({{0, 1500}, {0.15, 900}}), 0.6, [](double t) { return Hit(t, 0.005, 0.12); }),
            at, 0.5 * gain);
        Mix(s, BandNoise(rng, 0.2, Band::LowPass, Constant(350), 0.7, [](double t) { return Hit(t, 0.01, 0.18); }), at, 0.4 * gain);
        const int bubbles = 6 + rng.Below(8);
        for (int k = 0; k < bubbles; ++k) {
          Bubble(s, at + rng.Range(0.0, 0.15), rng.LogRange(500, 2200), rng.Range(0.02, 0.06), gain * rng.Range(0.1, 0.4));
        }
      }
      Filter(s, Band::LowPass, 10000, 0.7);
      break;
  }
  return s;
}

const char* SurfaceName(Surface surface) {
  switch (surface) {
    case Surface::Wood: return "wood";
    case Surface::Concrete: return "concrete";
    case Surface::Grass: return "grass";
    case Surface::Metal: return "metal";
    case Surface::Tile: return "tile";
    case Surface::Carpet: return "carpet";
    case Surface::Dirt: return "dirt";
    case Surface::Water: return "water";
  }
  return "";
}

// ---------------------------------------------------------------------------------------------
// The player's body

Signal Jump(Rng& rng) {
  Signal s = Silence(0.35);
  Mix(s, BandNoise(rng, 0.12, Band::BandPass, Constant(2500), 0.9, [](double t) { return Hit(t, 0.01, 0.08); }), 0.0, 0.35);
  Thud(s, rng, 0.01, 120, 80, 0.06, 0.4);
  Strike(s, rng, 0.01, kWoodFloor, 1.0, 0.5);
  Mix(s, Rustle(rng, 0.25, 3500, [](double t) { return Window(t, 0.02, 0.07, 0.1, 0.25); }), 0.0, 0.25);
  // A short push of breath through the mouth.
  VoiceSpec huff{0.25, Constant(120), Constant(0.0), [](double t) { return Window(t, 0.03, 0.06, 0.1, 0.2); },
                 [](double) { return Throat(kAh, 0.85); }};
  Mix(s, Voice(rng, huff), 0.0, 0.25);
  Filter(s, Band::LowPass, 8000, 0.7);
  return s;
}

Signal Land(Rng& rng) {
  Signal s = Silence(0.45);
  Thud(s, rng, 0.01, 95, 50, 0.15, 1.0, 500);
  Thud(s, rng, 0.025, 105, 55, 0.12, 0.8, 500);
  Strike(s, rng, 0.01, kWoodFloor, 2.0, 1.2, 0.9);
  Strike(s, rng, 0.025, kWoodFloor, 2.0, 0.8, 0.95);
  Mix(s, Rustle(rng, 0.2, 3000, [](double t) { return Window(t, 0.0, 0.04, 0.08, 0.2); }), 0.03, 0.15);
  AddRoom(s, 0.45, 0.5, 0.2);
  return s;
}

Signal Heartbeat(Rng& rng) {
  // Two beats at 75 per minute; the clip repeats seamlessly because both beats sit 0.8 s apart
  // and the second ends in silence.
  Signal s = Silence(1.6);
  for (double beat : {0.05, 0.85}) {
    Thud(s, rng, beat, 62, 38, 0.18, 1.0, 120);        // "lub": the valves between atria and ventricles
    Thud(s, rng, beat + 0.2, 75, 45, 0.14, 0.65, 150);  // "dub": the outflow valves
  }
  Filter(s, Band::LowPass, 250, 0.7);  // heard through the chest
  return s;
}

// ---------------------------------------------------------------------------------------------
// Voices of the house

Signal Scream(Rng& rng) {
  Signal s = Silence(2.0);
  VoiceSpec scream{1.75,
                   Path({{0.0, 620}, {0.18, 980}, {0.5, 1080}, {0.9, 1020}, {1.15, 1100}, {1.42, 880}, {1.75, 640}}),
                   [](double t) { return Window(t, 0.0, 0.07, 1.35, 1.72); },
                   [](double t) { return 0.2 * Window(t, 0.0, 0.05, 1.3, 1.6) + 0.3 * Window(t, 1.3, 1.5, 1.62, 1.75); },
                   [](double t) { return Blend(kAh, kEh, 0.3 + 0.3 * std::sin(2.0 * kPi * 0.7 * t)); },
                   Path({{0.0, 0.1}, {0.3, 0.45}, {1.2, 0.35}, {1.7, 0.15}}),
                   0.03, 0.12, 5.5, 0.025, 6000, 1.5};
  Mix(s, Voice(rng, scream), 0.0, 1.0);
  AddRoom(s, 0.75, 0.4, 0.4);
  return s;
}

// An old woman's cackle: a run of breathy "ha"s falling in pitch, then a wheezing inhale.
Signal Laugh(Rng& rng) {
  Signal s = Silence(2.5);
  struct Syllable {
    double at;
    double pitch;
    double level;
  };
  std::vector<Syllable> syllables;
  double at = 0.05;
  for (double gap : {0.2, 0.18, 0.17, 0.16, 0.16, 0.16, 0.17, 0.18, 0.2, 0.23}) {
    const double k = static_cast<double>(syllables.size());
    syllables.push_back({at, (520.0 - 18.0 * k) * rng.Range(0.96, 1.04), rng.Range(0.75, 1.0) * (1.0 - 0.04 * k)});
    at += gap * rng.Range(0.95, 1.05);
  }
  const auto current = [syllables](double t) {
    Syllable found = syllables.front();
    for (const Syllable& syl : syllables) {
      if (syl.at <= t) found = syl;
    }
    return found;
  };
  const double inhale = 1.95;
  VoiceSpec cackle{2.35,
                   [current](double t) {
                     const Syllable syl = current(t);
                     return syl.pitch * (1.0 - 0.12 * std::clamp((t - syl.at) / 0.12, 0.0, 1.0));
                   },
                   [current, inhale](double t) {
                     if (t > inhale) return 0.0;
                     const Syllable syl = current(t);
                     return syl.level * Window(t - syl.at, 0.025, 0.04, 0.08, 0.125);
                   },
                   [current, inhale](double t) {
                     if (t > inhale) return 0.35 * Window(t, inhale, inhale + 0.1, inhale + 0.2, inhale + 0.33);
                     const Syllable syl = current(t);
                     return syl.level * (0.5 * Window(t - syl.at, 0.0, 0.01, 0.02, 0.045) +
                                         0.08 * Window(t - syl.at, 0.025, 0.04, 0.08, 0.125));
                   },
                   [inhale](double t) { return t > inhale - 0.05 ? Throat(kEe, 1.05) : Throat(Blend(kAh, kEh, 0.5), 1.05); },
                   Constant(0.25), 0.03, 0.15, 0.0, 0.0, 3500, 1.2};
  Mix(s, Voice(rng, cackle), 0.0, 1.0);
  AddRoom(s, 0.7, 0.45, 0.4);
  return s;
}

Signal EnemyGrowl(Rng& rng) {
  Signal s = Silence(2.3);
  VoiceSpec growl{2.25,
                  Path({{0.0, 60}, {0.6, 72}, {1.2, 64}, {1.7, 78}, {2.25, 58}}),
                  [](double t) { return Window(t, 0.0, 0.35, 1.8, 2.25) * (0.75 + 0.25 * std::sin(2.0 * kPi * 2.1 * t)); },
                  [](double t) { return 0.45 * Window(t, 0.0, 0.3, 1.8, 2.2); },
                  [](double t) { return Throat(Blend(kAw, kOo, 0.5 + 0.5 * std::sin(2.0 * kPi * 0.6 * t)), 0.62); },
                  Constant(0.6), 0.07, 0.25, 0.0, 0.0, 1800, 3.0};
  Mix(s, Voice(rng, growl), 0.0, 1.0);
  AddRoom(s, 0.5, 0.6, 0.2);
  return s;
}

// The lunge: a rising roar, the swipe of an arm through the air, the grab.
Signal EnemyAttack(Rng& rng) {
  Signal s = Silence(1.5);
  VoiceSpec roar{1.3,
                 Path({{0.0, 95}, {0.15, 160}, {0.45, 190}, {0.8, 150}, {1.2, 100}}),
                 [](double t) { return Window(t, 0.0, 0.06, 0.85, 1.25); },
                 [](double t) { return 0.45 * Window(t, 0.0, 0.04, 0.85, 1.25); },
                 [](double t) { return Throat(Blend(kAw, kAh, Smoothstep(t / 0.3)), 0.7); },
                 Constant(0.7), 0.08, 0.3, 0.0, 0.0, 3000, 4.0};
  Mix(s, Voice(rng, roar), 0.0, 1.0);
  Mix(s, BandNoise(rng, 0.35, Band::BandPass, Path({{0.0, 400}, {0.15, 2200}, {0.3, 700}}), 1.2,
                   [](double t) { return Window(t, 0.0, 0.15, 0.18, 0.33); }),
      0.1, 0.5);
  Thud(s, rng, 0.35, 120, 60, 0.2, 0.6);
  AddRoom(s, 0.6, 0.5, 0.3);
  return s;
}

// Whispered syllables: breath alone through changing vowels, with hissed consonants between.
Signal Whisper(Rng& rng, double seconds) {
  struct Syllable {
    double at;
    double length;
    Vowel vowel;
  };
  const std::array<const Vowel*, 5> vowels{&kAh, &kEe, &kOo, &kEh, &kAw};
  std::vector<Syllable> plan;
  for (double t = 0.08; t < seconds - 0.35;) {
    const double length = rng.Range(0.13, 0.26);
    plan.push_back({t, length, *vowels[static_cast<std::size_t>(rng.Below(5))]});
    t += length + rng.Range(0.02, 0.12);
  }
  VoiceSpec whisper{seconds, Constant(100), Constant(0.0),
                    [&plan](double t) {
                      double level = 0.0;
                      for (const Syllable& syl : plan) {
                        level += Window(t, syl.at + 0.04, syl.at + 0.08, syl.at + syl.length - 0.06, syl.at + syl.length);
                      }
                      return level;
                    },
                    [&plan](double t) {
                      Vowel v = plan.front().vowel;
                      for (const Syllable& syl : plan) {
                        if (syl.at <= t + 0.04) v = syl.vowel;
                      }
                      return v;
                    }};
  Signal s = Voice(rng, whisper);
  for (const Syllable& syl : plan) {
    switch (rng.Below(4)) {
      case 0:  // "s"
        Mix(s, BandNoise(rng, 0.09, Band::BandPass, Constant(6500), 2.0, [](double t) { return Window(t, 0, 0.03, 0.05, 0.09); }),
            syl.at - 0.01, 0.5);
        break;
      case 1:  // "sh"
        Mix(s, BandNoise(rng, 0.09, Band::BandPass, Constant(2800), 1.5, [](double t) { return Window(t, 0, 0.03, 0.05, 0.09); }),
            syl.at - 0.01, 0.5);
        break;
      case 2:  // "k", "t": a burst of released air
        Mix(s, BandNoise(rng, 0.03, Band::HighPass, Constant(3000), 0.7, [](double t) { return Hit(t, 0.001, 0.015); }),
            syl.at + 0.03, 0.4);
        break;
      default:  // "h": breath only
        break;
    }
  }
  return s;
}

Signal GhostWhisper(Rng& rng) {
  Signal s = Silence(3.0);
  Mix(s, Whisper(rng, 2.3), 0.0, 1.0);
  Mix(s, Whisper(rng, 2.3), 0.12, 0.45);  // a second voice just behind the first
  AddRoom(s, 0.8, 0.35, 0.9);
  return s;
}

// ---------------------------------------------------------------------------------------------
// Impacts and breakage

Signal FallingBody(Rng& rng) {
  Signal s = Silence(1.4);
  Mix(s, BandNoise(rng, 0.2, Band::LowPass, Constant(900), 0.7, [](double t) { return Window(t, 0.0, 0.14, 0.15, 0.18); }), 0.0,
      0.2);
  Thud(s, rng, 0.15, 85, 42, 0.35, 1.0, 350, 0.7);  // the torso
  Strike(s, rng, 0.15, kWoodFloor, 4.0, 1.5, 0.8);
  Thud(s, rng, 0.23, 120, 70, 0.12, 0.45);  // an arm
  Strike(s, rng, 0.23, kWoodFloor, 2.0, 0.6, 1.1);
  Thud(s, rng, 0.31, 140, 90, 0.06, 0.25);  // the head
  Strike(s, rng, 0.31, kWoodFloor, 1.2, 0.5, 1.25);
  Thud(s, rng, 0.48, 110, 70, 0.1, 0.35);  // a leg
  Strike(s, rng, 0.48, kWoodFloor, 2.5, 0.4);
  Mix(s, Rustle(rng, 0.4, 2000, [](double t) { return Window(t, 0.0, 0.1, 0.2, 0.4); }), 0.5, 0.08);
  AddRoom(s, 0.65, 0.5, 0.4);
  return s;
}

Signal PlankBreak(Rng& rng) {
  Signal s = Silence(1.2);
  CreakSpec strain{0.2, Path({{0.0, 15}, {0.2, 45}}), [](double t) { return 0.6 * Window(t, 0.0, 0.05, 0.17, 0.2); }, 0.4,
                   kCreakingWood};
  Creak(s, rng, 0.0, strain, 0.5);
  Strike(s, rng, 0.2, kPlank, 0.3, 2.0);
  Thud(s, rng, 0.2, 100, 60, 0.15, 0.6, 800);
  Mix(s, BandNoise(rng, 0.1, Band::HighPass, Constant(1500), 0.7, [](double t) { return Hit(t, 0.001, 0.05); }), 0.2, 0.5);
  Crackles(s, rng, 0.2, 0.3, 90, 600, 5000, 0.03, 0.8, 2.2);  // fibres tearing
  Strike(s, rng, 0.29, kPlank, 0.4, 0.9, 1.2);
  // Pieces dropping to the floor, smaller ones ringing higher.
  const std::array<std::pair<double, double>, 4> pieces{{{0.55, 0.5}, {0.68, 0.35}, {0.74, 0.25}, {0.86, 0.15}}};
  double tune = 1.6;
  for (auto [at, gain] : pieces) {
    Strike(s, rng, at, kPlank, 1.0, gain, tune);
    Thud(s, rng, at, 150, 100, 0.05, 0.3 * gain);
    tune += 0.25;
  }
  AddRoom(s, 0.6, 0.5, 0.35);
  return s;
}

void GlassShard(Signal& out, Rng& rng, double at, double gain) {
  const double hz = rng.LogRange(2200, 6500);
  const double t60 = rng.Range(0.04, 0.3);
  Ping(out, at, hz, t60, gain);
  Ping(out, at, hz * 1.48, t60 * 0.7, 0.5 * gain);
  Ping(out, at, hz * 2.31, t60 * 0.45, 0.3 * gain);
}

Signal GlassBreak(Rng& rng) {
  Signal s = Silence(1.6);
  Strike(s, rng, 0.01, {{1200, 0.02, 1.0}, {2400, 0.02, 0.7}}, 0.1, 0.6);
  Thud(s, rng, 0.01, 180, 120, 0.04, 0.3);
  Mix(s, BandNoise(rng, 0.3, Band::HighPass, Constant(2500), 0.7, [](double t) { return Hit(t, 0.001, 0.18); }), 0.01, 0.6);
  for (int k = 0; k < 80; ++k) {  // the pane bursting
    GlassShard(s, rng, 0.01 + 0.12 * std::pow(rng.Uniform(), 1.5), 0.6 * std::pow(rng.Uniform(), 1.3));
  }
  for (int k = 0; k < 70; ++k) {  // shards landing and skittering
    const double u = std::pow(rng.Uniform(), 2.2);
    GlassShard(s, rng, 0.12 + 1.1 * u, 0.5 * (1.0 - 0.8 * u) * rng.Uniform());
  }
  AddRoom(s, 0.6, 0.45, 0.35);
  return s;
}

Signal ChainDrop(Rng& rng) {
  Signal s = Silence(1.3);
  Thud(s, rng, 0.02, 140, 90, 0.08, 0.5);
  Mix(s, BandNoise(rng, 0.3, Band::HighPass, Constant(3000), 0.7, [](double t) { return Hit(t, 0.002, 0.25); }), 0.02, 0.15);
  for (int k = 0; k < 70; ++k) {  // links striking each other and the floor as the pile settles
    const double at = 0.02 + 0.6 * std::pow(rng.Uniform(), 1.8);
    const double hz = rng.LogRange(1500, 3600);
    const double gain = std::pow(rng.Uniform(), 1.5) * (1.0 - 0.6 * (at / 0.62));
    Ping(s, at, hz, rng.Range(0.08, 0.16), gain);
    Ping(s, at, hz * 2.35, 0.08, 0.5 * gain);
    Ping(s, at, hz * 3.9, 0.05, 0.3 * gain);
  }
  AddRoom(s, 0.5, 0.5, 0.25);
  return s;
}

// ---------------------------------------------------------------------------------------------
// Tools and machinery

// Cutting a live wire: the jaws bite, the wire snaps and twangs, the cut ends spark and buzz.
Signal WireCut(Rng& rng) {
  Signal s = Silence(0.7);
  Crackles(s, rng, 0.0, 0.07, 10, 2500, 6000, 0.01, 0.15, 0.7);
  Strike(s, rng, 0.08, kWireSnap, 0.1, 1.2);
  Strike(s, rng, 0.082, kCutterJaw, 0.3, 0.6);
  Ping(s, 0.085, 760, 0.25, 0.15);
  Ping(s, 0.085, 1540, 0.18, 0.08);
  Ping(s, 0.085, 2350, 0.12, 0.05);
  SmoothNoise gate(rng, 30.0);
  OnePole hum(300.0);
  for (std::size_t i = Samples(0.09); i < Samples(0.42); ++i) {
    const double t = Seconds(i);
    const double on = gate.Next() > 0.1 ? 1.0 : 0.0;
    const double buzz = std::sin(2.0 * kPi * 100.0 * t) > 0.0 ? 1.0 : -1.0;
    s[i] += 0.2 * on * hum.HighPass(buzz + 0.3 * rng.Bipolar()) * Hit(t - 0.09, 0.005, 0.33);
  }
  Crackles(s, rng, 0.09, 0.3, 40, 3000, 12000, 0.003, 0.5, 1.5);
  AddRoom(s, 0.4, 0.5, 0.15);
  return s;
}

// A pneumatic nailer: the piston's clack, the blast of air, the nail driven into wood.
Signal NailGun(Rng& rng) {
  Signal s = Silence(0.5);
  Strike(s, rng, 0.005, kNailGunBody, 0.15, 1.2);
  Mix(s, BandNoise(rng, 0.3, Band::HighPass, Constant(1800), 0.7, [](double t) { return Hit(t, 0.002, 0.12); }), 0.005, 0.9);
  Thud(s, rng, 0.012, 160, 80, 0.08, 0.6, 1200);
  Strike(s, rng, 0.012, kWoodFloor, 0.5, 0.6, 1.5);
  Mix(s, BandNoise(rng, 0.35, Band::BandPass, Constant(6000), 0.8, [](double t) { return Window(t, 0.04, 0.07, 0.15, 0.35); }),
      0.03, 0.12);
  Ping(s, 0.02, 1900, 0.12, 0.05);
  AddRoom(s, 0.5, 0.5, 0.2);
  return s;
}

// A spring-loaded foot trap: the trigger plate clicks, the jaws slam, spring and chain ring on.
Signal TrapSnap(Rng& rng) {
  Signal s = Silence(0.8);
  Strike(s, rng, 0.01, kSmallGear, 0.1, 0.4, 0.8);
  Strike(s, rng, 0.03, kTrapJaw, 0.2, 1.5);
  Thud(s, rng, 0.03, 150, 90, 0.08, 0.5);
  Ping(s, 0.03, 310, 0.5, 0.25);
  Ping(s, 0.03, 190, 0.6, 0.2);
  Crackles(s, rng, 0.05, 0.3, 18, 1800, 4500, 0.06, 0.35, 1.5);
  AddRoom(s, 0.45, 0.5, 0.15);
  return s;
}

Signal GearTurn(Rng& rng) {
  Signal s = Silence(1.6);
  const Curve speed = Path({{0.0, 0.0}, {0.2, 1.0}, {1.3, 1.0}, {1.55, 0.0}});
  for (double at : Ticks(rng, speed, 22.0, 1.6, 0.05)) {  // the small gear's teeth
    Strike(s, rng, at, kSmallGear, 0.15, 0.3 * rng.Range(0.6, 1.0));
  }
  for (double at : Ticks(rng, speed, 5.5, 1.6, 0.05)) {  // the big wheel's heavier engagement
    Strike(s, rng, at, kBigGear, 0.5, 0.6);
  }
  Mix(s, BandNoise(rng, 1.6, Band::BandPass, Constant(1400), 1.5, speed), 0.0, 0.12);
  Mix(s, BandNoise(rng, 1.6, Band::LowPass, Constant(180), 0.7, speed), 0.0, 0.2);
  AddRoom(s, 0.45, 0.5, 0.25);
  return s;
}

// A corrugated steel shutter rolling up: each slat clacks over the drum, the rolled body
// rumbles, the guides scrape; a jolt at the start and a clunk at the top stop.
Signal ShutterRoll(Rng& rng) {
  Signal s = Silence(4.0);
  const Curve speed = Path({{0.0, 0.0}, {0.15, 0.0}, {0.5, 1.0}, {3.1, 1.0}, {3.55, 0.15}, {3.62, 0.0}});
  for (double at : Ticks(rng, speed, 13.0, 4.0, 0.08)) {
    Strike(s, rng, at, kShutterSlat, 0.5, 0.6 * rng.Range(0.7, 1.0), rng.Range(0.95, 1.05));
  }
  SmoothNoise flutter(rng, 13.0);
  Mix(s, BandNoise(rng, 4.0, Band::LowPass, Constant(220), 0.7, [speed, flutter](double t) mutable {
        return speed(t) * (0.7 + 0.3 * flutter.Next());
      }),
      0.0, 0.5);
  SmoothNoise rattle(rng, 25.0);
  Mix(s, BandNoise(rng, 4.0, Band::BandPass, Constant(2800), 1.2, [speed, rattle](double t) mutable {
        return speed(t) * (0.5 + 0.5 * rattle.Next());
      }),
      0.0, 0.18);
  Mix(s, BandNoise(rng, 4.0, Band::BandPass, Constant(1200), 3.0, speed), 0.0, 0.1);
  for (double at : Ticks(rng, speed, 31.0, 4.0, 0.4)) {  // loose slats knocking in the guides
    Strike(s, rng, at, kShutterSlat, 0.2, 0.15 * rng.Uniform(), rng.Range(1.6, 2.4), 0.5);
  }
  Strike(s, rng, 0.15, kShutterSlat, 1.0, 1.0, 0.8);
  Thud(s, rng, 0.15, 90, 60, 0.15, 0.4);
  Strike(s, rng, 3.62, kShutterSlat, 1.5, 1.5, 0.75);
  Thud(s, rng, 3.62, 80, 50, 0.25, 0.8);
  Crackles(s, rng, 3.63, 0.15, 10, 1500, 4000, 0.04, 0.3);
  AddRoom(s, 0.6, 0.5, 0.3);
  return s;
}

Signal ToiletFlush(Rng& rng) {
  Signal s = Silence(4.0);
  Strike(s, rng, 0.01, kFlushLever, 0.4, 0.5);
  Thud(s, rng, 0.01, 200, 150, 0.05, 0.2);
  Thud(s, rng, 0.18, 140, 90, 0.1, 0.5);  // the flush valve lifts
  Strike(s, rng, 0.18, kCeramic, 1.0, 0.3);
  // The rush of water into the bowl, turbulent, swelling and dying away.
  SmoothNoise churn(rng, 6.0);
  Mix(s, BandNoise(rng, 3.3, Band::LowPass, Path({{0.0, 800}, {0.4, 2600}, {1.8, 2200}, {2.6, 900}, {3.3, 600}}), 0.7,
                   [churn](double t) mutable { return Window(t, 0.0, 0.35, 2.0, 3.2) * (0.75 + 0.25 * churn.Next()); }),
      0.2, 0.8);
  // The swirl: a resonant band wandering as the water circles.
  Mix(s, BandNoise(rng, 3.0, Band::BandPass, Path({{0.0, 420}, {1.0, 650}, {2.0, 380}, {3.0, 300}}), 4.0,
                   [](double t) { return Window(t, 0.2, 0.6, 1.8, 2.8); }),
      0.3, 0.35);
  for (int k = 0; k < 90; ++k) {  // gurgles, thickest as the bowl empties
    const double at = 0.5 + 2.4 * std::pow(rng.Uniform(), 0.6);
    Bubble(s, at, rng.LogRange(180, 900), rng.Range(0.03, 0.09), rng.Range(0.15, 0.4));
  }
  for (int k = 0; k < 14; ++k) {  // the last slurp of air down the trap
    Bubble(s, rng.Range(2.5, 2.9), rng.LogRange(150, 350), rng.Range(0.05, 0.12), rng.Range(0.4, 0.8));
  }
  Mix(s, BandNoise(rng, 0.5, Band::BandPass, Constant(300), 2.0, [](double t) { return Window(t, 0.0, 0.15, 0.3, 0.5); }), 2.45,
      0.3);
  // The tank refilling: a thin hiss of the inlet valve and trickles.
  Mix(s, BandNoise(rng, 1.6, Band::BandPass, Constant(4200), 1.2, [](double t) { return Window(t, 0.0, 0.3, 1.2, 1.6); }), 2.4,
      0.07);
  for (int k = 0; k < 20; ++k) Bubble(s, rng.Range(2.6, 3.8), rng.LogRange(1500, 3000), rng.Range(0.02, 0.05), 0.05);
  AddRoom(s, 0.55, 0.4, 0.35);
  return s;
}

// ---------------------------------------------------------------------------------------------
// Room tone

// Eight seconds of the house's low drone, built to loop without a seam: every tone completes a
// whole number of cycles in the loop (frequencies are multiples of 1/8 Hz) and the noise layers
// are cross-faded from their own continuation into the loop's start.
Signal AmbienceHouse(Rng& rng) {
  constexpr double kLoop = 8.0;
  constexpr double kWarmUp = 1.0;  // lets the filters settle before the part that is kept
  constexpr double kSplice = 0.5;
  const double total = kWarmUp + kLoop + kSplice;
  const auto periodic = [](double cycles, double phase) {
    return [cycles, phase](double t) { return std::sin(2.0 * kPi * cycles * t / kLoop + phase); };
  };
  const Curve windBand = periodic(1, 0.3);
  const Curve windLevel = periodic(2, 1.1);
  Signal air = BandNoise(rng, total, Band::BandPass, [windBand](double t) { return 260.0 + 80.0 * windBand(t); }, 1.2,
                         [windLevel](double t) { return 0.6 + 0.4 * windLevel(t); });
  Signal hiss = BandNoise(rng, total, Band::LowPass, Constant(1500), 0.7, Constant(1.0));
  Filter(hiss, Band::HighPass, 400, 0.7);

  Signal s = Silence(kLoop);
  const std::size_t warm = Samples(kWarmUp);
  const std::size_t loop = s.size();
  const std::size_t splice = Samples(kSplice);
  for (std::size_t i = 0; i < loop; ++i) {
    const double mixAt = [&](std::size_t j) { return 0.6 * air[j] + 0.05 * hiss[j]; }(warm + i);
    double noise = mixAt;
    if (i < splice) {
      const double a = 0.5 * kPi * static_cast<double>(i) / static_cast<double>(splice);
      const std::size_t tail = warm + loop + i;
      noise = std::sin(a) * mixAt + std::cos(a) * (0.6 * air[tail] + 0.05 * hiss[tail]);
    }
    const double t = Seconds(i);
    const std::array<std::array<double, 3>, 6> partials{{{440, 0.5, 0.0},   // 55 Hz
                                                         {441, 0.35, 1.0},  // beating against it once every 8 s
                                                         {660, 0.2, 2.0},
                                                         {882, 0.18, 0.5},
                                                         {1318, 0.08, 1.7},
                                                         {1764, 0.04, 2.9}}};
    double drone = 0.0;
    for (const auto& [cycles, level, phase] : partials) {
      drone += level * (1.0 + 0.3 * std::sin(2.0 * kPi * t / kLoop * 2.0 + phase)) * std::sin(2.0 * kPi * cycles * t / kLoop + phase);
    }
    s[i] = 0.5 * drone + noise;
  }
  // A board settling somewhere upstairs, and a muffled bump; both end well before the seam.
  Signal distant = Silence(kLoop);
  CreakSpec board{0.6, Path({{0.0, 18}, {0.3, 45}, {0.6, 30}}), [](double t) { return Window(t, 0, 0.1, 0.4, 0.6); }, 0.4,
                  kCreakingWood};
  Creak(distant, rng, 3.0, board, 0.4);
  Thud(distant, rng, 6.0, 90, 60, 0.2, 0.3);
  Filter(distant, Band::LowPass, 900, 0.7);
  AddRoom(distant, 0.8, 0.6, 0.8);
  Mix(s, distant, 0.0, 1.0);
  return s;
}

// ---------------------------------------------------------------------------------------------
// The Crone heard, the night outside and the music of a chase

// A noise bed that repeats without a seam: made `warm` seconds early (the filters settle), and
// its last `splice` seconds laid over its first with an equal-power fade.
Signal Seamless(const Signal& made, double warm, double loop, double splice) {
  Signal s(Samples(loop));
  const std::size_t w = Samples(warm), n = Samples(splice);
  for (std::size_t i = 0; i < s.size(); ++i) {
    s[i] = made[w + i];
    if (i < n) {
      const double a = 0.5 * kPi * static_cast<double>(i) / static_cast<double>(n);
      s[i] = std::sin(a) * made[w + i] + std::cos(a) * made[w + s.size() + i];
    }
  }
  return s;
}

// Her breathing as she walks: slow, wet, rattling breaths, and between them a tuneless hum
// that falls away; everything ends inside the loop, so it repeats cleanly.
Signal CroneBreath(Rng& rng) {
  Signal s = Silence(7.0);
  for (double at : {0.1, 1.7, 4.6}) {
    const double inhale = rng.Range(0.7, 0.85), exhale = rng.Range(0.8, 1.0);
    VoiceSpec in{inhale, Constant(rng.Range(110, 130)), Constant(0.05),
                 [inhale](double t) { return Window(t, 0.0, 0.25 * inhale, 0.7 * inhale, inhale); },
                 [](double t) { return Throat(Blend(kEe, kOo, t), 0.8); }, Constant(0.8), 0.1, 0.3, 0, 0, 1200, 0};
    VoiceSpec out{exhale, Path({{0.0, 95}, {exhale, 80}}), Constant(0.12),
                  [exhale](double t) { return Window(t, 0.0, 0.1, 0.5 * exhale, exhale); },
                  [](double) { return Throat(kAh, 0.75); }, Constant(0.9), 0.12, 0.35, 0, 0, 1000, 0};
    Mix(s, Voice(rng, in), at, 0.55);
    Mix(s, Voice(rng, out), at + inhale + 0.1, 0.7);
  }
  // The hum: four low notes through closed lips, a little out of tune.
  const double humAt = 3.0;
  const std::vector<std::pair<double, double>> notes{{0.0, 196}, {0.35, 185}, {0.7, 207}, {1.05, 175}, {1.4, 170}};
  VoiceSpec hum{1.4, Path(notes), [](double t) { return 0.8 * Window(t, 0.0, 0.12, 1.1, 1.4); }, Constant(0.08),
                [](double) { return Throat(kOo, 0.85); }, Constant(0.15), 0.02, 0.08, 4.5, 0.012, 900, 0};
  Mix(s, Voice(rng, hum), humAt, 0.5);
  AddRoom(s, 0.4, 0.6, 0.15);
  return s;
}

// The moment she sees the player: a sharp indrawn gasp that breaks into a cracked shriek.
Signal CroneSpotted(Rng& rng) {
  Signal s = Silence(1.6);
  VoiceSpec gasp{0.25, Constant(300), Constant(0.0), [](double t) { return Window(t, 0.0, 0.05, 0.15, 0.25); },
                 [](double) { return kEe; }, Constant(0.0), 0.05, 0.2, 0, 0, 3000, 0};
  VoiceSpec shriek{1.05, Path({{0.0, 480}, {0.12, 760}, {0.5, 820}, {0.8, 700}, {1.05, 420}}),
                   [](double t) { return Window(t, 0.0, 0.05, 0.75, 1.05); },
                   [](double t) { return 0.35 * Window(t, 0.0, 0.05, 0.8, 1.05); },
                   [](double t) { return Throat(Blend(kEh, kAh, Smoothstep(t / 0.4)), 0.95); },
                   Path({{0.0, 0.3}, {0.3, 0.7}, {1.05, 0.5}}), 0.05, 0.2, 6.0, 0.03, 5000, 2.5};
  Mix(s, Voice(rng, gasp), 0.0, 0.6);
  Mix(s, Voice(rng, shriek), 0.3, 1.0);
  AddRoom(s, 0.6, 0.45, 0.3);
  return s;
}

// Her snarl in the chase: a short hissing breath pushed through a growl.
Signal CroneChase(Rng& rng) {
  Signal s = Silence(1.2);
  VoiceSpec snarl{1.0, Path({{0.0, 85}, {0.3, 110}, {1.0, 70}}),
                  [](double t) { return Window(t, 0.05, 0.15, 0.6, 0.95); },
                  [](double t) { return 0.7 * Window(t, 0.0, 0.05, 0.7, 1.0); },
                  [](double t) { return Throat(Blend(kAh, kAw, t), 0.7); }, Constant(0.65), 0.08, 0.3, 0, 0, 2500, 3.5};
  Mix(s, Voice(rng, snarl), 0.0, 1.0);
  AddRoom(s, 0.5, 0.5, 0.2);
  return s;
}

// The maze at night: wind moving through the hedges and crickets close and far.
Signal AmbienceMaze(Rng& rng) {
  constexpr double kLoop = 8.0, kWarm = 1.0, kSplice = 0.5;
  const double total = kWarm + kLoop + kSplice;
  Signal wind = BandNoise(rng, total, Band::BandPass, [](double t) { return 420.0 + 160.0 * std::sin(2.0 * kPi * t / 8.0); },
                          0.9, [](double t) { return 0.55 + 0.45 * std::sin(2.0 * kPi * t / 4.0 + 0.7); });
  Signal leaves = BandNoise(rng, total, Band::HighPass, Constant(2500), 0.7,
                            [](double t) { return 0.15 + 0.15 * std::sin(2.0 * kPi * t / 8.0 + 2.0); });
  Signal made(wind.size());
  for (std::size_t i = 0; i < made.size(); ++i) made[i] = 0.7 * wind[i] + 0.2 * leaves[i];
  Signal s = Seamless(made, kWarm, kLoop, kSplice);
  // Two crickets: chirps of three pulses each, at a steady rate that fits the loop exactly.
  for (const auto& [hz, every, level, offset] : std::vector<std::array<double, 4>>{{4300, 0.8, 0.12, 0.1}, {3900, 1.0, 0.05, 0.45}}) {
    for (double at = offset; at + 0.1 < kLoop; at += every) {
      for (int pulse = 0; pulse < 3; ++pulse) Ping(s, at + 0.022 * pulse, hz, 0.012, level);
    }
  }
  return s;
}

// The chase layer: a pulse at 120 a minute under a low tremolo cluster and a high scraped
// tone; 8 s, every part a whole number of cycles, so it repeats seamlessly.
Signal ChaseLayer(Rng& rng) {
  constexpr double kLoop = 8.0;
  Signal s = Silence(kLoop);
  for (double beat = 0.0; beat < kLoop - 0.01; beat += 0.5) {
    Thud(s, rng, beat, 70, 40, 0.15, beat == std::floor(beat) ? 0.9 : 0.6, 130);
  }
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = Seconds(i);
    const double tremolo = 0.6 + 0.4 * std::sin(2.0 * kPi * 8.0 * t);  // 64 cycles in the loop
    double cluster = 0.0;
    for (const auto& [hz, level] : std::vector<std::pair<double, double>>{{110.0, 0.3}, {116.5, 0.25}, {164.75, 0.2}, {233.0, 0.12}}) {
      cluster += level * std::sin(2.0 * kPi * hz * t);
    }
    const double scrape = 0.06 * std::sin(2.0 * kPi * 1864.5 * t + 0.8 * std::sin(2.0 * kPi * 6.0 * t)) *
                          (0.5 + 0.5 * std::sin(2.0 * kPi * t / 4.0));
    s[i] += 0.5 * tremolo * cluster + scrape;
  }
  return s;
}

// A scare's stinger: a dissonant hit of low and high at once that rings off in a screech.
Signal Stinger(Rng& rng) {
  Signal s = Silence(2.6);
  Thud(s, rng, 0.0, 55, 30, 0.8, 1.0, 80);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = Seconds(i);
    const double env = Hit(t, 0.004, 2.0);
    double tone = 0.0;
    for (const auto& [hz, level] : std::vector<std::pair<double, double>>{{311.0, 0.3}, {329.6, 0.3}, {466.2, 0.2}, {1244.5, 0.12}, {1318.5, 0.1}}) {
      tone += level * std::sin(2.0 * kPi * hz * t * (1.0 - 0.02 * t));
    }
    s[i] += env * tone;
  }
  Mix(s, BandNoise(rng, 1.2, Band::BandPass, Path({{0.0, 5000}, {1.2, 2500}}), 3.0,
                   [](double t) { return Window(t, 0.0, 0.02, 0.4, 1.2); }),
      0.0, 0.25);
  AddRoom(s, 0.8, 0.4, 0.35);
  return s;
}

// ---------------------------------------------------------------------------------------------
// The catalogue, mastering and output

struct Clip {
  std::string name;
  std::function<Signal(Rng&)> make;
  double peakDb;
  bool loop = false;
};

std::vector<Clip> Catalogue() {
  std::vector<Clip> clips{
      {"ui_click", UiClick, -4.0},
      {"ui_hover", UiHover, -6.0},
      {"door_creak", DoorCreak, -4.0},
      {"door_slam", DoorSlam, -3.0},
      {"door_open", DoorOpen, -4.5},
      {"door_close", DoorClose, -4.0},
      {"knock", Knock, -3.5},
      {"squeak", Squeak, -5.0},
  };
  for (Surface surface : {Surface::Wood, Surface::Concrete, Surface::Grass, Surface::Metal, Surface::Tile, Surface::Carpet,
                          Surface::Dirt, Surface::Water}) {
    for (int variant = 1; variant <= 4; ++variant) {
      const double peak = surface == Surface::Carpet || surface == Surface::Grass ? -6.0 : -5.0;
      clips.push_back({std::string("footstep_") + SurfaceName(surface) + "_" + std::to_string(variant),
                       [surface](Rng& rng) { return Footstep(rng, surface); }, peak});
    }
  }
  const std::vector<Clip> rest{
      {"jump", Jump, -5.0},
      {"land", Land, -4.0},
      {"scream", Scream, -3.0},
      {"laugh", Laugh, -3.5},
      {"falling_body", FallingBody, -3.0},
      {"wire_cut", WireCut, -4.0},
      {"shutter_roll", ShutterRoll, -4.0},
      {"camera_shutter", CameraShutter, -4.5},
      {"camera_zoom_motor", CameraZoomMotor, -6.0},
      {"enemy_attack", EnemyAttack, -3.0},
      {"enemy_growl", EnemyGrowl, -3.5},
      {"heartbeat", Heartbeat, -4.0, true},
      {"drawer_slide", DrawerSlide, -4.5},
      {"lock_unlock", LockUnlock, -4.5},
      {"chain_drop", ChainDrop, -4.0},
      {"plank_break", PlankBreak, -3.0},
      {"nail_gun", NailGun, -3.5},
      {"pickup", Pickup, -5.0},
      {"flashlight_click", FlashlightClick, -5.0},
      {"toilet_flush", ToiletFlush, -4.0},
      {"gear_turn", GearTurn, -4.5},
      {"ambience_house", AmbienceHouse, -6.0, true},
      {"ghost_whisper", GhostWhisper, -5.0},
      {"glass_break", GlassBreak, -3.0},
      {"trap_snap", TrapSnap, -3.0},
      {"crone_breath", CroneBreath, -5.0, true},
      {"crone_spotted", CroneSpotted, -3.0},
      {"crone_chase", CroneChase, -3.5},
      {"ambience_maze", AmbienceMaze, -6.0, true},
      {"chase_layer", ChaseLayer, -5.0, true},
      {"stinger", Stinger, -3.0},
  };
  clips.insert(clips.end(), rest.begin(), rest.end());
  return clips;
}

std::uint64_t SeedFor(const std::string& name) {
  std::uint64_t hash = 0xCBF29CE484222325ull;  // FNV-1a
  for (unsigned char c : name) hash = (hash ^ c) * 0x100000001B3ull;
  return hash ^ 0xC70E407537A11ull;
}

// Rumble removal, short fades so no clip starts or stops with a click, peak level. Loops keep
// their ends untouched: a fade would put a dip at every repeat.
void Master(Signal& s, double peakDb, bool loop) {
  if (!loop) {
    Filter(s, Band::HighPass, 20, 0.707);
    const std::size_t fadeIn = Samples(0.0015);
    const std::size_t fadeOut = std::min(s.size() / 2, Samples(std::clamp(0.08 * Seconds(s.size()), 0.005, 0.06)));
    for (std::size_t i = 0; i < fadeIn; ++i) s[i] *= 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(fadeIn));
    for (std::size_t i = 0; i < fadeOut; ++i) {
      s[s.size() - 1 - i] *= 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(fadeOut));
    }
  }
  ScaleToPeak(s, FromDb(peakDb));
}

bool WriteWav(const std::filesystem::path& path, const Signal& s) {
  std::ofstream file(path, std::ios::binary);
  const auto u32 = [&file](std::uint32_t v) {
    const char bytes[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF), static_cast<char>((v >> 16) & 0xFF),
                           static_cast<char>((v >> 24) & 0xFF)};
    file.write(bytes, 4);
  };
  const auto u16 = [&file](std::uint16_t v) {
    const char bytes[2] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
    file.write(bytes, 2);
  };
  const auto dataBytes = static_cast<std::uint32_t>(s.size() * 2);
  file.write("RIFF", 4);
  u32(36 + dataBytes);
  file.write("WAVE", 4);
  file.write("fmt ", 4);
  u32(16);         // PCM format chunk size
  u16(1);          // PCM
  u16(1);          // mono
  u32(kRate);      // sample rate
  u32(kRate * 2);  // bytes per second
  u16(2);          // bytes per frame
  u16(16);         // bits per sample
  file.write("data", 4);
  u32(dataBytes);
  for (double x : s) {
    const long v = std::lround(std::clamp(x, -1.0, 1.0) * 32767.0);
    u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
  }
  return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_sounds <output folder>\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::cerr << "make_sounds: cannot create " << folder << ": " << error.message() << "\n";
    return 1;
  }
  std::ostringstream json;
  json << "{\n";
  const std::vector<Clip> clips = Catalogue();
  for (std::size_t k = 0; k < clips.size(); ++k) {
    const Clip& clip = clips[k];
    Rng rng(SeedFor(clip.name));
    Signal s = clip.make(rng);
    Master(s, clip.peakDb, clip.loop);
    const std::string file = clip.name + ".wav";
    if (!WriteWav(folder / file, s)) {
      std::cerr << "make_sounds: cannot write " << (folder / file) << "\n";
      return 1;
    }
    json << "  \"" << clip.name << "\": { \"file\": \"" << file << "\", \"seconds\": " << std::fixed << std::setprecision(3)
         << Seconds(s.size()) << ", \"loop\": " << (clip.loop ? "true" : "false") << " }" << (k + 1 < clips.size() ? "," : "")
         << "\n";
    std::cout << std::left << std::setw(22) << clip.name << std::right << std::fixed << std::setprecision(3) << std::setw(7)
              << Seconds(s.size()) << " s\n";
  }
  json << "}\n";
  std::ofstream list(folder / "sounds.json");
  list << json.str();
  if (!list) {
    std::cerr << "make_sounds: cannot write " << (folder / "sounds.json") << "\n";
    return 1;
  }
  std::cout << clips.size() << " clips written to " << folder << "\n";
  return 0;
}
