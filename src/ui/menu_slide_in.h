#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"

namespace torvane {

// Slides a menu up from far below the screen when enabled, and back down on CloseMenu.
// Set menuCanvas before it wakes.
class MenuSlideIn : public Component {
 public:
  static constexpr float HiddenY = -5000;

  Ref<GameObject> menuCanvas;

  void OpenMenu();
  void CloseMenu();

 protected:
  void Awake() override;
  void OnEnable() override { OpenMenu(); }

 private:
  Ref<GameObject> menu;
};

}  // namespace torvane
