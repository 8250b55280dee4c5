/*
 * Turns gear-power events and requests through ReviewPrompt into one rating dialog, and an
 * accepted dialog into the store's review flow. Awake makes the manager reachable and subscribes
 * it; Start then loads the saved shown flag that blocks repeat requests. The flow runs as a
 * routine that waits on a state which the store's callbacks fill, first for the request, then for
 * the launch.
 */
#include "services/rate_review_manager.h"

#include <memory>
#include <optional>
#include <string>

#include "core/game_configuration.h"
#include "core/save_system.h"
#include "economy/player.h"
#include "engine/log.h"
#include "services/analytics_manager.h"
#include "services/service_menu_links.h"

namespace torvane {

void RateReviewManager::Awake() {
  if (!ClaimInstance()) return;
  ReviewPrompt::Set(this);
  highestGearPowerSubscription =
      Player::OnHighestGearPowerChanged.Subscribe([this](int power) { OnHighestGearPowerChanged(power); });
}

void RateReviewManager::Start() {
  if (!IsInstance()) return;
  _isReviewRequested = SaveSystem::GetRateReviewPopupShown();
  // The count is read before this run is added: with 4 saved, GameOpenedCount stays 4 for the run
  // while 5 goes to the save.
  _gameOpenedCount = SaveSystem::GameLaunchCount();
  SaveSystem::SaveGameLaunchCount(_gameOpenedCount + 1);
}

void RateReviewManager::OnDestroy() {
  ReviewPrompt::Clear(this);
  ReleaseInstance();
}

void RateReviewManager::ShowRequestReviewPopup(float delay) {
  if (_isReviewRequested) return;
  if (IServiceMenus* menus = ServiceMenus::Get()) menus->OpenRateOurGameMenu(delay);
  // Set and saved even when no menus are linked, so later calls return at once, in this run and in
  // the ones after it.
  _isReviewRequested = true;
  SaveSystem::SaveRateReviewPopupShown(true);
}

void RateReviewManager::OnHighestGearPowerChanged(int highestGearPower) {
  // Only an exact match asks: with levels 10 and 20, a report of 11 opens nothing.
  if (highestGearPower == GameConfiguration::GearLevel1ToRequestReview() ||
      highestGearPower == GameConfiguration::GearLevel2ToRequestReview()) {
    ShowRequestReviewPopup(GearPowerPopupDelaySeconds);
  }
}

void RateReviewManager::ReviewAccepted() {
  StartRoutine(ReviewRoutine(0));
  AnalyticsManager::RateGameResponseEvent(true);
}

void RateReviewManager::ReviewDeclined() { AnalyticsManager::RateGameResponseEvent(false); }

Routine RateReviewManager::ReviewRoutine(float delay) {
  Log::Info("Requesting review");
  _reviewManager = StoreReviewServices::Create();
  // Shared with the client's callbacks, which may come after this routine is gone.
  struct Flow {
    bool RequestDone = false, LaunchDone = false;
    std::optional<ReviewInfo> Info;
    ReviewErrorCode Error = ReviewErrorCode::NoError;
  };
  auto flow = std::make_shared<Flow>();
  // The waits see it through the routine's own reference: GCC 12 mishandles closures that own
  // a shared pointer inside a co_await expression.
  const Flow* state = flow.get();
  _reviewManager->RequestReviewFlow([flow](std::optional<ReviewInfo> granted, ReviewErrorCode error) {
    flow->Info = granted;
    flow->Error = error;
    flow->RequestDone = true;
  });
  co_await WaitUntil([state] { return state->RequestDone; });
  // A request that reports no error but grants no info also ends here, logged as
  // ErrorRequestingFlow; past this check Info holds a value, which the launch below dereferences.
  if (flow->Error != ReviewErrorCode::NoError || !flow->Info) {
    const ReviewErrorCode error =
        flow->Error != ReviewErrorCode::NoError ? flow->Error : ReviewErrorCode::ErrorRequestingFlow;
    Log::Warning("Error: " + std::string(ReviewErrorCodeName(error)));
    co_return;
  }
  co_await WaitForSeconds(delay);
  _reviewManager->LaunchReviewFlow(*flow->Info, [flow](ReviewErrorCode error) {
    flow->Error = error;
    flow->LaunchDone = true;
  });
  co_await WaitUntil([state] { return state->LaunchDone; });
  if (flow->Error != ReviewErrorCode::NoError) {
    Log::Warning("Error: " + std::string(ReviewErrorCodeName(flow->Error)));
  } else {
    Log::Info("Review flow completed successfully");
  }
}

}  // namespace torvane
