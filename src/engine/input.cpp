/*
 * Turns queued pointer and back-key events into handler calls on game objects. The Push functions
 * only append to a queue; Dispatch, run by a frame hook before the updates, swaps that queue out
 * and passes pointer events to HandleDown, HandleMove or HandleUp. A press picks its handlers by
 * walking up from the object Raycast finds, and the pointer's state holds them until the release,
 * so drags go to the object chosen at the press, whatever lies under the pointer by then.
 */
#include "engine/input.h"

#include <array>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/ui_system.h"

namespace torvane {
namespace {

enum class InputEventKind { Down, Move, Up, Back };

struct InputEvent {
  InputEventKind Kind;
  int PointerId;
  Vector2 Position;
};

// Kept for each pointer id between events. The handlers are weak Refs, so one destroyed in the
// middle of a press reads as empty and is passed over.
struct PointerState {
  bool Down = false;
  Vector2 Position;
  PointerEventData Data;
  Ref<Component> PressHandler;  // the pointer-down handler, or the click handler without one
  Ref<Component> ClickHandler;
  Ref<Component> DragHandler;
};

struct InputState {
  bool registered = false;
  std::vector<InputEvent> queue;
  std::vector<InputEvent> dispatching;  // reused: an idle frame does not allocate
  std::array<PointerState, Input::MaxPointers> pointers;
  bool pointerDown = false;
  bool pointerUp = false;
  bool backKeyDown = false;
};

InputState& State() {
  static InputState state;
  return state;
}

// A destroyed component exists until the end of the frame, so the pending flag is tested to keep
// events from it.
bool Takes(const Component* c) { return c && !c->IsPendingDestroy() && c->IsActiveAndEnabled(); }

// The nearest component with the handler, from the object up through its parents.
template <typename Handler>
Component* FindHandler(GameObject* start) {
  for (GameObject* o = start; o; o = o->Parent()) {
    for (const auto& c : o->Components()) {
      if (Takes(c.get()) && dynamic_cast<Handler*>(c.get())) return c.get();
    }
  }
  return nullptr;
}

// Calls the handler on every enabled component of the object that has it.
template <typename Handler, typename Call>
void SendTo(GameObject* object, Call call) {
  if (!object) return;
  // A handler may add components; walk by index over the ones there now.
  size_t count = object->Components().size();
  // The live size is tested as well, since a handler may also leave the object with fewer
  // components than were counted.
  for (size_t i = 0; i < count && i < object->Components().size(); ++i) {
    Component* c = object->Components()[i].get();
    if (!Takes(c)) continue;
    if (auto* h = dynamic_cast<Handler*>(c)) call(*h);
  }
}

GameObject* ObjectOf(const Ref<Component>& c) { return c ? &c->GetGameObject() : nullptr; }

// The range check here is what lets Dispatch index the pointer array unchecked. Back passes
// without it because its id is not used.
void Push(InputEventKind kind, int pointerId, Vector2 position) {
  if (kind != InputEventKind::Back && (pointerId < 0 || pointerId >= Input::MaxPointers)) return;
  State().queue.push_back({kind, pointerId, position});
}

void HandleDown(PointerState& p, int id, Vector2 pos) {
  if (p.Down) return;  // a second press without a release: keep the first
  UiSystem::UpdateFrameLayout();
  GameObject* hit = Input::Raycast(pos);
  p.Down = true;
  p.Position = pos;
  // Fresh data, so that nothing of the previous press (its drag object, its delta) carries over.
  p.Data = PointerEventData{};
  p.Data.PointerId = id;
  p.Data.Position = pos;
  p.Data.PressPosition = pos;
  p.Data.CurrentHit = hit;
  p.Data.EligibleForClick = true;
  // The searches are independent: a press on an icon may find its click handler on the button
  // around it and its drag handler on a list further up.
  Component* down = FindHandler<IPointerDownHandler>(hit);
  Component* click = FindHandler<IPointerClickHandler>(hit);
  // With no pointer-down handler, the click handler's object stands in, so it still gets
  // OnPointerUp and is reported as PointerPress.
  p.PressHandler = down ? down : click;
  p.ClickHandler = click;
  p.DragHandler = FindHandler<IDragHandler>(hit);
  p.Data.PointerPress = ObjectOf(p.PressHandler);
  if (id == 0) State().pointerDown = true;
  SendTo<IPointerDownHandler>(ObjectOf(p.PressHandler), [&](IPointerDownHandler& h) { h.OnPointerDown(p.Data); });
}

void HandleMove(PointerState& p, Vector2 pos) {
  Vector2 delta = pos - p.Position;
  // Followed even while the pointer is up, so PointerPosition stays current for a hovering mouse.
  p.Position = pos;
  if (!p.Down) return;
  p.Data.Position = pos;
  p.Data.Delta = delta;
  if (!p.Data.Dragging && p.DragHandler) {
    Vector2 moved = pos - p.Data.PressPosition;
    float threshold = Input::DragThresholdPixels;
    // Compares squares, which needs no root: with a threshold of 10, a move of (6, 8) gives 36 +
    // 64 = 100 and begins the drag. Without a drag handler this is never reached, and the press
    // stays a click however far it strays.
    if (moved.X * moved.X + moved.Y * moved.Y >= threshold * threshold) {
      p.Data.Dragging = true;
      p.Data.EligibleForClick = false;
      p.Data.PointerDrag = ObjectOf(p.DragHandler);
      SendTo<IBeginDragHandler>(ObjectOf(p.DragHandler), [&](IBeginDragHandler& h) { h.OnBeginDrag(p.Data); });
    }
  }
  // The move that begins a drag also sends its first OnDrag. Delta then covers only that last
  // step, not the whole way from the press.
  if (p.Data.Dragging) {
    SendTo<IDragHandler>(ObjectOf(p.DragHandler), [&](IDragHandler& h) { h.OnDrag(p.Data); });
  }
}

void HandleUp(PointerState& p, int id, Vector2 pos) {
  if (!p.Down) return;
  p.Data.Delta = pos - p.Position;
  p.Data.Position = pos;
  p.Position = pos;
  UiSystem::UpdateFrameLayout();
  GameObject* hit = Input::Raycast(pos);
  p.Data.CurrentHit = hit;
  SendTo<IPointerUpHandler>(ObjectOf(p.PressHandler), [&](IPointerUpHandler& h) { h.OnPointerUp(p.Data); });
  // The release must find the same click handler as the press, though not the same object:
  // pressing a button's icon and releasing on its label still clicks. Unlike the other events, the
  // click goes to this one component, not to each one on its object.
  if (p.Data.EligibleForClick && p.ClickHandler && FindHandler<IPointerClickHandler>(hit) == p.ClickHandler.Get()) {
    Component* click = p.ClickHandler.Get();
    if (auto* h = dynamic_cast<IPointerClickHandler*>(click); h && Takes(click)) h->OnPointerClick(p.Data);
  }
  // Dragging is cleared only after this, so the handlers of the release can still tell that a drag
  // is ending.
  if (p.Data.Dragging) {
    SendTo<IEndDragHandler>(ObjectOf(p.DragHandler), [&](IEndDragHandler& h) { h.OnEndDrag(p.Data); });
  }
  p.Down = false;
  p.Data.Dragging = false;
  p.PressHandler.Reset();
  p.ClickHandler.Reset();
  p.DragHandler.Reset();
  if (id == 0) State().pointerUp = true;
}

}  // namespace

void Input::EnsureRegistered() {
  InputState& s = State();
  if (s.registered) return;
  s.registered = true;
  Engine::AddFrameHook(FramePhase::BeforeUpdate, [] { Dispatch(); });
  // Clearing the registered flag makes the next push add the hooks again; the rest drops events
  // and presses left unfinished.
  Engine::AddShutdownHook([] {
    InputState& st = State();
    st.registered = false;
    st.queue.clear();
    st.pointers = {};
    st.pointerDown = st.pointerUp = st.backKeyDown = false;
  });
}

void Input::PushPointerDown(int pointerId, Vector2 screenPosition) {
  EnsureRegistered();
  Push(InputEventKind::Down, pointerId, screenPosition);
}

void Input::PushPointerMove(int pointerId, Vector2 screenPosition) {
  EnsureRegistered();
  Push(InputEventKind::Move, pointerId, screenPosition);
}

void Input::PushPointerUp(int pointerId, Vector2 screenPosition) {
  EnsureRegistered();
  Push(InputEventKind::Up, pointerId, screenPosition);
}

void Input::PushBackKey() {
  EnsureRegistered();
  Push(InputEventKind::Back, 0, {});
}

void Input::Dispatch() {
  InputState& s = State();
  // Reset even when nothing is queued, so each flag lasts one frame. A quick tap can set both
  // pointer flags in the same frame.
  s.pointerDown = s.pointerUp = s.backKeyDown = false;
  // Events queued by the handlers themselves wait for the next frame.
  s.dispatching.swap(s.queue);
  for (const InputEvent& e : s.dispatching) {
    if (e.Kind == InputEventKind::Back) {
      s.backKeyDown = true;
      continue;
    }
    PointerState& p = s.pointers[e.PointerId];
    switch (e.Kind) {
      case InputEventKind::Down:
        HandleDown(p, e.PointerId, e.Position);
        break;
      case InputEventKind::Move:
        HandleMove(p, e.Position);
        break;
      case InputEventKind::Up:
        HandleUp(p, e.PointerId, e.Position);
        break;
      case InputEventKind::Back:
        break;
    }
  }
  // Must be empty before the next swap, or old events would run again. Clearing keeps the memory,
  // which the swap then hands to the queue.
  s.dispatching.clear();
}

int Input::TouchCount() {
  int count = 0;
  for (const PointerState& p : State().pointers) count += p.Down ? 1 : 0;
  return count;
}

bool Input::IsPointerPressed(int pointerId) {
  return pointerId >= 0 && pointerId < MaxPointers && State().pointers[pointerId].Down;
}

Vector2 Input::PointerPosition(int pointerId) {
  if (pointerId < 0 || pointerId >= MaxPointers) return {};
  return State().pointers[pointerId].Position;
}

bool Input::GetPointerDown() { return State().pointerDown; }
bool Input::GetPointerUp() { return State().pointerUp; }
bool Input::GetBackKeyDown() { return State().backKeyDown; }

GameObject* Input::Raycast(Vector2 screenPosition) {
  if (GameObject* ui = UiSystem::RaycastTopMost(screenPosition)) return ui;
  // Without a main camera there is no world point to test, so only UI can be hit.
  Camera* camera = Camera::Main();
  if (!camera) return nullptr;
  static std::vector<Collider*> found;  // reused: a press does not allocate
  Physics::OverlapPoint(camera->ScreenToWorldPoint({screenPosition.X, screenPosition.Y, 0}).XY(), found);
  return found.empty() ? nullptr : &found.front()->GetGameObject();
}

}  // namespace torvane
