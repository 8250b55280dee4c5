/*
 * Builds endless tweens that draw the eye to an object. The pulse and the spin share one pattern:
 * Awake builds a paused sequence from the transform as it stands, starting and stopping restart or
 * pause that sequence, and _isAttending makes a repeated call do nothing. The gear's turn instead
 * gets a new tween at each enable and loses it at disable.
 */
#include "ui/attention_effects.h"

#include "engine/tweens.h"

namespace torvane {

void AttentionScalerGuy::Awake() {
  Transform& t = GetTransform();
  // The scale at this moment is the rest size from now on; a scale set later is overwritten by the
  // next pulse.
  _minScale = t.LocalScale;
  _maxScale = _minScale * _maxScaleMultiplier;
  // With the default fields the object grows to 1.2 times its size in 0.5 s and shrinks back in
  // 0.5 s.
  float half = _attentionDuration / 2;
  _attentionTween = Tweens::NewSequence();
  _attentionTween.Append(Tweens::Scale(t, _maxScale, half).SetEase(Ease::Linear))
      .Append(Tweens::Scale(t, _minScale, half).SetEase(Ease::Linear))
      .AppendInterval(_attentionInterval)
      .SetLoops(-1, LoopType::Restart)
      .Pause();
  _isAttending = false;
}

void AttentionScalerGuy::OnEnable() {
  if (_alwaysAttend && !_isAttending) StartAttention();
}

void AttentionScalerGuy::OnDisable() {
  if (_alwaysAttend) StopAttention();
}

void AttentionScalerGuy::StartAttention() {
  if (_isAttending) return;
  _isAttending = true;
  _attentionTween.Restart();
}

void AttentionScalerGuy::StopAttention() {
  if (!_isAttending) return;
  _isAttending = false;
  _attentionTween.Pause();
}

void AttentionRotaterGuy::Awake() {
  Transform& t = GetTransform();
  // The target lies a full turn past the present angle, say 30 to 390 degrees. FastBeyond360 is
  // needed because the shortest way between those two is no movement at all.
  Vector3 to{t.LocalEulerAngles.X, t.LocalEulerAngles.Y, t.RotationZ() + 360};
  _attentionTween = Tweens::NewSequence();
  _attentionTween.Append(Tweens::Rotate(t, to, _fullRotationDuration, RotateMode::FastBeyond360).SetEase(Ease::Linear))
      .SetLoops(-1, LoopType::Restart)
      .Pause();
  _isAttending = false;
}

void AttentionRotaterGuy::OnEnable() {
  if (_alwaysAttend && !_isAttending) StartAttention();
}

void AttentionRotaterGuy::OnDisable() {
  if (_alwaysAttend) StopAttention();
}

void AttentionRotaterGuy::StartAttention() {
  if (_isAttending) return;
  _isAttending = true;
  _attentionTween.Restart();
}

void AttentionRotaterGuy::StopAttention() {
  if (!_isAttending) return;
  _isAttending = false;
  _attentionTween.Pause();
}

void GearShowcaseAttention::OnEnable() {
  Transform& t = GetTransform();
  attentionTween = Tweens::LocalRotate(t, t.LocalEulerAngles + Vector3(0, 360, 0), 4, RotateMode::FastBeyond360)
                       .SetEase(Ease::Linear)
                       .SetLoops(-1, LoopType::Incremental);
}

// A tween with endless loops does not finish by itself, and the next enable makes another one.
void GearShowcaseAttention::OnDisable() { attentionTween.Kill(); }

}  // namespace torvane
