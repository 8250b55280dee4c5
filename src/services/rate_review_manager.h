#pragma once

#include <memory>

#include "economy/map_manager_links.h"
#include "engine/event.h"
#include "engine/routine.h"
#include "engine/singleton.h"
#include "platform/store_review.h"

namespace torvane {

// Asks the player once per installation whether they like the game: at the first of two
// highest gear powers (or when a board unlock asks) it has the hub open the rate-our-game
// dialog; a yes runs the store's review flow. Both answers go to analytics. It also counts
// the game's launches, once per run before the first frame. Lives for the whole run.
class RateReviewManager : public Singleton<RateReviewManager>, public IReviewPrompt {
 public:
  static constexpr float GearPowerPopupDelaySeconds = 8;

  void ShowRequestReviewPopup(float delay) override;
  // The dialog's two buttons.
  void ReviewAccepted();
  void ReviewDeclined();

  int GameOpenedCount() const { return _gameOpenedCount; }
  bool IsReviewRequested() const { return _isReviewRequested; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnHighestGearPowerChanged(int highestGearPower);
  Routine ReviewRoutine(float delay);

  std::unique_ptr<IStoreReviewService> _reviewManager;
  int _gameOpenedCount = 0;
  bool _isReviewRequested = false;
  Subscription highestGearPowerSubscription;
};

}  // namespace torvane
