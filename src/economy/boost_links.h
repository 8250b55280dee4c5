#pragma once

#include <cstdint>

#include "economy/boost_type.h"
#include "economy/service_link.h"
#include "engine/event.h"

namespace torvane {

// Seam: BoostController registers as BoostEffects (none: effects 1) and raises OnBoostActivated with each type.
class IBoostEffects {
 public:
  virtual ~IBoostEffects() = default;
  // Income multiplier: the income boost's effect while it runs, else 1.
  virtual float GetIncomeBoostEffect() const = 0;
  // Gear turning speed factor: the click helper's effect plus the touch boost's.
  virtual float GetRotationSpeedBoostEffect() const = 0;
  // Market price factor: the price discount's effect while it runs, else 1.
  virtual float GetPriceDiscountBoostEffect() const { return 1; }
  // Multiplier of the away reward claimed for a video: the permanent away-earn boost, a whole number.
  virtual int64_t GetAFKEarnBoostEffect() const { return 4; }
};

using BoostEffects = ServiceLink<IBoostEffects>;

struct BoostEvents {
  // The player only needs to know which kind of boost changed, not the boost itself.
  static inline Event<BoostType> OnBoostActivated;
  // The gear turning speed factor now in force; the board exposes it as its own too.
  static inline Event<float> OnSpeedBoostActivated;
};

// BackgroundTouchDetector exposes this as its own OnTouchBoosted and alone raises it: true on every
// tap of the board's background, false once the taps stop. The boost controller and the tutorial listen.
struct TouchBoostEvents {
  static inline Event<bool> OnTouchBoosted;
};

}  // namespace torvane
