/*
 * Keeps one gear on a board tile, mirrors it in the save under the tile's object name, and holds
 * the rule for which gears may join. Awake prepares the neighbours and the earn-text pool; Start
 * then restores a saved gear. CreateGear reserves the tile before the flight, and OnGearPlaced
 * completes the placement with the record, the earn texts and the effects.
 */
#include "board/tile.h"

#include "board/board_links.h"
#include "board/draggable.h"
#include "board/gear_earn_text.h"
#include "board/gear_handler.h"
#include "board/main_gear_rotation_handler.h"
#include "board/playground.h"
#include "board/playground_playable_moves_handler.h"
#include "core/save_system.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace torvane {

// Gears of this power are the last of their line: they never merge.
constexpr int UnmergeablePower = 60;

// Equal powers may join, except at the top: 5 on 5 is allowed, 5 on 6 is not, and 60 on 60 is not.
// With nothing standing, a gear of power 60 is accepted as well.
bool CanJoin(const GearHandler* standing, const GearHandler& gear) {
  if (!standing) return true;
  return standing->GetGearPower() == gear.GetGearPower() && gear.GetGearPower() != UnmergeablePower;
}

void Tile::Awake() {
  // Copies the tiles into a list of the interface type, because GetNeighbours returns a reference
  // to such a list.
  for (const Ref<Tile>& tile : ConnectedNeighbouringTiles) neighbours.push_back(Ref<IPlayableLocation>(tile));
  gearEarnText = GetGameObject().GetComponent<GearEarnTextHandler>();
}

void Tile::Start() {
  const GearProperty saved = SaveSystem::LoadGear(GetGameObject().Name);
  if (saved.GearPower != 0) CreateGear(saved.GearPower, false);
}

void Tile::CreateGear(int gearPower, bool flyIn) {
  if (isOccupied && residingGear) {
    Log::Warning(GetGameObject().Name + " already holds a gear; no gear of power " + std::to_string(gearPower) +
                 " is made there");
    return;
  }
  Playground* playground = Playground::Instance();
  if (!playground) {
    Log::Error("No board root; " + GetGameObject().Name + " cannot make a gear");
    return;
  }
  // Only the starting point is raised; the move below still ends on the tile.
  const Vector3 position = GetPosition() + Vector3(0, flyIn ? 10.0f : 0.0f, 0);
  GearHandler* gear = playground->InstantiateGear(position);
  if (!gear) return;
  residingGear = gear;
  // The gear is passed as loaded with the scene whether or not it flies in.
  gear->SetGearProperty(gearPower, true, false);
  isOccupied = true;
  gear->MoveGear(*this, PlaygroundPlayableMovesHandler::FindCorrectRotation(this));
}

// Links one way: tile does not gain this one as a neighbour. Before Awake the link would end up in
// neighbours twice, since Awake copies the whole scene list.
void Tile::LinkNeighbour(Tile& tile) {
  for (const Ref<Tile>& known : ConnectedNeighbouringTiles) {
    if (known.Get() == &tile) return;
  }
  ConnectedNeighbouringTiles.push_back(&tile);
  neighbours.push_back(Ref<IPlayableLocation>(&tile));
}

void Tile::OnGearPlaced(GearHandler& gear) {
  if (ParticleBurst* particles = GearRotationParticle.Get()) particles->Play();
  // Clears the previous gear's record before the new one is written under the same name; in the
  // reverse order the new record would be deleted. This also runs for a gear from CreateGear,
  // which has already reserved the tile.
  if (isOccupied) OnGearRemoved();
  // The gear shows its earnings through the pool of the tile it stands on, so each landing
  // replaces the reference.
  gear.GearEarnText = gearEarnText;
  SaveSystem::SaveGear(gear.GetGearProperty(), GetGameObject().Name);
  residingGear = &gear;
  if (Draggable* drag = gear.draggable.Get()) drag->SetCurrentLocation(this);
  isOccupied = true;
  BoardLinks::PlayGearPlacedOnPlayableSound();
}

void Tile::OnGearRemoved() {
  SaveSystem::DeleteGear(GetGameObject().Name);
  residingGear.Reset();
  isOccupied = false;
}

GearHandler* Tile::GetGear() const { return residingGear.Get(); }

// Looks only at the gear standing here, not at IsTileBlocked; the moves handler leaves blocked
// tiles out of its searches.
bool Tile::CanAddGear(const GearHandler& gear) const {
  if (!isOccupied) return true;
  return CanJoin(residingGear.Get(), gear);
}

Vector3 Tile::GetPosition() const { return GetGameObject().GetTransform().Position(); }

IGear* Tile::GetConnectedMainGear() const { return connectedMainGear.Get(); }

GearEarnTextHandler* Tile::GetGearEarnText() const { return gearEarnText.Get(); }

void Tile::ConfirmMove(GearHandler&, IPlayableLocation*, MoveConfirmed onMoveConfirmed) {
  if (onMoveConfirmed) onMoveConfirmed(this);
}

}  // namespace torvane
