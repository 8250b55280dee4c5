#pragma once

#include "engine/component.h"
#include "engine/tween.h"
#include "engine/vector3.h"

namespace torvane {

// A looping pulse of the object's scale that other code starts and stops; with
// _alwaysAttend it runs while the object is enabled. Set the fields before it wakes.
class AttentionScalerGuy : public Component {
 public:
  bool _alwaysAttend = true;
  float _maxScaleMultiplier = 1.2f;
  float _attentionDuration = 1;
  // Rest between two pulses.
  float _attentionInterval = 0;

  // Starts from the rest size.
  void StartAttention();
  // Leaves the object at the size it has now.
  void StopAttention();
  bool IsAttending() const { return _isAttending; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Vector3 _minScale;
  Vector3 _maxScale;
  Sequence _attentionTween;
  bool _isAttending = false;
};

// A slow endless spin about z, started and stopped like the pulse.
class AttentionRotaterGuy : public Component {
 public:
  bool _alwaysAttend = true;
  float _fullRotationDuration = 10;

  void StartAttention();
  void StopAttention();
  bool IsAttending() const { return _isAttending; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Sequence _attentionTween;
  bool _isAttending = false;
};

// An endless turn about y for a gear shown in a menu, while enabled.
class GearShowcaseAttention : public Component {
 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Tween attentionTween;
};

}  // namespace torvane
