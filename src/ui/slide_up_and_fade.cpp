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
                     .OnComplete([this] {
                       fadeOutTween = Tweens::DelayedCall(disappearDelay, [this] {
                                        CanvasGroup* g = cg.Get();
                                        if (!g) return;
                                        fadeTween = ui::FadeGroup(*g, 0, finalDissapearDuration)
                                                        .SetEase(Ease::InQuad)
                                                        .OnComplete([this] {
                                                          GetTransform().LocalPosition = {startPos.X, startPos.Y, 0};
                                                          Hide();
                                                        });
                                      })
                                          .SetUnscaledTime()
                                          .SetTarget(this);
                     });
}

}  // namespace torvane
