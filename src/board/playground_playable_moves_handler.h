#pragma once

#include <utility>
#include <vector>

#include "engine/object.h"
#include "engine/singleton.h"
#include "engine/vector3.h"

namespace torvane {

class IPlayableLocation;

// Knows every playable location of the board by position and decides where a gear may go.
// The index is built before the board's first frame from the objects tagged "playable".
class PlaygroundPlayableMovesHandler : public Singleton<PlaygroundPlayableMovesHandler> {
 public:
  static constexpr const char* PlayableTag = "playable";

  // The nearest location within maxDistance that is not blocked (the trash can only within
  // 1 unit); on equal distances the first indexed wins. Pointers are valid until the end of
  // the frame in which the location is destroyed.
  IPlayableLocation* GetClosestPlayable(Vector3 position, float maxDistance) const;
  bool IsValidMove(const IPlayableLocation* from, const IPlayableLocation* to) const;
  void PerformMove(IPlayableLocation* from, IPlayableLocation* to, Vector3 finalRotation);
  static Vector3 FindCorrectRotation(const IPlayableLocation* location);
  IPlayableLocation* GetPlayableLocation(Vector3 position) const;
  // Tiles without a gear and not blocked, in index order.
  std::vector<IPlayableLocation*> FindEmptyTiles() const;
  // Tiles not blocked that hold a gear of exactly that power, in index order: a gear under a
  // blocker (an older save may keep one there) is out of play until the blocker opens.
  std::vector<IPlayableLocation*> FindTilesWithGearOnThem(int targetGearPower) const;

  // Adds the tagged locations now; Start does this once for the board.
  void BuildIndex();
  size_t LocationCount() const { return playableLocationsDict.size(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<std::pair<Vector3, Ref<IPlayableLocation>>> playableLocationsDict;  // in insertion order
  bool indexed = false;
};

}  // namespace torvane
