/*
 * Flattens the canvas trees into one list of elements in draw order, which drawing walks forwards
 * and raycasts walk backwards. Layout sorts the root canvases, and Visit and VisitChildren recurse
 * from each, placing rectangles and passing alpha, input flags and clip down. The list, its clips
 * and the scratch buffers live in one shared UiState and are replaced by each layout. Draw and the
 * raycasts first lay out if the current frame has had no layout yet; DrawOrder reads whatever the
 * last one left.
 */
#include "engine/ui_system.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/particles.h"
#include "engine/time.h"
#include "engine/ui_canvas.h"
#include "engine/ui_graphic.h"
#include "engine/ui_rect_transform.h"
#include "engine/ui_selectable.h"

namespace torvane {
namespace {

// One drawn component in draw order, with what the tree above it decided.
struct Element {
  RectTransform* Rect;
  // Exactly one of AsGraphic and AsParticles is set; the other is nullptr.
  Graphic* AsGraphic;
  ParticleBurst* AsParticles;
  float Alpha;
  bool Blocks;
  int Clip;  // index into clips, -1 for none
};

// Layouts clear these vectors rather than replace them, so their storage is reused from frame to
// frame. The canvas, rectangle and component pointers are not owned.
struct UiState {
  bool registered = false;
  std::vector<Canvas*> canvases;  // in the order they were enabled
  std::vector<Canvas*> sorted;
  std::vector<Element> elements;
  std::vector<Rect> clips;  // screen positions
  unsigned long long stamp = 0;
  long long layoutFrame = -1;
  std::vector<RenderVertex> vertices;
  std::vector<int> indices;
};

UiState& State() {
  static UiState state;
  return state;
}

// Runs with each canvas registration but adds the hooks once. Shutdown resets the flag, so the
// first canvas after a restart adds them again.
void EnsureRegistered() {
  UiState& s = State();
  if (s.registered) return;
  s.registered = true;
  Engine::AddFrameHook(FramePhase::AfterLateUpdate, [] { UiSystem::UpdateFrameLayout(); });
  Engine::AddShutdownHook([] {
    UiState& st = State();
    st.registered = false;
    st.canvases.clear();
    st.elements.clear();
    st.clips.clear();
    st.layoutFrame = -1;
  });
}

// A canvas below another one is visited as part of the outer tree; starting from it as well would
// list its graphics twice.
bool IsRootCanvas(const Canvas* canvas) {
  for (const GameObject* o = canvas->GetGameObject().Parent(); o; o = o->Parent()) {
    if (o->GetComponent<Canvas>()) return false;
  }
  return true;
}

// What the tree above decides for an element. It is passed by value, so what one child changes
// reaches its own subtree but not its siblings.
struct Inherited {
  float Alpha;
  bool Blocks;
  bool Interactable;
  int Clip;
  // What can neither show nor take the pointer keeps its last layout (closed menus wait
  // at alpha 0 and would otherwise cost most of the frame).
  bool SkipHidden;
};

void Visit(GameObject& object, RectTransform& rect, Inherited inherited);

// The cached list holds until the component or hierarchy version moves on. Inactive and disabled
// children are in it too, since their state can change without a refill; VisitChildren tests that
// on each visit.
const std::vector<RectTransform*>& ChildRectsOf(GameObject& parent, RectTransform& parentRect) {
  if (parentRect.ChildRectsComponentsVersion == GameObject::ComponentsVersion() &&
      parentRect.ChildRectsHierarchyVersion == GameObject::HierarchyVersion()) {
    return parentRect.ChildRects;
  }
  parentRect.ChildRects.clear();
  for (Transform* t : parent.GetTransform().Children()) {
    if (RectTransform* rect = t->Owner().GetComponent<RectTransform>()) parentRect.ChildRects.push_back(rect);
  }
  parentRect.ChildRectsComponentsVersion = GameObject::ComponentsVersion();
  parentRect.ChildRectsHierarchyVersion = GameObject::HierarchyVersion();
  return parentRect.ChildRects;
}

void VisitChildren(GameObject& parent, RectTransform& parentRect, Inherited inherited) {
  for (RectTransform* rect : ChildRectsOf(parent, parentRect)) {
    GameObject& child = rect->GetGameObject();
    if (!child.ActiveSelf() || child.IsPendingDestroy() || rect->IsPendingDestroy() || !rect->Enabled()) continue;
    RectTransform::Placement placement = RectTransform::Resolve(
        parentRect.LocalRect(), rect->AnchorMin, rect->AnchorMax, rect->Pivot, rect->SizeDelta, child.GetTransform());
    // The parent has been placed by now, so its LocalToScreen belongs to this layout. Children
    // must come after their parent for this product to be right.
    rect->ApplyLayout(placement.LocalRect, parentRect.LocalToScreen() * placement.ToParent);
    Visit(child, *rect, inherited);
  }
}

// Sorts the object's components by kind once per components version, which spares the dynamic
// casts on each layout. The kind is also what makes the static casts in Visit valid.
const std::vector<RectTransform::LayoutComponent>& LayoutComponentsOf(GameObject& object, RectTransform& rect) {
  if (rect.LayoutComponentsVersion == GameObject::ComponentsVersion()) return rect.LayoutComponents;
  rect.LayoutComponents.clear();
  for (const auto& owned : object.Components()) {
    Component* c = owned.get();
    if (dynamic_cast<CanvasGroup*>(c)) {
      rect.LayoutComponents.push_back({RectTransform::LayoutComponentKind::Group, c});
    } else if (dynamic_cast<RectMask*>(c)) {
      rect.LayoutComponents.push_back({RectTransform::LayoutComponentKind::Mask, c});
    } else if (dynamic_cast<Graphic*>(c)) {
      rect.LayoutComponents.push_back({RectTransform::LayoutComponentKind::Graphic, c});
    } else if (dynamic_cast<ParticleBurst*>(c)) {
      rect.LayoutComponents.push_back({RectTransform::LayoutComponentKind::Particles, c});
    }
    // Tested outside the chain, so a class that is both a graphic and a control gets both entries.
    if (dynamic_cast<Selectable*>(c)) rect.LayoutComponents.push_back({RectTransform::LayoutComponentKind::Control, c});
  }
  rect.LayoutComponentsVersion = GameObject::ComponentsVersion();
  return rect.LayoutComponents;
}

// Goes over the components twice: groups and masks first, then what is drawn or tinted, so a group
// or mask also governs graphics that come before it on the same object. Alphas multiply, 0.5 under
// 0.5 giving 0.25, while a flag switched off stays off for the whole subtree.
void Visit(GameObject& object, RectTransform& rect, Inherited inherited) {
  UiState& s = State();
  const std::vector<RectTransform::LayoutComponent>& parts = LayoutComponentsOf(object, rect);
  bool masks = false;
  for (const RectTransform::LayoutComponent& part : parts) {
    Component* c = part.What;
    if (c->IsPendingDestroy() || !c->Enabled()) continue;
    if (part.Kind == RectTransform::LayoutComponentKind::Group) {
      auto* group = static_cast<CanvasGroup*>(c);
      inherited.Alpha *= group->Alpha;
      inherited.Blocks = inherited.Blocks && group->BlocksInput;
      inherited.Interactable = inherited.Interactable && group->Interactable;
    } else if (part.Kind == RectTransform::LayoutComponentKind::Mask) {
      masks = true;
    }
  }
  // At alpha 0 a subtree that still blocks must be laid out, because its graphics can take the
  // pointer.
  if (inherited.SkipHidden && inherited.Alpha <= 0 && !inherited.Blocks) return;
  if (masks) {
    Rect box = rect.ScreenBounds();
    // A nested mask can only narrow the clip. Boxes are added and never removed during a layout,
    // so the indices stored in earlier elements stay valid.
    if (inherited.Clip >= 0) box = box.Intersect(s.clips[inherited.Clip]);
    s.clips.push_back(box);
    inherited.Clip = static_cast<int>(s.clips.size()) - 1;
  }
  for (const RectTransform::LayoutComponent& part : parts) {
    Component* c = part.What;
    if (c->IsPendingDestroy() || !c->Enabled()) continue;
    if (part.Kind == RectTransform::LayoutComponentKind::Graphic) {
      s.elements.push_back({&rect, static_cast<Graphic*>(c), nullptr, inherited.Alpha, inherited.Blocks, inherited.Clip});
    } else if (part.Kind == RectTransform::LayoutComponentKind::Particles) {
      // Particles are drawn but never take the pointer.
      s.elements.push_back({&rect, nullptr, static_cast<ParticleBurst*>(c), inherited.Alpha, false, inherited.Clip});
    } else if (part.Kind == RectTransform::LayoutComponentKind::Control) {
      static_cast<Selectable*>(c)->ApplyTint(inherited.Interactable);
    }
  }
  VisitChildren(object, rect, inherited);
}

// Screen Y grows upwards and raster Y downwards: at a height of 1080, Y from 100 to 300 becomes
// 780 to 980. Rounding outwards keeps partly covered pixels, and the sizes never go below zero.
PixelRect ToRaster(const Rect& screen) {
  int h = Screen::Height();
  int x0 = static_cast<int>(std::floor(screen.X)), x1 = static_cast<int>(std::ceil(screen.XMax()));
  int y0 = static_cast<int>(std::floor(h - screen.YMax())), y1 = static_cast<int>(std::ceil(h - screen.Y));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Alpha plays no part here, so a fully transparent graphic can still be hit.
bool Hits(const Element& e, Vector2 p) {
  UiState& s = State();
  if (!e.AsGraphic || !e.AsGraphic->RaycastTarget || !e.Blocks) return false;
  if (e.Clip >= 0 && !s.clips[e.Clip].Contains(p)) return false;
  return e.Rect->ContainsScreenPoint(p);
}

void LayoutIfStale() {
  if (State().layoutFrame != Time::FrameCount()) UiSystem::UpdateFrameLayout();
}

}  // namespace

void UiSystem::RegisterCanvas(Canvas* canvas) {
  EnsureRegistered();
  State().canvases.push_back(canvas);
}

void UiSystem::UnregisterCanvas(Canvas* canvas) { std::erase(State().canvases, canvas); }

unsigned long long UiSystem::LayoutStamp() { return State().stamp; }

void UiSystem::UpdateLayout() { Layout(false); }

void UiSystem::UpdateFrameLayout() { Layout(true); }

void UiSystem::Layout(bool skipHidden) {
  UiState& s = State();
  // Raised before any rectangle is placed, so that those reached can be told from those left out.
  ++s.stamp;
  s.layoutFrame = Time::FrameCount();
  s.elements.clear();
  s.clips.clear();
  s.sorted.clear();
  for (Canvas* c : s.canvases) {
    if (c->IsPendingDestroy() || !c->IsActiveAndEnabled() || !IsRootCanvas(c)) continue;
    // Insertion keeps equal sort orders in enable order without a temporary buffer.
    auto at = s.sorted.end();
    while (at != s.sorted.begin() && (*(at - 1))->SortOrder > c->SortOrder) --at;
    // With orders 0 and 5 in place, a second 0 goes in between them.
    s.sorted.insert(at, c);
  }
  for (Canvas* canvas : s.sorted) {
    GameObject& object = canvas->GetGameObject();
    RectTransform* rect = object.GetComponent<RectTransform>();
    if (!rect) continue;
    float scale = canvas->ScaleFactorFor(Screen::Width(), Screen::Height());
    canvas->scaleFactor = scale;
    // The size in canvas units: 1920 pixels at a scale of 2 are 960 units.
    canvas->size = {Screen::Width() / scale, Screen::Height() / scale};
    // The root always covers the whole screen; its own anchors and size are not consulted.
    rect->ApplyLayout({0, 0, canvas->size.X, canvas->size.Y}, Affine2::Scale({scale, scale}));
    Visit(object, *rect, {1.0f, true, true, -1, skipHidden});
  }
}

GameObject* UiSystem::RaycastTopMost(Vector2 screenPosition) {
  LayoutIfStale();
  const auto& elements = State().elements;
  // Last drawn is top-most, so the first hit from the back wins.
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (Hits(*it, screenPosition)) return &it->Rect->GetGameObject();
  }
  return nullptr;
}

void UiSystem::RaycastAll(Vector2 screenPosition, std::vector<GameObject*>& hits) {
  LayoutIfStale();
  hits.clear();
  const auto& elements = State().elements;
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (!Hits(*it, screenPosition)) continue;
    GameObject* o = &it->Rect->GetGameObject();
    // Visit adds an object's elements one after another before its children, so comparing with the
    // last hit is enough to drop duplicates.
    if (hits.empty() || hits.back() != o) hits.push_back(o);
  }
}

void UiSystem::Draw(Renderer& renderer) {
  LayoutIfStale();
  UiState& s = State();
  // Turns Y over: at a height of 1080, a screen Y of 100 becomes 980.
  const Affine2 flip{1, 0, 0, -1, 0, static_cast<float>(Screen::Height())};
  int activeClip = -1;
  renderer.SetClip(nullptr);
  for (const Element& e : s.elements) {
    if (e.Alpha <= 0) continue;
    // The clip is set only when it changes; activeClip has to match the renderer's state, hence
    // the reset before the loop.
    if (e.Clip != activeClip) {
      activeClip = e.Clip;
      if (activeClip < 0) {
        renderer.SetClip(nullptr);
      } else {
        PixelRect clip = ToRaster(s.clips[activeClip]);
        renderer.SetClip(&clip);
      }
    }
    Affine2 toRaster = flip * e.Rect->LocalToScreen();
    if (e.AsGraphic) {
      // The length of one local unit up, in raster pixels; a rotation does not change it.
      float ppu = toRaster.ApplyVector({0, 1}).Length();
      UiDrawContext context{renderer, toRaster, e.Alpha, ppu, s.vertices, s.indices};
      e.AsGraphic->Draw(context, e.Rect->LocalRect());
    } else if (e.AsParticles && e.AsParticles->AliveCount() > 0) {
      // The scratch buffers are shared by all elements, so geometry left by an earlier one must go
      // first.
      s.vertices.clear();
      s.indices.clear();
      e.AsParticles->AppendGeometry(toRaster, e.Alpha, s.vertices, s.indices);
      SpritePtr sprite = e.AsParticles->Sprite ? e.AsParticles->Sprite : Sprite::SoftCircle();
      if (!s.indices.empty()) renderer.DrawTriangles(sprite.get(), s.vertices, s.indices);
    }
  }
  renderer.SetClip(nullptr);
}

// Does no layout itself, so objects changed since the last one appear as they were listed then.
// Particles are left out.
void UiSystem::DrawOrder(std::vector<DrawnGraphic>& out) {
  out.clear();
  for (const Element& e : State().elements) {
    if (e.AsGraphic && e.Alpha > 0) out.push_back({e.AsGraphic, e.Rect, e.Alpha});
  }
}

// Looks at the groups as they are now, so a pointer event sees a change made since the last
// layout. A Selectable's own flag is not considered here.
bool UiSystem::IsInteractable(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->Parent()) {
    for (const auto& c : o->Components()) {
      auto* group = dynamic_cast<const CanvasGroup*>(c.get());
      if (group && group->Enabled() && !group->IsPendingDestroy() && !group->Interactable) return false;
    }
  }
  return true;
}

}  // namespace torvane
