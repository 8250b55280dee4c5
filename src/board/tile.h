#pragma once

#include <vector>

#include "board/playable_location.h"
#include "engine/object.h"
#include "engine/particles.h"

namespace torvane {

class MainGearRotationHandler;

// A tile of the board. It keeps its gear in the save under its object name.
class Tile : public IPlayableLocation {
 public:
  // Scene: the landing particles, the adjacent tiles, the main gear the tile touches, the order.
  Ref<ParticleBurst> GearRotationParticle;
  std::vector<Ref<Tile>> ConnectedNeighbouringTiles;
  Ref<MainGearRotationHandler> connectedMainGear;
  int TileOrder = 0;
  bool IsTileBlocked = false;           // set and cleared by blockers
  bool adSceneBlockTileEffect = false;  // set by the demonstration scene; not read here

  // Makes a gear of that power here (10 units up when flyIn) and flies it on. Refused, with a
  // warning, while the tile holds a gear: that gear would stand here unknown to the tile and
  // to the save.
  void CreateGear(int gearPower, bool flyIn);
  // Makes tile an adjacent tile and a neighbour of this one, once (after Awake).
  void LinkNeighbour(Tile& tile);

  PlayableType Type() const override { return PlayableType::Tile; }
  void OnGearPlaced(GearHandler& gear) override;
  void OnGearRemoved() override;
  GearHandler* GetGear() const override;
  bool CanAddGear(const GearHandler& gear) const override;
  Vector3 GetPosition() const override;
  int GetTileOrder() const override { return TileOrder; }
  const std::vector<Ref<IPlayableLocation>>& GetNeighbours() const override { return neighbours; }
  IGear* GetConnectedMainGear() const override;
  bool IsOccupied() const override { return isOccupied; }
  bool IsTrashCan() const override { return false; }
  GearEarnTextHandler* GetGearEarnText() const override;
  bool IsTileBlockedByBlocker() const override { return IsTileBlocked; }
  void PlayableLocationInFocus() override {}
  void PlayableLocationOutOfFocus() override {}
  void ConfirmMove(GearHandler& gear, IPlayableLocation* originLocation, MoveConfirmed onMoveConfirmed) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  Ref<GearEarnTextHandler> gearEarnText;
  std::vector<Ref<IPlayableLocation>> neighbours;
  bool isOccupied = false;
  Ref<GearHandler> residingGear;
};

// Whether gear may join the one standing at a location (none: always).
bool CanJoin(const GearHandler* standing, const GearHandler& gear);

}  // namespace torvane
