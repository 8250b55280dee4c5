#pragma once

#include <functional>

#include "economy/service_link.h"

namespace torvane {

// Seam: the game registers the rewarded videos and the cheerful click for the blockers (none:
// no video is ever ready and the opening is silent).
class IBlockerServices {
 public:
  virtual ~IBlockerServices() = default;
  virtual bool IsRewardedAdReady() const = 0;
  // A video for the free-blocker placement; onRewarded runs only when its reward is granted.
  virtual void ShowFreeBlockerAd(std::function<void()> onRewarded) = 0;
  virtual void PlayHappyButtonClickSound() = 0;
};
using BlockerServices = ServiceLink<IBlockerServices>;

}  // namespace torvane
