#pragma once

#include <vector>

#include "board/playable_location.h"
#include "engine/game_object.h"
#include "engine/object.h"

namespace torvane {

// A market stall where bought gears appear. It keeps its gear in the save under its object name.
class Stall : public IPlayableLocation {
 public:
  float timeToScaleDuration = 0.5f;
  // A gear waiting here is drawn at this scale, so that it fits the stall's box.
  float residingGearScale = 1;
  Ref<GameObject> spawnPoint;  // where the gear stands; the stall itself when unset

  // Makes a gear of that power in the stall, growing from nothing. Valid until the end of the
  // frame in which the gear is destroyed; nullptr when the board cannot make gears, or (with a
  // warning) while the stall holds a gear, which would be lost to the stall and the save.
  GearHandler* CreateGear(int gearPower, bool loadScene);

  PlayableType Type() const override { return PlayableType::Stall; }
  void OnGearPlaced(GearHandler& gear) override;
  void OnGearRemoved() override;
  GearHandler* GetGear() const override;
  bool CanAddGear(const GearHandler& gear) const override;
  Vector3 GetPosition() const override;
  int GetTileOrder() const override { return 0; }
  float GearScale() const override { return residingGearScale; }
  const std::vector<Ref<IPlayableLocation>>& GetNeighbours() const override { return neighbours; }
  IGear* GetConnectedMainGear() const override { return nullptr; }
  bool IsOccupied() const override { return isOccupied; }
  bool IsTrashCan() const override { return false; }
  // Stalls have no earn texts (logged).
  GearEarnTextHandler* GetGearEarnText() const override;
  bool IsTileBlockedByBlocker() const override { return false; }
  void PlayableLocationInFocus() override {}
  void PlayableLocationOutOfFocus() override {}
  void ConfirmMove(GearHandler& gear, IPlayableLocation* originLocation, MoveConfirmed onMoveConfirmed) override;

 protected:
  void Start() override;

 private:
  bool isOccupied = false;
  Ref<GearHandler> residingGear;
  std::vector<Ref<IPlayableLocation>> neighbours;  // none: a gear in a stall never turns
};

}  // namespace torvane
