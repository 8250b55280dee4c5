/*
 * Keeps the meshed gears of a board as a graph: gearNodes owns the nodes, and links are raw
 * pointers held on both ends, so a node must be unlinked from its neighbours before it is erased.
 * Link changes recompute the stored background rate and raise OnGearNetworkUpdated. A tooth hit
 * takes another path: RotationEvent walks the group behind the touched gear, turns it and returns
 * its summed earnings. Both traversals mark nodes with a fresh visitEpoch value, so old marks need
 * no clearing.
 */
#include "board/gear_syncer.h"

#include <algorithm>

#include "board/board_links.h"
#include "core/big_integer_utils.h"
#include "economy/board_events.h"
#include "economy/upgrade_links.h"
#include "engine/log.h"

namespace torvane {

GearNode::GearNode(IGear* gear, bool isMainGear) : GearNode(gear, Vector3(0, 0, 1), isMainGear) {}

GearNode::GearNode(IGear* gear, Vector3 rotationDirection, bool isMainGear)
    : IsMainGear(isMainGear), Gear(gear), RotationDirection(rotationDirection) {}

void GearNode::AddGear(GearNode* node) {
  // The labelling in CalculateMoneyEarnedPerSecond relies on this: it takes the direct neighbours
  // of a main gear as group members without checking their kind.
  if (IsMainGear && node->IsMainGear) {
    Log::Error("Cannot connect two main gears!");
    return;
  }
  if (std::find(connectedGears.begin(), connectedGears.end(), node) == connectedGears.end()) {
    connectedGears.push_back(node);
  }
}

void GearNode::RemoveGear(GearNode* node) { std::erase(connectedGears, node); }

void GearSyncer::Awake() {
  // A second instance stops here, with no subscriptions and without replacing the registered
  // earnings source.
  if (!ClaimInstance()) return;
  GearNetworkEarnings::Set(this);
  upgradePurchased = UpgradeEvents::OnUpgradePurchased.Subscribe([this](const Upgrade&) { RecomputeAndAnnounce(); });
  levelChanged = BoardEvents::OnLevelChanged.Subscribe([this](int) { RecomputeAndAnnounce(); });
  // The gears take their new tier multiplier from the same event; let them have it first.
  boardTierChanged = BoardLinkEvents::OnBoardTierChanged.Subscribe(
      [this](int) { DelayedCall(0.1f, [this] { RecomputeAndAnnounce(); }); });
}

void GearSyncer::OnDestroy() {
  upgradePurchased.Reset();
  levelChanged.Reset();
  boardTierChanged.Reset();
  // An instance that never claimed the slot must not clear the network of the one that did.
  if (!IsInstance()) return;
  GearNetworkEarnings::Clear(this);
  mainGearNodes.clear();
  gearNodes.clear();
  ReleaseInstance();
}

GearNode* GearSyncer::Node(const IGear* gear) const {
  auto it = gearNodes.find(gear);
  return it == gearNodes.end() ? nullptr : it->second.get();
}

const GearNode* GearSyncer::FindNode(const IGear* gear) const { return Node(gear); }

// A null or already registered gear is ignored, so the first call decides whether it is a main
// gear. The axis of a main gear is read here once; a later change on the gear does not reach the
// node.
void GearSyncer::RegisterGear(IGear* gear, bool isMainGear) {
  if (!gear || Node(gear)) return;
  auto node = isMainGear ? std::make_unique<GearNode>(gear, gear->GetRotationDirection(), true)
                         : std::make_unique<GearNode>(gear, false);
  if (isMainGear) mainGearNodes.push_back(node.get());
  gearNodes.emplace(gear, std::move(node));
}

void GearSyncer::ConnectGears(IGear* gear1, IGear* gear2) {
  if (gear1 == gear2) {
    Log::Error("Cannot connect gear to itself!");
    return;
  }
  GearNode* node1 = Node(gear1);
  GearNode* node2 = Node(gear2);
  if (node1 && node2) {
    node1->AddGear(node2);
    node2->AddGear(node1);
  } else {
    Log::Error("Cannot connect gears that are not registered!");
  }
  CalculateMoneyEarnedPerSecond();
  OnGearNetworkUpdated.Raise();
}

void GearSyncer::DisconnectGear(IGear* gear) {
  if (GearNode* node = Node(gear)) {
    // ConnectGears refuses self links, so RemoveGear edits only the neighbours' lists and not the
    // one being iterated.
    for (GearNode* linked : node->connectedGears) linked->RemoveGear(node);
    node->connectedGears.clear();
  } else {
    Log::Error("Cannot disconnect gear that is not registered!");
  }
  CalculateMoneyEarnedPerSecond();
  OnGearNetworkUpdated.Raise();
}

void GearSyncer::DeleteGear(IGear* gear) {
  // Unlinking comes first, so the rate is recomputed and the event raised while the node is still
  // registered. Erasing it afterwards needs no second recompute, because a gear without links adds
  // nothing.
  DisconnectGear(gear);
  if (!Node(gear)) {
    Log::Error("Cannot delete gear that is not registered!");
    return;
  }
  // The raw pointer has to leave mainGearNodes before gearNodes destroys the node it points to.
  std::erase(mainGearNodes, Node(gear));
  gearNodes.erase(gear);
}

void GearSyncer::Forget(IGear* gear) {
  GearNode* node = Node(gear);
  if (!node) return;
  for (GearNode* linked : node->connectedGears) linked->RemoveGear(node);
  std::erase(mainGearNodes, node);
  gearNodes.erase(gear);
}

// Depth first from start, in link order: the first path that reaches a gear gives its
// direction, each link reversing it. Main gears are neither turned nor passed through.
BigInteger GearSyncer::WalkEarnings(GearNode* mainNode, GearNode* start, bool simulation, BigInteger* withoutBoost) {
  BigInteger withBoost;
  const uint64_t mark = ++visitEpoch;
  walkStack.clear();
  // The first gear already turns against the main gear: with a main axis of (0, 0, 1) it gets (0,
  // 0, -1), and the gears linked to it get (0, 0, 1) again.
  walkStack.push_back({start, -mainNode->RotationDirection});
  while (!walkStack.empty()) {
    // Taken as a copy, since the pop and the pushes below would invalidate a reference into the
    // stack.
    auto [node, direction] = walkStack.back();
    walkStack.pop_back();
    // A gear in a loop can be pushed several times before it is handled. The mark is set on
    // popping, so the entry popped first fixes the direction and the others are dropped.
    if (node->visitMark == mark) continue;
    node->visitMark = mark;
    if (node->IsMainGear) continue;
    if (!simulation) node->Gear->RotationEvent(direction);
    withBoost += node->Gear->GetGearEarnPerRotation(true);
    *withoutBoost += node->Gear->GetGearEarnPerRotation(false);
    const auto& links = node->connectedGears;
    // Pushed in reverse so that the earliest link is on top of the stack and is followed first.
    for (auto it = links.rbegin(); it != links.rend(); ++it) walkStack.push_back({*it, -direction});
  }
  return withBoost;
}

std::pair<BigInteger, BigInteger> GearSyncer::RotationEvent(IGear* mainGear, IGear* collidedGear, bool simulation) {
  GearNode* mainNode = Node(mainGear);
  if (!mainNode) {
    Log::Error("Main gear is not registered!");
    return {0, 0};
  }
  GearNode* start = Node(collidedGear);
  if (!start) return {0, 0};
  BigInteger withoutBoost;
  BigInteger withBoost = WalkEarnings(mainNode, start, simulation, &withoutBoost);
  return {withBoost, withoutBoost};
}

BigInteger GearSyncer::MoneyEarnedPerSecondByWalk() {
  BigInteger total;
  for (GearNode* main : mainGearNodes) {
    BigInteger sum;
    for (GearNode* linked : main->connectedGears) sum += RotationEvent(main->Gear, linked->Gear, true).second;
    total += BigIntegerUtils::multiply(sum, main->Gear->GetCollisionsPerSecond(false));
  }
  return total;
}

// The walk of MoneyEarnedPerSecondByWalk counts, for every link of a main gear, the whole group
// behind that link. One labelling of the groups (main gears cut them apart) gives every such
// sum at once.
void GearSyncer::CalculateMoneyEarnedPerSecond() {
  const uint64_t mark = ++visitEpoch;
  groupSums.clear();
  BigInteger total;
  for (GearNode* main : mainGearNodes) {
    BigInteger sum;
    for (GearNode* first : main->connectedGears) {
      // A group already labelled, through another link or another main gear, is not summed again;
      // its stored sum is reused below.
      if (first->visitMark != mark) {
        const int group = static_cast<int>(groupSums.size());
        BigInteger groupSum;
        groupQueue.clear();
        groupQueue.push_back(first);
        // Marked when queued, not when handled, so a gear reached from two neighbours enters the
        // queue and the sum once.
        first->visitMark = mark;
        // Runs by index because the queue grows inside the loop and may reallocate.
        for (size_t i = 0; i < groupQueue.size(); ++i) {
          GearNode* node = groupQueue[i];
          node->group = group;
          groupSum += node->Gear->GetGearEarnPerRotation(false);
          for (GearNode* next : node->connectedGears) {
            if (next->visitMark == mark || next->IsMainGear) continue;
            next->visitMark = mark;
            groupQueue.push_back(next);
          }
        }
        groupSums.push_back(std::move(groupSum));
      }
      // Added per link, not per group: a main gear linked to two gears of one group that earn 5
      // and 3 adds 8 twice, so its sum is 16, as in the walk.
      sum += groupSums[first->group];
    }
    total += BigIntegerUtils::multiply(sum, main->Gear->GetCollisionsPerSecond(false));
  }
  moneyEarnedPerSecondBackground = std::move(total);
}

// The links did not change, but the rate may have: whoever shows or saves it must hear of it.
void GearSyncer::RecomputeAndAnnounce() {
  const BigInteger before = moneyEarnedPerSecondBackground;
  CalculateMoneyEarnedPerSecond();
  if (moneyEarnedPerSecondBackground != before) OnGearNetworkUpdated.Raise();
}

void GearSyncer::DelayedCall(float delay, std::function<void()> action) {
  StartRoutine(DelayedCallRoutine(delay, std::move(action)));
}

// Both parameters are taken by value so that they live in the coroutine frame during the wait.
Routine GearSyncer::DelayedCallRoutine(float delay, std::function<void()> action) {
  co_await WaitForSeconds(delay);
  action();
}

}  // namespace torvane
