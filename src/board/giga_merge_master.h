#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "core/big_integer.h"
#include "economy/service_link.h"
#include "engine/component.h"
#include "engine/routine.h"

namespace torvane {

class GearHandler;

namespace market {

// Seam: the market registers (none: the automatic merge cannot buy and ends with its money warning).
class IGigaMergeMarket {
 public:
  virtual ~IGigaMergeMarket() = default;
  // The next coin gear's price, discount applied.
  virtual BigInteger GetGearBuyPrice() const = 0;
  virtual bool HaveEmptyStallSpace() const = 0;
  // Buys the drawn gear into the first free stall; false (maybe warned) when none was bought.
  virtual bool BuyItemWithCoinsIfSuccess() = 0;
  // The gears on occupied stalls, in stall order; valid until the end of the frame in which one goes.
  virtual std::vector<GearHandler*> GetStallGears() const = 0;
};
using GigaMergeMarket = ServiceLink<IGigaMergeMarket>;

// While the player holds its button, plays the board: buys gears while a stall is free, moves
// stall gears onto equal gears (else onto empty tiles), and when no stall gear can move merges
// one equal pair per level on the board, up to the merge limit of the chosen option. It waits
// for every moved gear to settle before the next action, and ends by itself with a warning
// that says why it cannot go on. Bind GigaMergeStart and GigaMergeStop to a hold button.
class GigaMergeMaster : public Component {
 public:
  float touchHoldDelaySeconds = 0.5f;

  // The option for the whole game (1, 2 or 3), and the highest power its board merges make.
  static int SelectedOption() { return _selectedOption; }
  static void SetSelectedOption(int selectedOption);
  static int MergeLimit(int selectedOption);

  void GigaMergeStart();
  void GigaMergeStop();
  bool IsRunning() const { return routine.IsRunning(); }
  // For repeatable runs: the draws of targets and pairs.
  void Seed(uint64_t seed) { rng.seed(seed); }

 protected:
  void Start() override;

 private:
  Routine GigaMerge();
  // A uniform index below count (count > 0).
  size_t Draw(size_t count);
  static void Warn(const char* key);

  static inline int _selectedOption = 2;
  std::mt19937_64 rng{std::random_device{}()};
  RoutineHandle routine;
};

}  // namespace market
}  // namespace torvane
