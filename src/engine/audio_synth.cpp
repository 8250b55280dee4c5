#include "engine/audio_synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace torvane {
namespace {

constexpr float Pi = 3.14159265358979323846f;
constexpr int Rate = SoundSynth::SampleRate;

enum class Wave { Sine, Triangle, Square, Noise };

// One voice of an effect: a tone gliding from one frequency to another under an envelope
// (a short linear rise, then an exponential fall).
struct Note {
  float StartSeconds;
  float DurationSeconds;
  float FromHz;
  float ToHz;
  Wave Shape;
  float Volume;
  float AttackSeconds = 0.004f;
  float DecayPerSecond = 6;  // how fast it fades after the attack
};

// What an effect plays: its length and its notes, in the order they are mixed.
struct Score {
  explicit Score(float seconds) : Seconds(seconds) {}
  float Seconds;
  std::vector<Note> Notes;
  void Add(const Note& n) { Notes.push_back(n); }
};

size_t SampleCount(const Score& score) { return static_cast<size_t>(score.Seconds * Rate); }

class Mixer {
 public:
  // Mixes into samples, sized for the score and silent.
  explicit Mixer(std::vector<float>& samples) : samples(samples) {}

  void Add(const Note& n) {
    int start = static_cast<int>(n.StartSeconds * Rate);
    int count = static_cast<int>(n.DurationSeconds * Rate);
    double phase = 0;
    float lowPassed = 0;
    for (int i = 0; i < count; ++i) {
      int at = start + i;
      if (at < 0 || at >= static_cast<int>(samples.size())) break;
      float t = static_cast<float>(i) / Rate;
      float progress = count > 1 ? static_cast<float>(i) / (count - 1) : 0;
      float hz = n.FromHz + (n.ToHz - n.FromHz) * progress;
      phase += hz / Rate;
      phase -= std::floor(phase);
      float p = static_cast<float>(phase);
      float v = 0;
      switch (n.Shape) {
        case Wave::Sine:
          v = std::sin(2 * Pi * p);
          break;
        case Wave::Triangle:
          v = 4 * std::fabs(p - 0.5f) - 1;
          break;
        // Softened: a pure square is harsh at these levels.
        case Wave::Square:
          v = std::tanh(4 * std::sin(2 * Pi * p)) * 0.8f;
          break;
        case Wave::Noise: {
          // The glide sets the cut-off of a one-pole filter over white noise.
          float white = Noise();
          float k = std::clamp(hz / Rate * 2 * Pi, 0.0f, 1.0f);
          lowPassed += (white - lowPassed) * k;
          v = lowPassed;
          break;
        }
      }
      float envelope = t < n.AttackSeconds ? t / n.AttackSeconds : std::exp(-(t - n.AttackSeconds) * n.DecayPerSecond);
      // A short fade at the very end avoids a click when the note is cut.
      float tail = std::min(1.0f, (count - i) / (0.003f * Rate));
      samples[at] += v * envelope * tail * n.Volume;
    }
  }

  void Finish() {
    for (float& s : samples) s = std::clamp(s, -1.0f, 1.0f);
  }

 private:
  float Noise() {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 2 - 1;
  }
  std::vector<float>& samples;
  uint32_t seed = 0x2545F491u;
};

// Fills samples, sized for the score and silent.
void Render(const Score& score, std::vector<float>& samples) {
  Mixer m(samples);
  for (const Note& n : score.Notes) m.Add(n);
  m.Finish();
}

float Midi(int note) { return 440.0f * std::exp2((note - 69) / 12.0f); }

Score Theme() {
  // Eight bars at 100 beats a minute over C, A minor, F and G; a plucked bass and a
  // quiet pentatonic melody that ends where it began, so the loop is seamless.
  constexpr float beat = 0.6f;
  Score m{32 * beat};
  const int roots[4] = {48, 45, 41, 43};
  const int melody[32] = {72, 76, 79, 76, 74, 72, 69, 72, 69, 72, 76, 74, 72, 69, 67, 69,
                          65, 69, 72, 74, 72, 69, 67, 65, 67, 71, 74, 72, 71, 67, 69, 71};
  for (int bar = 0; bar < 8; ++bar) {
    int root = roots[bar % 4];
    for (int b = 0; b < 4; ++b) {
      float at = (bar * 4 + b) * beat;
      m.Add({at, beat, Midi(root + (b % 2 == 0 ? 0 : 7)), Midi(root + (b % 2 == 0 ? 0 : 7)), Wave::Triangle, 0.22f,
             0.01f, 3.5f});
    }
  }
  for (int i = 0; i < 32; ++i) {
    m.Add({i * beat, beat * 0.95f, Midi(melody[i]), Midi(melody[i]), Wave::Sine, 0.16f, 0.02f, 2.5f});
  }
  return m;
}

Score ScoreOf(SoundEffect effect) {
  switch (effect) {
    case SoundEffect::ButtonClick: {
      Score m{0.06f};
      m.Add({0, 0.05f, 1500, 900, Wave::Sine, 0.5f, 0.002f, 60});
      m.Add({0, 0.01f, 6000, 6000, Wave::Noise, 0.15f, 0.001f, 200});
      return m;
    }
    case SoundEffect::HappyButtonClick: {
      Score m{0.2f};
      m.Add({0, 0.08f, Midi(84), Midi(84), Wave::Triangle, 0.45f, 0.003f, 25});
      m.Add({0.07f, 0.12f, Midi(91), Midi(91), Wave::Triangle, 0.45f, 0.003f, 20});
      return m;
    }
    case SoundEffect::GearClick: {
      Score m{0.04f};
      m.Add({0, 0.035f, 2800, 2400, Wave::Sine, 0.35f, 0.001f, 120});
      m.Add({0, 0.015f, 9000, 9000, Wave::Noise, 0.25f, 0.0005f, 300});
      return m;
    }
    case SoundEffect::GearPlaced: {
      Score m{0.12f};
      m.Add({0, 0.11f, 220, 130, Wave::Sine, 0.7f, 0.002f, 30});
      m.Add({0, 0.03f, 3000, 1000, Wave::Noise, 0.3f, 0.001f, 120});
      return m;
    }
    case SoundEffect::GearMerged: {
      Score m{0.35f};
      const int notes[4] = {72, 76, 79, 84};
      for (int i = 0; i < 4; ++i)
        m.Add({i * 0.05f, 0.18f, Midi(notes[i]), Midi(notes[i]), Wave::Triangle, 0.35f, 0.003f, 14});
      m.Add({0.15f, 0.18f, 5000, 12000, Wave::Noise, 0.08f, 0.01f, 12});
      return m;
    }
    case SoundEffect::BoostAppear: {
      Score m{0.3f};
      m.Add({0, 0.28f, 400, 1200, Wave::Sine, 0.45f, 0.02f, 6});
      m.Add({0.02f, 0.26f, 800, 2400, Wave::Sine, 0.15f, 0.02f, 6});
      return m;
    }
    case SoundEffect::BoostUsed: {
      Score m{0.45f};
      m.Add({0, 0.3f, 300, 900, Wave::Square, 0.25f, 0.01f, 4});
      for (int n : {72, 76, 79}) m.Add({0.25f, 0.2f, Midi(n), Midi(n), Wave::Triangle, 0.22f, 0.005f, 10});
      return m;
    }
    case SoundEffect::MenuClose: {
      Score m{0.13f};
      m.Add({0, 0.12f, 900, 400, Wave::Sine, 0.45f, 0.003f, 18});
      return m;
    }
    case SoundEffect::LevelUp: {
      Score m{0.7f};
      const int notes[3] = {72, 76, 79};
      for (int i = 0; i < 3; ++i)
        m.Add({i * 0.1f, 0.12f, Midi(notes[i]), Midi(notes[i]), Wave::Square, 0.22f, 0.004f, 12});
      m.Add({0.3f, 0.38f, Midi(84), Midi(84), Wave::Square, 0.25f, 0.005f, 4});
      m.Add({0.3f, 0.38f, Midi(79), Midi(79), Wave::Triangle, 0.2f, 0.005f, 4});
      return m;
    }
    case SoundEffect::ItemPurchased: {
      Score m{0.32f};
      m.Add({0, 0.07f, Midi(83), Midi(83), Wave::Square, 0.3f, 0.002f, 5});
      m.Add({0.07f, 0.25f, Midi(88), Midi(88), Wave::Square, 0.3f, 0.002f, 9});
      return m;
    }
    case SoundEffect::FlyingObjectsAppear: {
      Score m{0.22f};
      m.Add({0, 0.21f, 800, 6000, Wave::Noise, 0.5f, 0.08f, 8});
      return m;
    }
    case SoundEffect::FlyingObjectsHitTarget: {
      Score m{0.14f};
      m.Add({0, 0.13f, Midi(96), Midi(96), Wave::Sine, 0.35f, 0.001f, 30});
      m.Add({0, 0.13f, Midi(103), Midi(103), Wave::Sine, 0.12f, 0.001f, 40});
      return m;
    }
    case SoundEffect::WheelRotate: {
      // Ticks that come quickly at first and slow down as the wheel runs out.
      Score m{2.2f};
      float at = 0, gap = 0.045f;
      while (at < 2.1f) {
        m.Add({at, 0.02f, 2200, 1800, Wave::Sine, 0.3f, 0.001f, 150});
        at += gap;
        gap *= 1.07f;
      }
      return m;
    }
    case SoundEffect::WheelReward: {
      Score m{0.6f};
      for (int n : {72, 76, 79, 84}) m.Add({0, 0.55f, Midi(n), Midi(n), Wave::Triangle, 0.2f, 0.01f, 4});
      return m;
    }
    case SoundEffect::ThemeMusic:
      return Theme();
  }
  return Score(0);
}

// Main thread only.
SoundClipPtr& Slot(SoundEffect effect) {
  static std::array<SoundClipPtr, static_cast<size_t>(SoundEffect::ThemeMusic) + 1> made;
  return made[static_cast<size_t>(effect)];
}

// The score mixed in floats, then rounded once to 16 bits.
void MakeSamples(SoundEffect effect, std::vector<int16_t>& samples) {
  const Score score = ScoreOf(effect);
  std::vector<float> mixed(SampleCount(score), 0.0f);
  Render(score, mixed);
  samples.resize(mixed.size());
  std::transform(mixed.begin(), mixed.end(), samples.begin(), [](float s) {
    return static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767));
  });
}

}  // namespace

SoundClip SoundSynth::Make(SoundEffect effect) {
  SoundClip clip;
  clip.SampleRate = Rate;
  MakeSamples(effect, clip.Samples);
  return clip;
}

SoundClipPtr SoundSynth::Get(SoundEffect effect) {
  SoundClipPtr& slot = Slot(effect);
  if (slot) return slot;
  // The length is known now; the samples are written once, by the worker or the first to
  // read them, and read only after.
  auto clip = std::make_shared<SoundClip>();
  clip->SampleRate = Rate;
  clip->MadeLength = SampleCount(ScoreOf(effect));
  clip->Made = std::make_shared<MadeOnce>([samples = &clip->Samples, effect] { MakeSamples(effect, *samples); });
  slot = clip;
  return slot;
}

void SoundSynth::PrepareAll() {
  // The theme first: it is the longest and the first to play.
  for (int i = static_cast<int>(SoundEffect::ThemeMusic); i >= 0; --i) {
    SoundClipPtr clip = Get(static_cast<SoundEffect>(i));
    QueueAhead([made = clip->Made] { made->MakeAhead(); });
  }
}

}  // namespace torvane
