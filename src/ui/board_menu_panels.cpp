/*
 * Fills two board dialogs. The merge dialog stores the clicked option and repaints its buttons
 * from the saved value, not from the click. The delete dialog shows the power of the gear it is
 * given, as text and on a showcase gear, before it appears.
 */
#include "ui/board_menu_panels.h"

#include <string>

#include "board/giga_merge_master.h"
#include "core/localization_keys.h"
#include "core/localized_text.h"
#include "core/save_system.h"
#include "engine/log.h"

namespace torvane {

void GigaMergeMasterMenuPanel::Start() {
  MenuPanel::Start();
  UpdateConfiguration();
}

void GigaMergeMasterMenuPanel::OnClickGigaMergeMasterConfiguration(int selectedConfiguration) {
  market::GigaMergeMaster::SetSelectedOption(selectedConfiguration);
  UpdateConfiguration();
}

void GigaMergeMasterMenuPanel::UpdateConfiguration() { StartRoutine(Highlight()); }

Routine GigaMergeMasterMenuPanel::Highlight() {
  co_await EndOfFrame();
  // Each call starts its own routine, but all read the saved option only now, so several clicks in
  // one frame end on the last one.
  const int option = SaveSystem::LoadGigaMergeMasterConfigurationSelected();
  // An option the table does not know leaves the highlight as it was.
  if (option < 1 || option > 3) co_return;
  for (int i = 0; i < 3; ++i) {
    if (Image* image = optionImages[static_cast<size_t>(i)].Get()) {
      // Options count from 1 and the array from 0: option 2 highlights optionImages[1].
      image->Tint = i + 1 == option ? selectedColor : unselectedColor;
    }
  }
}

void DeleteGearMenuPanel::Start() {
  MenuPanel::Start();
  if (GearHandler* showcase = _gearToBeDeleted.Get()) showcase->SetGearState(GearState::Showcase);
}

void DeleteGearMenuPanel::MenuOpen(const GearHandler& gearToBeDeleted) {
  // Only the power is taken over; the dialog keeps no reference to the gear and does not follow
  // later changes to it.
  const int power = gearToBeDeleted.GetGearPower();
  if (Text* text = _gearToBeDeletedText.Get()) {
    text->Value = LocalizedText::Get(LocalizationKeys::DeleteGearMenuGearSpec, std::to_string(power));
  }
  if (GearHandler* showcase = _gearToBeDeleted.Get()) showcase->SetGearProperty(power, false, true);
  _menuOpen = true;
  ShowMenuOnOpen(false);
}

void DeleteGearMenuPanel::MenuOpen() { Log::Error("Use MenuOpen(GearHandler gearToBeDeleted) instead."); }

}  // namespace torvane
