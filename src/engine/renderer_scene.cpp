#include "engine/renderer_scene.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/particles.h"
#include "engine/renderer_sprite.h"
#include "engine/ui_system.h"

namespace torvane {
namespace {

enum class ItemKind { Sprite, Particles, Text };

struct WorldItem {
  int Order;
  float Z;
  int Sequence;
  ItemKind Kind;
  Component* What;
};

// The draw order as one number: sorting order up, then depth down (far first). Equal depths,
// 0 and -0 among them, give equal keys, so the gathering order decides as before.
uint64_t OrderKey(const WorldItem& item) {
  const float z = item.Z == 0 ? 0.0f : item.Z;
  const uint32_t bits = std::bit_cast<uint32_t>(z);
  const uint32_t zUp = bits & 0x80000000u ? ~bits : bits | 0x80000000u;  // ascending with z
  return static_cast<uint64_t>(static_cast<uint32_t>(item.Order) ^ 0x80000000u) << 32 | ~zUp;
}

struct SortKey {
  uint64_t Key;
  int Index;  // into the gathered items, which are in gathering order
  bool operator<(const SortKey& other) const { return Key != other.Key ? Key < other.Key : Index < other.Index; }
};

// The gathering order is already nearly the draw order, a few sorted runs (sprites, then
// texts), so merging the runs costs far less than sorting. The buffers are kept: no allocation
// once they have grown.
void SortRuns(std::vector<SortKey>& keys, std::vector<SortKey>& scratch, std::vector<size_t>& runs) {
  runs.clear();
  runs.push_back(0);
  for (size_t i = 1; i < keys.size(); ++i) {
    if (keys[i] < keys[i - 1]) runs.push_back(i);
  }
  runs.push_back(keys.size());
  scratch.resize(keys.size());
  while (runs.size() > 2) {
    size_t kept = 0;
    for (size_t r = 0; r + 1 < runs.size(); r += 2) {
      const size_t from = runs[r], middle = runs[r + 1], to = r + 2 < runs.size() ? runs[r + 2] : middle;
      std::merge(keys.begin() + from, keys.begin() + middle, keys.begin() + middle, keys.begin() + to,
                 scratch.begin() + from);
      runs[kept++] = from;
    }
    runs[kept++] = keys.size();
    runs.resize(kept);
    keys.swap(scratch);
  }
}

struct SceneState {
  std::vector<WorldItem> items;
  std::vector<SortKey> keys, keyScratch;
  std::vector<size_t> runs;
  // Last frame's items in the order gathered, and their draw order: kept while nothing that
  // decides the order has changed, so most frames do not sort.
  std::vector<WorldItem> lastGathered;
  std::vector<WorldItem> sorted;
  std::vector<RenderVertex> vertices;
  std::vector<int> indices;
  // A sprite is at most four quads (an offset picture wraps on both axes).
  RenderVertex quadVertices[16];
  int quadIndices[24];
};

SceneState& State() {
  static SceneState state;
  return state;
}

// Draw passes number 1 on; 0 while no world pass is drawing, when nothing is kept.
unsigned long long lastDrawPass = 0;
unsigned long long drawingPass = 0;

// Nothing moves while the world is drawn: within a pass each matrix and depth is worked out once.
struct Pass {
  Pass() { drawingPass = ++lastDrawPass; }
  ~Pass() { drawingPass = 0; }
};

}  // namespace

// Whether this transform and all above it leave a depth as it is (no z scale or move): the walk
// for a depth stops there, and the result is the one Transform::PositionZ gives.
bool SceneRenderer::LeavesDepthAlone(const Transform& t) {
  if (t.depthPass == drawingPass) return t.depthAlone;
  t.depthAlone = t.LocalScale.Z == 1 && t.LocalPosition.Z == 0 && (!t.Parent() || LeavesDepthAlone(*t.Parent()));
  t.depthPass = drawingPass;
  return t.depthAlone;
}

float SceneRenderer::PassPositionZ(const Transform& transform) {
  float z = transform.LocalPosition.Z;
  for (const Transform* t = transform.Parent(); t && !LeavesDepthAlone(*t); t = t->Parent()) {
    z = z * t->LocalScale.Z + t->LocalPosition.Z;
  }
  return z;
}

namespace {

bool Visible(const Component* c) { return !c->IsPendingDestroy() && c->IsActiveAndEnabled(); }

void DrawSprite(Renderer& renderer, const Affine2& worldToRaster, SpriteRenderer& s, SceneState& state) {
  Affine2 m = worldToRaster * SceneRenderer::WorldMatrix(s.GetTransform());
  float hx = s.Size.X / 2, hy = s.Size.Y / 2;
  // An offset picture wraps around: one quad per piece, split where it wraps (sprite
  // coordinates cannot repeat on every back end).
  struct Span {
    float From, To, Uv;  // a share of the rectangle and the sprite coordinate it starts at
  };
  auto spans = [](float offset, Span(&out)[2]) {
    float f = offset - std::floor(offset);
    if (f <= 0 || f >= 1) {
      out[0] = {0, 1, 0};
      return 1;
    }
    out[0] = {0, 1 - f, f};
    out[1] = {1 - f, 1, 0};
    return 2;
  };
  Span xs[2], ys[2];
  int nx = spans(s.TextureOffset.X, xs), ny = spans(s.TextureOffset.Y, ys);
  RenderVertex* v = state.quadVertices;
  int* index = state.quadIndices;
  for (int i = 0; i < nx; ++i) {
    for (int j = 0; j < ny; ++j) {
      const Span& x = xs[i];
      const Span& y = ys[j];  // sprite coordinates run down from the top
      float x0 = -hx + 2 * hx * x.From, x1 = -hx + 2 * hx * x.To;
      float y0 = hy - 2 * hy * y.From, y1 = hy - 2 * hy * y.To;
      float u0 = x.Uv, u1 = x.Uv + (x.To - x.From), v0 = y.Uv, v1 = y.Uv + (y.To - y.From);
      const int first = static_cast<int>(v - state.quadVertices);
      *v++ = {m.Apply({x0, y0}), s.Tint, {u0, v0}};
      *v++ = {m.Apply({x1, y0}), s.Tint, {u1, v0}};
      *v++ = {m.Apply({x1, y1}), s.Tint, {u1, v1}};
      *v++ = {m.Apply({x0, y1}), s.Tint, {u0, v1}};
      for (int k : {0, 1, 2, 0, 2, 3}) *index++ = first + k;
    }
  }
  renderer.DrawTriangles(s.Sprite.get(), std::span<const RenderVertex>(state.quadVertices, v),
                         std::span<const int>(state.quadIndices, index));
}

void DrawWorldText(Renderer& renderer, const Affine2& worldToRaster, WorldText& t) {
  Affine2 m = worldToRaster * SceneRenderer::WorldMatrix(t.GetTransform());
  float scale = m.ApplyVector({0, 1}).Length();
  Vector2 centre = m.Apply({0, 0});
  TextStyle style;
  style.SizePixels = t.FontSize * scale;
  style.Tint = t.Tint;
  style.Alignment = t.Alignment;
  if (style.SizePixels < 1) return;
  Vector2 box{t.BoxSize.X * scale, t.BoxSize.Y * scale};
  renderer.DrawText(t.Value, style, {centre.X - box.X / 2, centre.Y - box.Y / 2, box.X, box.Y});
}

void DrawParticles(Renderer& renderer, const Affine2& worldToRaster, ParticleBurst& p, SceneState& state) {
  state.vertices.clear();
  state.indices.clear();
  p.AppendGeometry(worldToRaster * SceneRenderer::WorldMatrix(p.GetTransform()), 1, state.vertices, state.indices);
  SpritePtr sprite = p.Sprite ? p.Sprite : Sprite::SoftCircle();
  if (!state.indices.empty()) renderer.DrawTriangles(sprite.get(), state.vertices, state.indices);
}

}  // namespace

Affine2 SceneRenderer::WorldMatrix(const Transform& transform) {
  // Nothing moves while the world is drawn: within a pass each matrix is worked out once.
  if (drawingPass != 0 && transform.drawPass == drawingPass) return transform.drawMatrix;
  if (!transform.localMatrixKnown || !(transform.localMatrixPosition == transform.LocalPosition) ||
      !(transform.localMatrixAngles == transform.LocalEulerAngles) ||
      !(transform.localMatrixScale == transform.LocalScale)) {
    transform.localMatrix =
        Affine2::Frame(transform.LocalPosition.XY(), transform.LocalEulerAngles, transform.LocalScale);
    transform.localMatrixPosition = transform.LocalPosition;
    transform.localMatrixAngles = transform.LocalEulerAngles;
    transform.localMatrixScale = transform.LocalScale;
    transform.localMatrixKnown = true;
  }
  const Affine2& local = transform.localMatrix;
  Affine2 world = transform.Parent() ? WorldMatrix(*transform.Parent()) * local : local;
  if (drawingPass != 0) {
    transform.drawPass = drawingPass;
    transform.drawMatrix = world;
  }
  return world;
}

void SceneRenderer::DrawFrame(Renderer& renderer) {
  DrawWorld(renderer);
  UiSystem::Draw(renderer);
}

bool SceneRenderer::RenderCamera(Renderer& renderer, const std::string& pngPath) {
  Camera* camera = Camera::Main();
  renderer.BeginFrame(camera ? camera->BackgroundColor : Color::Black());
  DrawWorld(renderer);
  const bool saved = renderer.SavePng(pngPath);
  renderer.EndFrame();
  return saved;
}

void SceneRenderer::DrawWorld(Renderer& renderer) {
  SceneState& state = State();
  if (Camera* camera = Camera::Main()) {
    const Affine2 flip{1, 0, 0, -1, 0, static_cast<float>(Screen::Height())};
    Affine2 worldToRaster = flip * camera->WorldToScreen();
    // The pass starts before the gathering: depths share their parents' as the matrices do.
    Pass pass;
    state.items.clear();
    int sequence = 0;
    // What would draw nothing is left out here, before its depth is asked (the draws below
    // rely on it): about half the texts are empty and most bursts idle.
    for (SpriteRenderer* s : SpriteRenderer::All()) {
      if (s->Tint.A > 0 && Visible(s))
        state.items.push_back({s->SortingOrder, PassPositionZ(s->GetTransform()), sequence++, ItemKind::Sprite, s});
    }
    for (ParticleBurst* p : ParticleBurst::WorldEffects()) {
      if (p->AliveCount() > 0 && Visible(p))
        state.items.push_back({p->SortingOrder, PassPositionZ(p->GetTransform()), sequence++, ItemKind::Particles, p});
    }
    for (WorldText* t : WorldText::All()) {
      if (!t->Value.empty() && t->Tint.A > 0 && Visible(t))
        state.items.push_back({t->SortingOrder, PassPositionZ(t->GetTransform()), sequence++, ItemKind::Text, t});
    }
    const bool same = std::equal(state.items.begin(), state.items.end(), state.lastGathered.begin(),
                                 state.lastGathered.end(), [](const WorldItem& a, const WorldItem& b) {
                                   return a.What == b.What && a.Order == b.Order && a.Z == b.Z && a.Kind == b.Kind;
                                 });
    if (!same) {
      state.lastGathered = state.items;
      state.keys.clear();
      for (const WorldItem& item : state.items) state.keys.push_back({OrderKey(item), item.Sequence});
      SortRuns(state.keys, state.keyScratch, state.runs);
      state.sorted.clear();
      for (const SortKey& key : state.keys) state.sorted.push_back(state.items[static_cast<size_t>(key.Index)]);
    }
    renderer.SetClip(nullptr);
    for (const WorldItem& item : state.sorted) {
      switch (item.Kind) {
        case ItemKind::Sprite:
          DrawSprite(renderer, worldToRaster, *static_cast<SpriteRenderer*>(item.What), state);
          break;
        case ItemKind::Particles:
          DrawParticles(renderer, worldToRaster, *static_cast<ParticleBurst*>(item.What), state);
          break;
        case ItemKind::Text:
          DrawWorldText(renderer, worldToRaster, *static_cast<WorldText*>(item.What));
          break;
      }
    }
  }
}

bool SceneRenderer::RenderFrame(Renderer& renderer, const std::string& pngPath) {
  Camera* camera = Camera::Main();
  renderer.BeginFrame(camera ? camera->BackgroundColor : Color::Black());
  DrawFrame(renderer);
  bool saved = pngPath.empty() || renderer.SavePng(pngPath);
  renderer.EndFrame();
  return saved;
}

}  // namespace torvane
