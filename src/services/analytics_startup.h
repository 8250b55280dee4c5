#pragma once

#include "engine/game_object.h"

namespace torvane {

// Creates the object, kept across board loads, that holds the analytics manager and then
// the ad manager, and so starts the platform chain: configuration defaults, the analytics
// check, the remote configuration fetch, and on its ready event the ads. Call it once at
// start-up, after the save system and the configuration component exist and before the
// first frame (the ads switch on only when they see the configuration become ready).
// Valid until the end of the frame in which the object is destroyed.
GameObject* CreatePlatformServices();

}  // namespace torvane
