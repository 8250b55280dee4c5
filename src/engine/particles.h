#pragma once

#include <random>
#include <vector>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/renderer.h"
#include "engine/renderer_bitmap.h"
#include "engine/ui_geometry.h"

namespace torvane {

// A simple particle effect: Play throws a burst of dots from the object's position, and
// a looping effect keeps emitting until Stop. Particles live in the object's own space
// (they move with it) and fade and shrink over their life. On an object with a
// RectTransform the effect draws in the UI, in canvas units; elsewhere in the world,
// in world units. It draws its own random numbers, so cosmetic effects never change
// the game's seeded random sequence.
class ParticleBurst : public Component {
 public:
  static constexpr int MaxParticles = 256;

  int BurstCount = 24;
  bool Looping = false;
  float RatePerSecond = 20;  // while looping
  float LifetimeSeconds = 0.6f;
  float SpeedMin = 1;
  float SpeedMax = 3;
  // Emission directions: DirectionDegrees (0: +x, 90: up) give or take half the spread.
  float DirectionDegrees = 90;
  float SpreadDegrees = 360;
  float StartSize = 0.25f;
  float EndSize = 0;
  Color StartColor = Color::White();
  Color EndColor = Color::White().WithAlpha(0);
  Vector2 Gravity{0, 0};
  bool UnscaledTime = false;
  bool PlayOnEnable = false;
  // World effects only: drawn in the order of SortingOrder with the sprites.
  int SortingOrder = 0;
  // Without a sprite the particles are soft white dots.
  SpritePtr Sprite;

  void Play();
  // No more emission; the particles in flight finish their lives.
  void Stop();
  // Removes every particle and stops.
  void Clear();
  // From Play until Stop; a burst that does not loop stops by itself once its last
  // particle has died.
  bool IsPlaying() const { return playing; }
  int AliveCount() const { return static_cast<int>(particles.size()); }

  // Appends a quad per particle (own units through localToRaster); alpha multiplies in.
  void AppendGeometry(const Affine2& localToRaster, float alpha, std::vector<RenderVertex>& vertices,
                      std::vector<int>& indices) const;
  // The effects not in the UI, enabled, in the order they were enabled. Valid until
  // the next enable or disable.
  static const std::vector<ParticleBurst*>& WorldEffects();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct Particle {
    Vector2 Position;
    Vector2 Velocity;
    float Age;
    float Life;
  };
  void Emit(int count);

  std::vector<Particle> particles;
  bool playing = false;
  float emitCarry = 0;
  std::minstd_rand rng{std::random_device{}()};
};

}  // namespace torvane
