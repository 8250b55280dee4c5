#pragma once

#include <functional>

#include "core/big_integer.h"
#include "economy/gear_links.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/singleton.h"
#include "engine/vector3.h"

namespace torvane {

class GearHandler;
class IPlayableLocation;

// The board root: where board gears are made, from what, and the board's gear events.
class Playground : public Singleton<Playground> {
 public:
  using GearCreatedEvent = Event<int, BigInteger, bool>;  // power, earnings per turn without boost, loadScene
  using GearDestroyedEvent = Event<int, BigInteger, bool>;
  using GearBoughtEvent = Event<int>;
  using GearBoughtWithRealMoneyEvent = Event<>;
  using GearMovedToPlayableEvent = Event<int, IPlayableLocation*>;  // the location is valid for the call

  static inline GearCreatedEvent& OnGearCreated = GearEvents::OnGearCreated;
  static inline GearDestroyedEvent& OnGearDestroyed = GearEvents::OnGearDestroyed;
  static inline GearBoughtEvent OnGearBought;
  static inline GearBoughtWithRealMoneyEvent OnGearBoughtWithRealMoney;
  static inline GearMovedToPlayableEvent OnGearMovedToPlayable;

  // Makes a board gear (not yet given a power) under parent at a world position. The pointer
  // is valid until the end of the frame in which the gear is destroyed.
  using GearFactory = std::function<GearHandler*(GameObject& parent, Vector3 position)>;

  // Scene: every board gear is made under GearParent, by GearPrefab.
  Ref<GameObject> GearParent;
  GearFactory GearPrefab;

  // A new board gear at that world position, or nullptr (logged) when the board has no
  // template. Valid until the end of the frame in which it is destroyed.
  GearHandler* InstantiateGear(Vector3 position);

  static void GearCreated(int gearPower, const BigInteger& gearEarningsPerRotation, bool loadScene);
  static void GearDestroyed(int gearPower, const BigInteger& gearEarningsPerRotation, bool loadScene);
  static void GearBought(int gearPower);
  static void GearBoughtWithRealMoney();
  static void GearMovedToPlayable(int gearPower, IPlayableLocation* playable);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace torvane
