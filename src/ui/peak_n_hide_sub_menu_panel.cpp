/*
 * Runs a pop-up as one tween sequence: slide and fade in, hold, slide and fade out, then an
 * instant MenuClose. Start puts the node at its hidden place, and MenuOpen returns to that place
 * before it builds a new sequence.
 */
#include "ui/peak_n_hide_sub_menu_panel.h"

#include "engine/tweens.h"
#include "ui/ui_tweens.h"

namespace torvane {

void PeakNHideSubMenuPanel::Start() {
  MenuPanel::Start();
  if (CanvasGroup* group = menuCanvasGroup.Get()) submenuNode = &group->GetGameObject();
  if (Transform* node = SubmenuTransform()) node->LocalPosition = submenuPosWhenMenuDisabled;
}

// Falls back to the group's own object, so a MenuOpen that comes before Start has filled
// submenuNode still finds its node.
Transform* PeakNHideSubMenuPanel::SubmenuTransform() const {
  if (GameObject* node = submenuNode.Get()) return &node->GetTransform();
  if (CanvasGroup* group = menuCanvasGroup.Get()) return &group->GetTransform();
  return nullptr;
}

void PeakNHideSubMenuPanel::MenuOpen(const std::string& _peakNHideText, bool positive) {
  if (Text* text = peakNHideText.Get()) text->Value = _peakNHideText;
  if (Image* image = peakNHidePanelImage.Get()) image->Tint = positive ? positiveColor : negativeColor;
  // Stopped before the return below, so an older run ends even when no new one can be built.
  sequence.Kill();
  CanvasGroup* group = menuCanvasGroup.Get();
  Transform* node = SubmenuTransform();
  if (!group || !node) return;
  node->LocalPosition = submenuPosWhenMenuDisabled;
  group->Alpha = 0;
  sequence = Tweens::NewSequence();
  // Join runs the fade beside the slide appended just before it; the whole takes peakDuration plus
  // twice camSlideDuration.
  sequence
      .Append(Tweens::LocalMove(*node, submenuPosWhenMenuEnabled, camSlideDuration)
                  .SetEase(camSlideEase, camSlideOvershoot))
      .Join(ui::FadeGroup(*group, 1, camSlideDuration).SetEase(camSlideEase))
      .AppendInterval(peakDuration)
      .Append(Tweens::LocalMove(*node, submenuPosWhenMenuDisabled, camSlideDuration)
                  .SetEase(camSlideEase, camSlideOvershoot))
      .Join(ui::FadeGroup(*group, 0, camSlideDuration).SetEase(camSlideEase))
      .AppendCallback([this] { MenuClose(true); })
      .SetTarget(this);
}

}  // namespace torvane
