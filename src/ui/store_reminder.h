#pragma once

#include <functional>

#include "engine/component.h"
#include "engine/routine.h"

namespace torvane {

// Now and then reminds a returning player of a free store item waiting: at most three times
// per save, after the tutorial, from the second launch on, on about every second start-up
// that qualifies, and never over another menu. Checked once per run, the frame after the
// store entries' first set-up.
class StoreReminder : public Component {
 public:
  static constexpr int MaxShownCount = 3;

  // The draw in [0, 1) of the check (tests set it; empty: the game's random).
  static void SetRandomSource(std::function<double()> source);
  // Whether every condition holds now, drawing the random value last.
  static bool ShouldRemind();
  bool IsWaitingToShow() const { return waiting.IsRunning(); }

 protected:
  void Start() override;

 private:
  Routine CheckAfterEntriesSetUp();
  Routine ShowShopReminderMenuWhenReady();

  RoutineHandle waiting;
};

}  // namespace torvane
