#pragma once

namespace torvane {

class PersistentUIManager;

// Builds the interface hub: its canvas (above everything else), the coin and gem counters
// with their pop-ups, the earnings label, the warning toasts, the confirmation dialog and the
// back key. The layout fits a portrait phone and a wide desktop window alike. Call it once
// before the first frame, with or after the player, so that the player's counters are the
// hub's from its start. Returns the hub in charge (an earlier one, if there is one); valid
// until it is destroyed.
PersistentUIManager* CreateInterfaceHub();

}  // namespace torvane
