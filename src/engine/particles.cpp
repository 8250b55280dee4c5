/*
 * Simulates bursts of short-lived particles and turns them into quads. Play and a looping Update
 * both create particles through Emit, Update moves and retires them, and AppendGeometry reads what
 * is left without changing it. Enabled effects outside the UI also sit in one shared list, which
 * OnEnable and OnDisable keep in step.
 */
#include "engine/particles.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui_rect_transform.h"

namespace torvane {
namespace {

constexpr float Pi = 3.14159265358979323846f;

std::vector<ParticleBurst*>& World() {
  static std::vector<ParticleBurst*> effects;
  return effects;
}

}  // namespace

const std::vector<ParticleBurst*>& ParticleBurst::WorldEffects() { return World(); }

void ParticleBurst::Awake() { particles.reserve(MaxParticles); }

void ParticleBurst::OnEnable() {
  if (!GetGameObject().GetComponent<RectTransform>()) World().push_back(this);
  if (PlayOnEnable) Play();
}

void ParticleBurst::OnDisable() {
  std::erase(World(), this);
  Clear();
}

void ParticleBurst::Play() {
  playing = true;
  emitCarry = 0;
  // Particles still in flight stay, so playing again adds to them, up to MaxParticles.
  Emit(BurstCount);
}

void ParticleBurst::Stop() { playing = false; }

void ParticleBurst::Clear() {
  particles.clear();
  playing = false;
}

void ParticleBurst::Emit(int count) {
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  // At the cap the rest of the request is dropped, not postponed.
  for (int i = 0; i < count && static_cast<int>(particles.size()) < MaxParticles; ++i) {
    // With direction 90 and spread 60 the angles run from 60 to 120 degrees.
    float angle = (DirectionDegrees + (unit(rng) - 0.5f) * SpreadDegrees) * Pi / 180.0f;
    float speed = SpeedMin + (SpeedMax - SpeedMin) * unit(rng);
    // Lives vary a little so that a burst does not vanish all at once.
    float life = std::max(0.01f, LifetimeSeconds * (0.75f + 0.25f * unit(rng)));
    particles.push_back({{0, 0}, {std::cos(angle) * speed, std::sin(angle) * speed}, 0, life});
  }
}

void ParticleBurst::Update() {
  float dt = static_cast<float>(UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
  for (Particle& p : particles) {
    p.Age += dt;
    p.Velocity = p.Velocity + Gravity * dt;
    p.Position = p.Position + p.Velocity * dt;
  }
  // Dead particles go before new ones are emitted, which frees room under the cap.
  std::erase_if(particles, [](const Particle& p) { return p.Age >= p.Life; });
  if (playing && Looping) {
    // The fraction carries over: at 20 per second and frames of 0.02 s each adds 0.4, so the third
    // reaches 1.2, emits one and keeps 0.2.
    emitCarry += RatePerSecond * dt;
    int whole = static_cast<int>(emitCarry);
    emitCarry -= static_cast<float>(whole);
    Emit(whole);
  } else if (playing && particles.empty()) {
    playing = false;
  }
}

void ParticleBurst::AppendGeometry(const Affine2& localToRaster, float alpha, std::vector<RenderVertex>& vertices,
                                   std::vector<int>& indices) const {
  for (const Particle& p : particles) {
    float t = std::clamp(p.Age / p.Life, 0.0f, 1.0f);
    float half = (StartSize + (EndSize - StartSize) * t) / 2;
    if (half <= 0) continue;
    Color c = Color::Lerp(StartColor, EndColor, t);
    c.A *= alpha;
    // Indices count from the vertices already there, so several effects can share one pair of
    // buffers.
    int base = static_cast<int>(vertices.size());
    Vector2 corners[4] = {{-half, half}, {half, half}, {half, -half}, {-half, -half}};
    Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) vertices.push_back({localToRaster.Apply(p.Position + corners[i]), c, uvs[i]});
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
  }
}

}  // namespace torvane
