#pragma once

#include "engine/component.h"
#include "engine/vector3.h"

namespace torvane {

enum class CanvasScaleMode {
  // The whole reference area always fits: a wide window shows extra space at the sides,
  // a tall one above and below.
  Expand,
  // Scales by a blend of the width and height ratios (0: width only, 1: height only).
  MatchWidthOrHeight,
  // One canvas unit is one screen pixel.
  ConstantPixelSize,
};

// The root of a UI tree, drawn over the board in screen space. Canvases draw in the order
// of SortOrder (higher on top; equal ones in the order they were enabled) and the higher
// takes the pointer first. Its rectangle covers the screen; adding a Canvas adds the
// object's RectTransform if it has none. A Canvas under another Canvas is an ordinary
// element of the outer one.
class Canvas : public Component {
 public:
  int SortOrder = 0;
  CanvasScaleMode ScaleMode = CanvasScaleMode::Expand;
  // The screen the interface was designed for (a 9:16 phone by default).
  Vector2 ReferenceResolution{1080, 1920};
  float MatchWidthOrHeight = 0.5f;

  // Screen pixels per canvas unit for a screen of that size.
  float ScaleFactorFor(int screenWidth, int screenHeight) const;
  // Of the last layout.
  float ScaleFactor() const { return scaleFactor; }
  Vector2 Size() const { return size; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class UiSystem;
  float scaleFactor = 1;
  Vector2 size;
};

// Fades and gates a whole subtree: Alpha multiplies into everything under it;
// Interactable false makes the buttons, toggles and scroll views under it ignore the
// pointer; BlocksInput false lets the pointer pass through the subtree to what lies
// behind. Nested groups combine (multiplied, and-ed).
class CanvasGroup : public Component {
 public:
  float Alpha = 1;
  bool Interactable = true;
  bool BlocksInput = true;
};

// Clips the drawing and the pointer hits of its children to its own rectangle (the
// screen box around it). Scroll views put one on their viewport.
class RectMask : public Component {};

}  // namespace torvane
