/*
 * Shows and hides panels by fading a canvas group's alpha and switching its touch flags, along
 * with a list of extra objects. In the base panel, MenuOpen and MenuClose set the open flag and
 * then leave the visible work to ShowMenuOnOpen and HideMenuOnClose. Those kill the running fade
 * first, so an opening and a closing fade don't pull at the same alpha. Parking and waking a panel
 * touch neither the flag nor the fade.
 */
#include "ui/menu_panel.h"

#include "services/audio_manager.h"
#include "ui/ui_tweens.h"

namespace torvane {

using ui::FadeGroup;

void MenuPanel::Awake() {
  if (menuCanvasGroup) return;
  CanvasGroup* group = GetGameObject().GetComponent<CanvasGroup>();
  menuCanvasGroup = group ? group : GetGameObject().AddComponent<CanvasGroup>();
}

void MenuPanel::Start() {
  // A panel opened before its Start is left showing.
  if (!_menuOpen) HideMenuOnClose(true);
}

void MenuPanel::MenuOpen() {
  _menuOpen = true;
  ShowMenuOnOpen(false);
}

void MenuPanel::ShowMenuOnOpen(bool instant) {
  SetObjectsActive(true);
  _canvasFadeTween.Kill();
  CanvasGroup* group = menuCanvasGroup.Get();
  // Without a group the extra objects still switch; only the fade and touch flags are skipped.
  if (!group) return;
  if (instant) {
    group->Alpha = 1;
  } else {
    _canvasFadeTween = FadeGroup(*group, 1, camSlideDuration).SetEase(camSlideEase);
  }
  // Touches work from the start of the fade.
  SetTouchable(true);
}

void MenuPanel::MenuClose(bool instant) {
  // Tested before the flag is cleared below, so closing a panel twice sounds once.
  if (_menuOpen && !instant) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayMenuCloseSound();
  }
  _menuOpen = false;
  HideMenuOnClose(instant);
}

void MenuPanel::HideMenuOnClose(bool instant) {
  SetObjectsActive(false);
  _canvasFadeTween.Kill();
  CanvasGroup* group = menuCanvasGroup.Get();
  if (!group) return;
  if (instant) {
    group->Alpha = 0;
  } else {
    _canvasFadeTween = FadeGroup(*group, 0, camSlideDuration).SetEase(camSlideEase);
  }
  // A closing panel stops taking touches as its fade begins.
  SetTouchable(false);
}

void MenuPanel::PrepToLoseContext() {
  if (!_menuOpen) return;
  SetObjectsActive(false);
  SetTouchable(false);
}

void MenuPanel::PrepToGainContext() {
  // Without this check, waking a closed panel would let it take touches while faded out.
  if (!_menuOpen) return;
  SetObjectsActive(true);
  SetTouchable(true);
}

void MenuPanel::SetObjectsActive(bool active) {
  for (const Ref<GameObject>& object : _menuObjectsToDisableOnClose) {
    if (GameObject* o = object.Get()) o->SetActive(active);
  }
}

void MenuPanel::SetTouchable(bool on) {
  if (CanvasGroup* group = menuCanvasGroup.Get()) {
    group->Interactable = on;
    group->BlocksInput = on;
  }
}

void MenuPanelWithOwnBackground::MenuOpen() {
  _menuOpen = true;
  _canvasFadeTween.Kill();
  if (CanvasGroup* group = menuCanvasGroup.Get()) {
    _canvasFadeTween = FadeGroup(*group, 1, camSlideDuration).SetEase(Ease::InOutSine);
  }
  SetTouchable(true);
}

void MenuPanelWithOwnBackground::MenuClose(bool instant) {
  _menuOpen = false;
  _canvasFadeTween.Kill();
  if (CanvasGroup* group = menuCanvasGroup.Get()) {
    if (instant) {
      group->Alpha = 0;
    } else {
      _canvasFadeTween = FadeGroup(*group, 0, camSlideDuration).SetEase(Ease::InOutSine);
    }
  }
  SetTouchable(false);
}

void SettingsMenuPanel::MenuOpen() {
  // Runs before the fade begins; the check matters because calling an empty std::function throws.
  if (RefreshActiveLocale) RefreshActiveLocale();
  MenuPanel::MenuOpen();
}

}  // namespace torvane
