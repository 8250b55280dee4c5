/*
 * Shows the coins of a turn as text that slides and fades. The handler copies its settings into
 * each text in Start, which builds a paused sequence there, and ShowText then replays the texts
 * one after another.
 */
#include "board/gear_earn_text.h"

#include "engine/game_object.h"
#include "engine/tweens.h"

namespace torvane {

void GearEarnText::Awake() {
  textMesh = GetGameObject().GetComponent<WorldText>();
  if (WorldText* text = textMesh.Get()) text->Tint.A = 0;
  startPos = GetTransform().LocalPosition;
}

// The fade holds a raw pointer to the text, so the sequence must not outlive this component.
void GearEarnText::OnDestroy() { _sequence.Kill(); }

void GearEarnText::Setup(Vector3 slideToPosition, float slideSeconds, float fadeSeconds, Ease slide, Ease fade) {
  slideTo = slideToPosition;
  slideDuration = slideSeconds;
  fadeDuration = fadeSeconds;
  slideEase = slide;
  fadeEase = fade;
  SetupSequences();
}

void GearEarnText::SetupSequences() {
  _sequence.Kill();
  WorldText* text = textMesh.Get();
  Sequence sequence = Tweens::NewSequence();
  sequence.Append(Tweens::LocalMove(GetTransform(), slideTo, slideDuration).SetEase(slideEase));
  if (text) {
    sequence.Join(Tweens::Fade(
                      text, [text] { return text->Tint; }, [text](Color c) { text->Tint = c; }, 0, fadeDuration)
                      .SetEase(fadeEase));
  }
  // Without auto-kill the finished sequence stays alive, so ShowText can restart it for every
  // turn.
  sequence.SetTarget(this).SetAutoKill(false).Pause();
  _sequence = sequence;
}

void GearEarnText::UpdateText(const std::string& text) {
  if (text == LastText) return;
  if (WorldText* mesh = textMesh.Get()) mesh->Value = text;
  LastText = text;
}

void GearEarnText::ShowText(const std::string& text) {
  UpdateText(text);
  // An interrupted run leaves the text part way and half faded, so place and alpha are reset
  // before the restart.
  GetTransform().LocalPosition = startPos;
  if (WorldText* mesh = textMesh.Get()) mesh->Tint.A = 1;
  _sequence.Restart();
}

void GearEarnTextHandler::Awake() {
  gearEarnTexts.clear();
  GetGameObject().GetComponentsInChildren<GearEarnText>(gearEarnTexts, true);
}

void GearEarnTextHandler::Start() {
  for (GearEarnText* text : gearEarnTexts) {
    text->slideTo = slideTo;
    text->slideDuration = slideDuration;
    text->fadeDuration = fadeDuration;
    text->slideEase = slideEase;
    text->fadeEase = fadeEase;
    text->SetupSequences();
  }
}

void GearEarnTextHandler::ShowText(const std::string& text) {
  if (gearEarnTexts.empty()) return;
  gearEarnTexts[activeGearEarnTextIndex]->ShowText(text);
  // With three texts the index runs 0, 1, 2, 0. The empty check above also keeps this from
  // dividing by zero.
  activeGearEarnTextIndex = (activeGearEarnTextIndex + 1) % static_cast<int>(gearEarnTexts.size());
}

}  // namespace torvane
