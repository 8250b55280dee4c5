#pragma once

namespace torvane {

// Has the board's looks of every power up to two past the player's highest drawn on a worker,
// now and whenever the highest power grows, so that neither the start nor a merge to a new
// power draws one in a frame. Call once the save system has built its caches.
void PrepareGearLooksAhead();

}  // namespace torvane
