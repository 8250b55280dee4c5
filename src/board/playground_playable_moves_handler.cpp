/*
 * Indexes the board's playable locations by position and answers where a gear may go. A move takes
 * its target from GetClosestPlayable, asks IsValidMove and then has PerformMove send the gear off;
 * the Find methods scan the same index for tiles. The index holds references, so the lookups skip
 * locations that have since been destroyed.
 */
#include "board/playground_playable_moves_handler.h"

#include <limits>

#include "board/gear_handler.h"
#include "board/playable_location.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace torvane {

void PlaygroundPlayableMovesHandler::Awake() { ClaimInstance(); }

void PlaygroundPlayableMovesHandler::Start() {
  // A BuildIndex call made before Start sets indexed, and the board is then not scanned twice.
  if (IsInstance() && !indexed) BuildIndex();
}

void PlaygroundPlayableMovesHandler::OnDestroy() { ReleaseInstance(); }

void PlaygroundPlayableMovesHandler::BuildIndex() {
  indexed = true;
  for (IPlayableLocation* location : Engine::FindObjectsOfType<IPlayableLocation>()) {
    if (location->GetGameObject().Tag != PlayableTag) continue;
    // The key is the object's own position at this moment, not GetPosition(), which for a stall
    // may be its spawn point. A location that moves later is still found at its old position.
    const Vector3 key = location->GetGameObject().GetTransform().Position();
    // Lookups by position return the first match, so a second location at the same key could not
    // be reached that way.
    if (GetPlayableLocation(key)) {
      Log::Error("Two playable locations stand at one position; " + location->GetGameObject().Name + " is left out");
      continue;
    }
    playableLocationsDict.push_back({key, Ref<IPlayableLocation>(location)});
  }
}

IPlayableLocation* PlaygroundPlayableMovesHandler::GetClosestPlayable(Vector3 position, float maxDistance) const {
  IPlayableLocation* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const auto& [key, ref] : playableLocationsDict) {
    IPlayableLocation* location = ref.Get();
    if (!location) continue;
    const float d = Vector3::Distance(position, key);
    // Both limits on distance are strict: a location at exactly maxDistance is out, and an equal
    // distance does not replace the earlier find. With maxDistance 3, a trash can 1.2 away loses
    // to a tile 2 away, because the can counts only up to 1; at 0.9 the can would win.
    if (d < bestDistance && d < maxDistance && !location->IsTileBlockedByBlocker() &&
        (!location->IsTrashCan() || d <= 1)) {
      best = location;
      bestDistance = d;
    }
  }
  return best;
}

// The gear is read from the origin, so an empty or null origin makes the move invalid. Distance
// and blockers are not looked at here; GetClosestPlayable filters by those.
bool PlaygroundPlayableMovesHandler::IsValidMove(const IPlayableLocation* from, const IPlayableLocation* to) const {
  const GearHandler* gear = from ? from->GetGear() : nullptr;
  if (!to || !gear) return false;
  return to->CanAddGear(*gear);
}

// Does not ask whether the move is valid, so call IsValidMove first. Without a gear at the origin
// nothing happens.
void PlaygroundPlayableMovesHandler::PerformMove(IPlayableLocation* from, IPlayableLocation* to, Vector3 finalRotation) {
  if (!from || !to) return;
  if (GearHandler* gear = from->GetGear()) gear->MoveGear(*to, finalRotation);
}

Vector3 PlaygroundPlayableMovesHandler::FindCorrectRotation(const IPlayableLocation* location) {
  return RestingRotation(location);
}

IPlayableLocation* PlaygroundPlayableMovesHandler::GetPlayableLocation(Vector3 position) const {
  for (const auto& [key, ref] : playableLocationsDict) {
    if (key == position) return ref.Get();
  }
  return nullptr;
}

std::vector<IPlayableLocation*> PlaygroundPlayableMovesHandler::FindEmptyTiles() const {
  std::vector<IPlayableLocation*> tiles;
  for (const auto& [key, ref] : playableLocationsDict) {
    IPlayableLocation* location = ref.Get();
    if (location && location->Type() == PlayableType::Tile && !location->IsOccupied() &&
        !location->IsTileBlockedByBlocker()) {
      tiles.push_back(location);
    }
  }
  return tiles;
}

std::vector<IPlayableLocation*> PlaygroundPlayableMovesHandler::FindTilesWithGearOnThem(int targetGearPower) const {
  std::vector<IPlayableLocation*> tiles;
  for (const auto& [key, ref] : playableLocationsDict) {
    IPlayableLocation* location = ref.Get();
    if (!location || location->Type() != PlayableType::Tile || !location->IsOccupied() ||
        location->IsTileBlockedByBlocker()) {
      continue;
    }
    // The power must match exactly: a search for 7 passes over tiles holding 6 or 8.
    const GearHandler* gear = location->GetGear();
    if (gear && gear->GetGearPower() == targetGearPower) tiles.push_back(location);
  }
  return tiles;
}

}  // namespace torvane
