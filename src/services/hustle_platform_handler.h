#pragma once

#include "engine/component.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/tween.h"
#include "engine/ui_image.h"
#include "engine/vector3.h"

namespace torvane {

// The badge on an offer taken by watching a rewarded ad: a watch-ad icon while a video is
// ready, a spinning loading icon while none is. The offer's owner shows and hides it and
// decides what the ad gives.
class HustlePlatformHandler : public Component {
 public:
  // Scene.
  Ref<Image> adLoadingIcon;
  Ref<Image> watchAdsIcon;

  // Seconds of one turn of the loading icon, and of a show or hide.
  static constexpr float SpinSeconds = 3;
  static constexpr float ShowSeconds = 0.5f;

  void OnAdAvailabilityChanged(bool isReady);
  void ShowHustlePlatform();
  void HideHustlePlatform();

  Vector3 InitialScale() const { return _initialScale; }
  bool IsSpinning() const { return _adLoadingIconTween.IsPlaying(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Vector3 _initialScale = Vector3::One();
  Tween _adLoadingIconTween;
  Tween showTween;
  Subscription availability;
};

// A light glare that sweeps across a platform, after a rest, over and over while its offer is
// active; paused where it stands while the platform is disabled.
class HustleGlareHandler : public Component {
 public:
  // Scene.
  Ref<GameObject> glare;
  float _glareSlideDuration = 0.5f;
  float _glareSlideDelay = 2;
  Vector3 _glareSlideFromPosition;
  Vector3 _glareSlideToPosition;
  bool _isHustleActiveDefault = false;

  void OnHustleActive();
  void OnHustleInactive();
  bool IsSweeping() const { return _glareSequence.IsPlaying(); }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Sequence _glareSequence;
  bool built = false;
};

}  // namespace torvane
