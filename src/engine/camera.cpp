/*
 * Tracks the enabled cameras and converts between world units and screen pixels for an unrotated
 * orthographic view. OnEnable and OnDisable maintain the list that Main searches, in enabling
 * order. The conversions share PixelsPerUnit and read the camera's position and the screen size on
 * each call, so a move or resize takes effect at once.
 */
#include "engine/camera.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/renderer.h"

namespace torvane {
namespace {
std::vector<Camera*>& Cameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

void Camera::OnEnable() { Cameras().push_back(this); }

void Camera::OnDisable() { std::erase(Cameras(), this); }

Camera* Camera::Main() {
  auto& all = Cameras();
  for (Camera* c : all) {
    if (!c->IsPendingDestroy() && c->GetGameObject().Tag == "MainCamera") return c;
  }
  for (Camera* c : all) {
    if (!c->IsPendingDestroy()) return c;
  }
  return nullptr;
}

float Camera::PixelsPerUnit() const {
  // A size of zero or less would divide by zero or flip the picture. With size 5, a screen 1000
  // pixels high gives 100 pixels per unit.
  float size = OrthographicSize > 0 ? OrthographicSize : 1e-3f;
  return Screen::Height() / (2 * size);
}

Affine2 Camera::WorldToScreen() const {
  float ppu = PixelsPerUnit();
  Vector3 p = GetTransform().Position();
  Vector2 centre{Screen::Width() / 2.0f, Screen::Height() / 2.0f};
  return Affine2{ppu, 0, 0, ppu, centre.X - p.X * ppu, centre.Y - p.Y * ppu};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  float ppu = PixelsPerUnit();
  Vector3 p = GetTransform().Position();
  return {p.X + (screen.X - Screen::Width() / 2.0f) / ppu, p.Y + (screen.Y - Screen::Height() / 2.0f) / ppu,
          p.Z + screen.Z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector2 s = WorldToScreen().Apply(world.XY());
  return {s.X, s.Y, world.Z - GetTransform().Position().Z};
}

}  // namespace torvane
