#pragma once

#include <vector>

#include "board/board_layout.h"
#include "board/stall.h"
#include "economy/service_link.h"
#include "engine/component.h"
#include "engine/object.h"

namespace torvane {

class GearHandler;
class StallHandler;

// Seam: MarketManager registers as MarketStalls (none: a board's stalls are nobody's market).
class IMarketStalls {
 public:
  virtual ~IMarketStalls() = default;
  // The stalls of the board that is starting.
  virtual void RegisterStallHandler(StallHandler& stallHandler) = 0;
};
using MarketStalls = ServiceLink<IMarketStalls>;

// A board's market stalls, in the order new gears fill them. It hands itself to the market
// before the board's first frame.
class StallHandler : public Component {
 public:
  // Scene.
  std::vector<Ref<Stall>> stalls;

  bool HaveEmptyStallSpace() const;
  // The gears of the occupied stalls, in stall order; valid until the end of the frame in
  // which one is destroyed.
  std::vector<GearHandler*> GetGears() const;
  // A new gear in the first free stall, reported as made by the market (or, isIap, by a
  // purchase with real money or a prize); nullptr when every stall is taken. The stall keeps
  // it in the save at once, so a board change during its arrival cannot lose it.
  GearHandler* AddGear(int gearPower, bool isIap);

 protected:
  void Start() override;
};

// The stall handler of a board just built from its layout, holding the board's stalls in
// layout order. Valid until the end of the frame in which it is destroyed.
StallHandler* CreateStallHandler(const BoardLayout& layout);

}  // namespace torvane
