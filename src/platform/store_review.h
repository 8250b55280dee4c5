#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/object.h"

namespace torvane {

class GameObject;

enum class ReviewErrorCode { NoError, PlayStoreNotFound, ErrorRequestingFlow, ErrorLaunchingFlow, FlowAlreadyOpen };

// The code's name for the log ("ErrorRequestingFlow").
std::string_view ReviewErrorCodeName(ReviewErrorCode code);

// What a granted request hands to the launch.
struct ReviewInfo {
  int RequestId = 0;
};

// The store's in-app review flow: a request, then a launch with what it granted. Both end
// asynchronously on the main thread.
class IStoreReviewService {
 public:
  using RequestDone = std::function<void(std::optional<ReviewInfo> info, ReviewErrorCode error)>;
  using LaunchDone = std::function<void(ReviewErrorCode error)>;
  virtual ~IStoreReviewService() = default;
  virtual void RequestReviewFlow(RequestDone done) = 0;
  virtual void LaunchReviewFlow(const ReviewInfo& info, LaunchDone done) = 0;
};

// The stand-in: requests are granted on the next frame; the launch shows an in-game card with
// five stars and "Not now" over everything, and ends when the card is closed, logging the answer.
class InGameReviewService : public IStoreReviewService {
 public:
  ~InGameReviewService() override;
  void RequestReviewFlow(RequestDone done) override;
  void LaunchReviewFlow(const ReviewInfo& info, LaunchDone done) override;

 private:
  void Answer(int stars);
  int requests = 0;
  Ref<GameObject> card;
  LaunchDone launchDone;
};

// Makes the store review client; tests replace the maker (nullptr: the in-game stand-in).
class StoreReviewServices {
 public:
  using Maker = std::function<std::unique_ptr<IStoreReviewService>()>;
  static std::unique_ptr<IStoreReviewService> Create();
  static void SetMaker(Maker maker);
};

}  // namespace torvane
