#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "board/gear.h"
#include "core/big_integer.h"
#include "economy/gear_links.h"
#include "engine/event.h"
#include "engine/routine.h"
#include "engine/singleton.h"

namespace torvane {

// One registered gear of the network and its links, kept on both nodes.
class GearNode {
 public:
  GearNode(IGear* gear, bool isMainGear);
  GearNode(IGear* gear, Vector3 rotationDirection, bool isMainGear);

  bool IsMainGear;
  IGear* Gear;
  Vector3 RotationDirection;

  // Links in the order they were made; no node twice.
  const std::vector<GearNode*>& ConnectedGears() const { return connectedGears; }
  // Refuses (logged) to link two main gears.
  void AddGear(GearNode* node);
  void RemoveGear(GearNode* node);

 private:
  friend class GearSyncer;
  std::vector<GearNode*> connectedGears;
  uint64_t visitMark = 0;  // the walk or labelling that last reached it
  int group = -1;          // its connected group in that labelling
};

// The graph of which gears mesh with which on the current board, the turns it passes from a
// main gear to a connected group, and the board's earnings per second while nobody watches.
// One per board scene. Main thread.
class GearSyncer : public Singleton<GearSyncer>, public IGearNetworkEarnings {
 public:
  // Raised after every change of links (also after a refused one, except a self link), and
  // after an upgrade, a board change or a tier change that changed the rate.
  static inline Event<>& OnGearNetworkUpdated = GearEvents::OnGearNetworkUpdated;

  // Each gear registers once; a main gear's node takes its turning axis.
  void RegisterGear(IGear* gear, bool isMainGear);
  void ConnectGears(IGear* gear1, IGear* gear2);
  void DisconnectGear(IGear* gear);
  void DeleteGear(IGear* gear);
  // A tooth of mainGear hit collidedGear: the connected group turns (unless simulation) and
  // the sums of its earnings come back, with the boost and without.
  std::pair<BigInteger, BigInteger> RotationEvent(IGear* mainGear, IGear* collidedGear, bool simulation);
  void CalculateMoneyEarnedPerSecond();
  BigInteger GetMoneyEarnedPerSecond() const override { return moneyEarnedPerSecondBackground; }
  // Runs action after delay seconds of game time, while the network lives.
  void DelayedCall(float delay, std::function<void()> action);

  // The background earnings by one simulated walk per main-gear link, without storing them:
  // the reference the labelling of CalculateMoneyEarnedPerSecond must always agree with.
  BigInteger MoneyEarnedPerSecondByWalk();
  // A gear that goes without DeleteGear (its object destroyed) leaves quietly: no recompute,
  // no event, so a board being torn down never reports half a network.
  void Forget(IGear* gear);
  // Valid until the gear is deleted or forgotten.
  const GearNode* FindNode(const IGear* gear) const;
  size_t NodeCount() const { return gearNodes.size(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  GearNode* Node(const IGear* gear) const;
  void RecomputeAndAnnounce();
  BigInteger WalkEarnings(GearNode* mainNode, GearNode* start, bool simulation, BigInteger* withoutBoost);
  Routine DelayedCallRoutine(float delay, std::function<void()> action);

  std::unordered_map<const IGear*, std::unique_ptr<GearNode>> gearNodes;
  std::vector<GearNode*> mainGearNodes;  // in the order they registered
  BigInteger moneyEarnedPerSecondBackground;

  uint64_t visitEpoch = 0;
  std::vector<std::pair<GearNode*, Vector3>> walkStack;  // kept between walks: no allocation per turn
  std::vector<GearNode*> groupQueue;
  std::vector<BigInteger> groupSums;

  Subscription upgradePurchased;
  Subscription levelChanged;
  Subscription boardTierChanged;
};

}  // namespace torvane
