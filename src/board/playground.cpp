/*
 * Makes board gears from the scene's template and passes gear news on to event listeners. The
 * raising methods are static and read no board state, so they need no instance, whereas
 * InstantiateGear does.
 */
#include "board/playground.h"

#include "engine/log.h"

namespace torvane {

void Playground::Awake() { ClaimInstance(); }

void Playground::OnDestroy() { ReleaseInstance(); }

GearHandler* Playground::InstantiateGear(Vector3 position) {
  GameObject* parent = GearParent.Get();
  // Without a GearParent the gear goes under the board root itself.
  if (!parent) parent = &GetGameObject();
  // Calling an empty std::function throws, so a missing template is caught first.
  if (!GearPrefab) {
    Log::Error("The board has no gear template; no gear is made.");
    return nullptr;
  }
  return GearPrefab(*parent, position);
}

void Playground::GearCreated(int gearPower, const BigInteger& gearEarningsPerRotation, bool loadScene) {
  OnGearCreated.Raise(gearPower, gearEarningsPerRotation, loadScene);
}

void Playground::GearDestroyed(int gearPower, const BigInteger& gearEarningsPerRotation, bool loadScene) {
  OnGearDestroyed.Raise(gearPower, gearEarningsPerRotation, loadScene);
}

void Playground::GearBought(int gearPower) { OnGearBought.Raise(gearPower); }

void Playground::GearBoughtWithRealMoney() { OnGearBoughtWithRealMoney.Raise(); }

void Playground::GearMovedToPlayable(int gearPower, IPlayableLocation* playable) {
  OnGearMovedToPlayable.Raise(gearPower, playable);
}

}  // namespace torvane
