#pragma once

#include <limits>
#include <string>
#include <vector>

#include "board/board_layout.h"
#include "core/big_integer.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/particles.h"

namespace torvane {

class MainGearRotationHandler;
class Tile;

// Locks part of a board (tiles no gear may be dropped on, main gears that do not turn) until
// the player opens it for coins, gems, a rewarded video or a gear power reached on this board.
// Its open state is saved per board under its object's name; once open it never comes back.
// The button and its tints are the interface's; this holds the rules. Main thread.
class Blocker : public Component {
 public:
  using BLockerUnblocked = Event<Blocker&>;
  static inline BLockerUnblocked OnBlockerUnblocked;
  // What a blocker without a readable price costs: it can never be paid.
  static constexpr long long UnreachablePrice = std::numeric_limits<long long>::max();

  // Scene.
  std::vector<Ref<Tile>> TilesToBlock;
  std::vector<Ref<MainGearRotationHandler>> GearsToBlock;
  Ref<ParticleBurst> unlockParticles;
  std::string UnlockCostStringRepr;  // amount text, for example 250k
  // Above 0 (coin blockers): the price is this percent of this board's unlock cost instead.
  int UnlockCostBoardPercent = 0;
  bool withHustle = false;
  bool withGems = false;
  int UnlockWithLocalGearLevel = 0;

  BlockerKind Kind() const;
  const BigInteger& UnlockCost() const { return _unlockCost; }
  // The price as shown: empty for an ad blocker and a gear-power blocker.
  std::string CostText() const;
  // The button's click: the opening attempt; a refusal is one warning toast.
  void Unblock();
  // Whether the saved state says it was opened on the current board.
  bool WasOpened() const;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void unblock(bool fast);
  void OnAdWatched();
  void Warn(const std::string& text) const;
  BigInteger ReadPrice() const;

  BigInteger _unlockCost;
  bool opened = false;
};

}  // namespace torvane
