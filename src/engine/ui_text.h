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

  void Draw(const UiDrawContext& context, const Rect& localRect) override;
};

}  // namespace torvane
