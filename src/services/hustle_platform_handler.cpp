/*
 * Animates an offer's badge and the glare that sweeps over a platform. The badge follows the
 * rewarded-ad event by swapping two icons, and asks the ad manager for the present state in Start;
 * showing and hiding only scale it. The glare is one endless sequence, built paused and then
 * played or paused. Tweens carry the game object as their id, which is how destruction ends them.
 */
#include "services/hustle_platform_handler.h"

#include "engine/tweens.h"
#include "services/ad_manager.h"

namespace torvane {
namespace {

void SetShown(const Ref<Image>& image, bool shown) {
  if (Image* i = image.Get()) i->GetGameObject().SetActive(shown);
}

}  // namespace

void HustlePlatformHandler::Awake() {
  availability =
      AdManager::OnRewardedAdAvailabilityChanged.Subscribe([this](bool ready) { OnAdAvailabilityChanged(ready); });
  // The squared length is compared, so (0, 0, 0) becomes full size while (0.5, 0.5, 0.5), at 0.75,
  // is kept as laid out.
  const Vector3 scale = GetTransform().LocalScale;
  // A badge laid out hidden (at scale zero) grows to full size when shown.
  _initialScale = scale.SqrMagnitude() < 1e-10f ? Vector3::One() : scale;
}

void HustlePlatformHandler::Start() {
  if (Image* icon = adLoadingIcon.Get()) {
    _adLoadingIconTween =
        Tweens::LocalRotate(icon->GetTransform(), Vector3(0, 0, 360), SpinSeconds, RotateMode::FastBeyond360)
            .SetRelative()
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Incremental)
            .SetId(&GetGameObject())
            .SetAutoKill(false)
            .Pause();
  }
  const AdManager* ads = AdManager::Instance();
  // Sets the icons without waiting for a first event; with no ad manager the badge counts as not
  // ready.
  OnAdAvailabilityChanged(ads && ads->IsRewardedAdReady());
}

void HustlePlatformHandler::OnDestroy() {
  availability.Reset();
  Tweens::KillById(&GetGameObject());
}

void HustlePlatformHandler::OnAdAvailabilityChanged(bool isReady) {
  if (isReady) {
    SetShown(watchAdsIcon, true);
    _adLoadingIconTween.Pause();
    SetShown(adLoadingIcon, false);
  } else {
    SetShown(watchAdsIcon, false);
    SetShown(adLoadingIcon, true);
    _adLoadingIconTween.Restart();
  }
}

void HustlePlatformHandler::ShowHustlePlatform() {
  // Ends a running hide first, or both tweens would write the scale at once.
  showTween.Kill();
  showTween = Tweens::Scale(GetTransform(), _initialScale, ShowSeconds).SetEase(Ease::OutBack).SetId(&GetGameObject());
}

void HustlePlatformHandler::HideHustlePlatform() {
  showTween.Kill();
  showTween =
      Tweens::Scale(GetTransform(), Vector3::Zero(), ShowSeconds).SetEase(Ease::OutBack).SetId(&GetGameObject());
}

void HustleGlareHandler::Start() {
  GameObject* moving = glare.Get();
  if (!moving) return;
  Transform& transform = moving->GetTransform();
  transform.LocalPosition = _glareSlideFromPosition;
  const Vector3 from = _glareSlideFromPosition;
  Ref<GameObject> glareRef(moving);
  // With the default values one loop takes 2.5 seconds: 2 of rest and 0.5 of sweep, then the jump
  // back to the start.
  _glareSequence = Tweens::NewSequence();
  // The rest comes first in every loop, not only the first one.
  _glareSequence.AppendInterval(_glareSlideDelay)
      .Append(Tweens::LocalMove(transform, _glareSlideToPosition, _glareSlideDuration).SetEase(Ease::InOutSine))
      .AppendCallback([glareRef, from] {
        if (GameObject* o = glareRef.Get()) o->GetTransform().LocalPosition = from;
      })
      .SetLoops(-1, LoopType::Restart)
      .SetId(&GetGameObject())
      .SetAutoKill(false)
      .Pause();
  // Set before the call below, since OnHustleActive does nothing until it is true; with no glare
  // it stays false.
  built = true;
  if (_isHustleActiveDefault) OnHustleActive();
}

void HustleGlareHandler::OnHustleActive() {
  if (built) _glareSequence.Play();
}

void HustleGlareHandler::OnHustleInactive() {
  if (built) _glareSequence.Pause();
}

void HustleGlareHandler::OnEnable() { OnHustleActive(); }

void HustleGlareHandler::OnDisable() { OnHustleInactive(); }

void HustleGlareHandler::OnDestroy() { Tweens::KillById(&GetGameObject()); }

}  // namespace torvane
