#include "ui/slide_up_and_fade.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/tweens.h"
#include "ui/ui_tweens.h"

namespace torvane {

void SlideUpAndFade::Awake() {
  CanvasGroup* group = GetGameObject().GetComponent<CanvasGroup>();
  cg = group ? group : GetGameObject().AddComponent<CanvasGroup>();
  startPos = GetTransform().LocalPosition.XY();
  Hide();
}

void SlideUpAndFade::Hide() {
  CanvasGroup* group = cg.Get();
  if (!group) return;
  group->Alpha = 0;
  group->Interactable = false;
  group->BlocksInput = false;
}

void SlideUpAndFade::DisplayMessage(const std::string& message, float durationExtension) {
  if (Text* text = messageText.Get()) text->Value = message;
  // A negative extension never shortens the fade.
  finalDissapearDuration = std::max(disappearForSeconds, disappearForSeconds + durationExtension);
  DisplayMessageToUser();
}

void SlideUpAndFade::DisplayMessageToUser() {
  slideUpTween.Kill();
  fadeOutTween.Kill();
  // An earlier message's fade would otherwise carry on over this one and take it away.
  fadeTween.Kill();
  CanvasGroup* group = cg.Get();
  if (!group) return;
  group->Alpha = 1;
  group->BlocksInput = true;
  Transform& transform = GetTransform();
  transform.LocalPosition = {startPos.X, startPos.Y, 0};
  slideUpTween = Tweens::LocalMoveY(transform, startPos.Y + slideUpAmount, slideForSeconds)
                     .SetEase(Ease::OutSine)
                     .SetTarget(this)
                     .OnComplete([this] { WaitThenFade(); });
}

void SlideUpAndFade::WaitThenFade() {
  // The hold is real time: a slowed game does not keep a warning up longer.
  fadeOutTween = Tweens::DelayedCall(disappearDelay, [this] { FadeOut(); }).SetUnscaledTime().SetTarget(this);
}

void SlideUpAndFade::FadeOut() {
  CanvasGroup* group = cg.Get();
  if (!group) return;
  fadeTween = ui::FadeGroup(*group, 0, finalDissapearDuration).SetEase(Ease::InQuad).OnComplete([this] {
    GetTransform().LocalPosition = {startPos.X, startPos.Y, 0};
    Hide();
  });
}

}  // namespace torvane
