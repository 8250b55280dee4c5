#pragma once

#include <string>

#include "engine/color.h"
#include "engine/tween.h"
#include "engine/ui_image.h"
#include "engine/ui_text.h"
#include "engine/vector3.h"
#include "ui/menu_panel.h"

namespace torvane {

// The coin and gem change pop-ups: a small panel that slides in with an amount, tinted as a
// gain or a loss, holds, and slides out again. It never takes touches and never counts as
// open, so it closes silently.
class PeakNHideSubMenuPanel : public MenuPanel {
 public:
  Ref<Text> peakNHideText;
  Ref<Image> peakNHidePanelImage;
  float peakDuration = 3;
  // Local places of the display group's node while shown and while hidden.
  Vector3 submenuPosWhenMenuEnabled{0, -10, 0};
  Vector3 submenuPosWhenMenuDisabled{0, 0, 0};
  Color positiveColor = Color(0.2f, 0.65f, 0.3f, 1);
  Color negativeColor = Color(0.8f, 0.25f, 0.2f, 1);

  using MenuPanel::MenuOpen;
  // Shows the text from the hidden place; a pop-up already showing starts over with it.
  void MenuOpen(const std::string& _peakNHideText, bool positive);

  // Of the running pop-up; valid as a handle after it ends.
  const Sequence& RunningSequence() const { return sequence; }

 protected:
  void Start() override;

 private:
  Transform* SubmenuTransform() const;

  Ref<GameObject> submenuNode;
  Sequence sequence;
};

}  // namespace torvane
