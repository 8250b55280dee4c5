#pragma once

#include <vector>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/input_handlers.h"
#include "engine/object.h"
#include "engine/renderer_sprite.h"
#include "engine/tween.h"
#include "engine/ui_graphic.h"
#include "engine/ui_image.h"
#include "engine/ui_rect_transform.h"
#include "engine/ui_toggle.h"

namespace torvane {

// Hides an object when the pointer is released on this one.
class ClickToDisableObject : public Component, public IPointerUpHandler {
 public:
  Ref<GameObject> objectToDisable;
  void MouseUp();
  void OnPointerUp(PointerEventData&) override { MouseUp(); }
};

// Scrolls a sprite's picture to the left without end (the stripes of a progress bar).
// Set the renderer and the speed before it wakes.
class ProgressBarAnimation : public Component {
 public:
  Ref<SpriteRenderer> _spriteRenderer;
  // Picture widths per second.
  float _animationSpeed = 0.5f;

 protected:
  void Awake() override;

 private:
  Tween scrollTween;
};

// The sound switch: a toggle whose handle slides to the mirrored place and whose colours
// change when on; every change sets the game's sound. Put it on the toggle's object and set
// the handle before it wakes; the background is the handle's parent's image.
class SwitchToggle : public Component {
 public:
  Ref<RectTransform> uiHandleRectTransform;
  Color backgroundActiveColor = Color(0.25f, 0.7f, 0.35f, 1);
  Color handleActiveColor = Color::White();

  void OnSwitch(bool on);

 protected:
  void Awake() override;
  // Shows the saved switch.
  void Start() override;

 private:
  Ref<Image> backgroundImage;
  Ref<Image> handleImage;
  Color backgroundDefaultColor;
  Color handleDefaultColor;
  Ref<Toggle> toggle;
  Vector2 handlePosition;
  Subscription valueChanged;
};

// Keeps an element upright on the screen whatever its parents turn: text is never drawn turned,
// so the parts of a turned label group (a wheel slot's icon and prize) stay one above the other.
class KeepUpright : public Component {
 protected:
  void LateUpdate() override;
};

// Screen rectangles of interface elements.
class Extensions {
 public:
  // The element's box on the screen in pixels, with y counted from the top (x, y, width,
  // height) as of the last layout.
  static Rect GetScreenSpaceRect(const RectTransform& transform);
  // Rectangles that only touch do not overlap.
  static bool RectTransfOverlapsInScreenSpace(const RectTransform& a, const RectTransform& b);
};

// Hides an element (its image or text, and the listed objects) while it lies outside its
// viewport, by default the rectangle of its canvas. It writes only when the answer changes.
class OffScreenUI_Cull : public Component {
 public:
  Ref<RectTransform> _viewportRectangle;
  std::vector<Ref<GameObject>> _optionalGO_to_On_Off;

  void Cull();
  void ToggleElementsIfNeeded(bool requiredValue);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override { Cull(); }

 private:
  Ref<RectTransform> _ownRectTransform;
  Ref<Graphic> _localGraphicComponent;
};

}  // namespace torvane
