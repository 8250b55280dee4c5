#pragma once

#include <array>

#include "board/gear_handler.h"
#include "engine/color.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui_image.h"
#include "engine/ui_text.h"
#include "ui/menu_panel.h"

namespace torvane {

// Lets the player choose how high the automatic merge merges board gears: three options, the
// chosen one highlighted.
class GigaMergeMasterMenuPanel : public MenuPanel {
 public:
  // Scene.
  Color selectedColor = Color(0.95f, 0.75f, 0.25f, 1);
  Color unselectedColor = Color(0.3f, 0.32f, 0.4f, 1);
  // The option buttons' images, options 1 to 3.
  std::array<Ref<Image>, 3> optionImages;

  // Saves the option, then moves the highlight at the end of the frame.
  void OnClickGigaMergeMasterConfiguration(int selectedConfiguration);
  void UpdateConfiguration();

 protected:
  void Start() override;

 private:
  Routine Highlight();
};

// Asks whether to delete the gear dropped on the trash can, showing it and its power.
class DeleteGearMenuPanel : public MenuPanel {
 public:
  // Scene.
  Ref<Text> _gearToBeDeletedText;
  Ref<GearHandler> _gearToBeDeleted;

  void MenuOpen(const GearHandler& gearToBeDeleted);
  // Opens nothing: the dialog needs its gear.
  void MenuOpen() override;

 protected:
  void Start() override;
};

}  // namespace torvane
