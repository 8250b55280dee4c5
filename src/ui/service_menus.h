#pragma once

namespace torvane {

class PersistentUIManager;

// Builds the menus of the platform services into the hub: the rate-our-game dialog, the
// update-available dialog, the settings panel with its button on the hub, and the game's
// backgrounds (drawn by code on the persistent background, with the settings handler), and
// links the services to the hub's dialogs. Call it once, after CreateInterfaceHub.
void CreateServiceMenus(PersistentUIManager& hub);

}  // namespace torvane
