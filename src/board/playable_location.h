#pragma once

#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/vector3.h"

namespace torvane {

class GearEarnTextHandler;
class GearHandler;
class IGear;

enum class PlayableType { Stall = 0, Tile = 1, TrashCan = 2 };

// What a gear can stand on: a tile, a market stall or the trash can. The moves and the gear
// piece treat all three alike through this interface.
class IPlayableLocation : public Component {
 public:
  // Receives the location the gear is to fly to; valid for the call.
  using MoveConfirmed = std::function<void(IPlayableLocation*)>;

  virtual PlayableType Type() const = 0;
  // A gear has arrived (its fly has ended here).
  virtual void OnGearPlaced(GearHandler& gear) = 0;
  // The gear standing here has left.
  virtual void OnGearRemoved() = 0;
  // The gear standing here, or nullptr; valid until the end of the frame it is destroyed in.
  virtual GearHandler* GetGear() const = 0;
  virtual bool CanAddGear(const GearHandler& gear) const = 0;
  // Where a gear stands, in the world.
  virtual Vector3 GetPosition() const = 0;
  // Fixes the resting angle of a gear here.
  virtual int GetTileOrder() const = 0;
  // The locations whose gears mesh with a gear here; valid while the board lives.
  virtual const std::vector<Ref<IPlayableLocation>>& GetNeighbours() const = 0;
  // The main gear a gear here meshes with, or nullptr.
  virtual IGear* GetConnectedMainGear() const = 0;
  virtual bool IsOccupied() const = 0;
  virtual bool IsTrashCan() const = 0;
  // The earn-text pool of a tile; other locations have none.
  virtual GearEarnTextHandler* GetGearEarnText() const = 0;
  virtual bool IsTileBlockedByBlocker() const = 0;
  // A dragged gear hovers here, and no longer does.
  virtual void PlayableLocationInFocus() = 0;
  virtual void PlayableLocationOutOfFocus() = 0;
  // How large a gear standing here is drawn, as a scale of its own size.
  virtual float GearScale() const { return 1; }
  // Asks whether a drop may go ahead; onMoveConfirmed receives the location to fly to.
  virtual void ConfirmMove(GearHandler& gear, IPlayableLocation* originLocation, MoveConfirmed onMoveConfirmed) = 0;
};

}  // namespace torvane
