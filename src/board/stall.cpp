/*
 * Keeps one gear in a market stall and mirrors it in the save under the stall's object name. Start
 * restores a saved gear through CreateGear, which also makes new ones; the stall is reserved at
 * once, and OnGearPlaced writes the record when the gear arrives. The occupied flag and the gear
 * reference are set and cleared together.
 */
#include "board/stall.h"

#include "board/draggable.h"
#include "board/gear_handler.h"
#include "board/playground.h"
#include "board/playground_playable_moves_handler.h"
#include "board/tile.h"
#include "core/save_system.h"
#include "engine/log.h"
#include "engine/tweens.h"

namespace torvane {

void Stall::Start() {
  const GearProperty saved = SaveSystem::LoadGear(GetGameObject().Name);
  // Power 0 means that nothing is saved for this stall.
  if (saved.GearPower != 0) CreateGear(saved.GearPower, true);
}

GearHandler* Stall::CreateGear(int gearPower, bool loadScene) {
  // An occupied flag with an empty gear reference does not refuse: there is no gear left to lose.
  if (isOccupied && residingGear) {
    Log::Warning(GetGameObject().Name + " already holds a gear; no gear of power " + std::to_string(gearPower) +
                 " is made there");
    return nullptr;
  }
  Playground* playground = Playground::Instance();
  if (!playground) {
    Log::Error("No board root; " + GetGameObject().Name + " cannot make a gear");
    return nullptr;
  }
  GearHandler* gear = playground->InstantiateGear(GetPosition());
  if (!gear) return nullptr;
  residingGear = gear;
  gear->SetGearProperty(gearPower, loadScene, false);
  // Set before the gear flies, so that the stall does not count as free during the arrival.
  isOccupied = true;
  gear->MoveGear(*this, PlaygroundPlayableMovesHandler::FindCorrectRotation(this));
  Transform& transform = gear->GetTransform();
  // The gear starts at zero size and grows to residingGearScale, over half a second by default.
  transform.LocalScale = Vector3::Zero();
  Tweens::Scale(transform, Vector3::One() * residingGearScale, timeToScaleDuration);
  return gear;
}

void Stall::OnGearPlaced(GearHandler& gear) {
  // Must come before the save and the assignment below: OnGearRemoved deletes the record under
  // this same name and clears the reference, so run later it would wipe the new gear's. A gear
  // made by CreateGear takes this path too, since its stall is already marked occupied.
  if (isOccupied) OnGearRemoved();
  SaveSystem::SaveGear(gear.GetGearProperty(), GetGameObject().Name);
  residingGear = &gear;
  if (Draggable* drag = gear.draggable.Get()) drag->SetCurrentLocation(this);
  isOccupied = true;
}

// Only forgets the gear and its record; the gear object itself is not destroyed, as it may be on
// its way elsewhere.
void Stall::OnGearRemoved() {
  SaveSystem::DeleteGear(GetGameObject().Name);
  residingGear.Reset();
  isOccupied = false;
}

GearHandler* Stall::GetGear() const { return residingGear.Get(); }

bool Stall::CanAddGear(const GearHandler& gear) const {
  if (!isOccupied) return true;
  return CanJoin(residingGear.Get(), gear);
}

Vector3 Stall::GetPosition() const {
  const GameObject* point = spawnPoint.Get();
  return (point ? *point : GetGameObject()).GetTransform().Position();
}

GearEarnTextHandler* Stall::GetGearEarnText() const {
  Log::Error("GetGearEarnText is not supported by stalls");
  return nullptr;
}

// A stall has nothing to ask the player, so it confirms itself within the call.
void Stall::ConfirmMove(GearHandler&, IPlayableLocation*, MoveConfirmed onMoveConfirmed) {
  if (onMoveConfirmed) onMoveConfirmed(this);
}

}  // namespace torvane
