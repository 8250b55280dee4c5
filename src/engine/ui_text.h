#pragma once

#include <string>

#include "engine/renderer.h"
#include "engine/ui_graphic.h"

namespace torvane {

// A plain text in the element's rectangle. Player-supplied strings are safe here: no
// markup is interpreted, whatever the string holds.
class Text : public Graphic {
 public:
  Text() { RaycastTarget = false; }

  std::string Value;
  // Canvas units (the height of a line of text, roughly).
  float FontSize = 36;
  TextAlignment Alignment = TextAlignment::Center;
  // Break lines at the rectangle's width.
  bool Wrap = true;
  // One line that is drawn smaller, down to MinShrink of FontSize, until it fits the rectangle:
  // for labels whose longest value is not known when the menu is built (amounts, names).
  bool ShrinkToFit = false;
  static constexpr float MinShrink = 0.5f;

  // Makes the label one line that shrinks to fit.
  void SetOneLine() {
    ShrinkToFit = true;
    Wrap = false;
  }

  // The pixel size the value is drawn at in a box of boxPixels, measured by measurer: the
  // given size, or with ShrinkToFit the largest size down to the floor at which the line fits.
  float FittedSizePixels(Renderer& measurer, float sizePixels, Vector2 boxPixels);

  // The box a text is set in, in the pixels of toPixels: text is never rotated, so it is the
  // rectangle's own size, scaled, upright around the rectangle's centre (not the bounds of the
  // turned rectangle, which would change the line breaks as a wheel turns).
  static Rect UprightBox(const Affine2& toPixels, const Rect& localRect);

  void Draw(const UiDrawContext& context, const Rect& localRect) override;

 private:
  // The last answer of FittedSizePixels: labels change rarely, frames come often.
  std::string fittedValue;
  float fittedFor = 0;
  Vector2 fittedBox;
  float fitted = 0;
};

}  // namespace torvane
