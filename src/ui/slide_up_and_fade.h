#pragma once

#include <string>

#include "engine/component.h"
#include "engine/tween.h"
#include "engine/ui_canvas.h"
#include "engine/ui_text.h"
#include "engine/vector3.h"

namespace torvane {

// One warning toast: it shows a message, rises, holds and fades out. The hub owns a pool of
// them. Set messageText (and any other field) before it wakes.
class SlideUpAndFade : public Component {
 public:
  Ref<Text> messageText;
  // Wait between the end of the slide and the fade, in real seconds.
  float disappearDelay = 0.2f;
  float slideForSeconds = 0.5f;
  // The fade of a message without an extension.
  float disappearForSeconds = 0.5f;
  // How far the toast rises, in local units.
  float slideUpAmount = 10;

  // Shows an already localized message; a positive extension lengthens its fade.
  void DisplayMessage(const std::string& message, float durationExtension);

  // The fade of the current message.
  float FinalDisappearDuration() const { return finalDissapearDuration; }
  const CanvasGroup* Group() const { return cg.Get(); }

 protected:
  void Awake() override;

 private:
  void DisplayMessageToUser();
  void WaitThenFade();
  void FadeOut();
  void Hide();

  float finalDissapearDuration = 0.5f;
  Ref<CanvasGroup> cg;
  Vector2 startPos;
  Tween slideUpTween;
  Tween fadeOutTween;
  Tween fadeTween;
};

}  // namespace torvane
