#pragma once

#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/ease.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/tween.h"
#include "engine/ui_canvas.h"

namespace torvane {

// The base of every dialog: a display group faded in to show it and out to hide it, taking
// touches only while shown. Which panel opens when is the interface hub's business.
//
// Build it with its fields set before it wakes (under an inactive parent, activated after);
// without a group it uses the one on its own object, adding one if there is none.
class MenuPanel : public Component {
 public:
  Ref<CanvasGroup> menuCanvasGroup;
  // Further objects of the panel: on while shown, off while hidden.
  std::vector<Ref<GameObject>> _menuObjectsToDisableOnClose;
  float camSlideDuration = 0.4f;
  Ease camSlideEase = Ease::OutBack;
  // Overshoot of the pop-up moves; the fades keep the ease's own.
  float camSlideOvershoot = 0.6f;

  // Marks the panel open and fades it in. No sound.
  virtual void MenuOpen();
  virtual void ShowMenuOnOpen(bool instant);
  // Marks it closed and hides it; an animated close of an open panel plays the close sound.
  virtual void MenuClose(bool instant);
  virtual void HideMenuOnClose(bool instant);
  // Park and wake an open panel under a dialog stacked on it: its objects and touches go off
  // and come back; its alpha and open state stay. Nothing on a closed panel.
  void PrepToLoseContext();
  void PrepToGainContext();
  bool IsMenuOpen() const { return _menuOpen; }

 protected:
  void Awake() override;
  // Hides a closed panel at once, whatever state it was built in. Overrides call it first.
  void Start() override;

  void SetObjectsActive(bool active);
  void SetTouchable(bool on);

  bool _menuOpen = false;
  Tween _canvasFadeTween;
};

// A panel with its own gentler fade (InOutSine), no close sound, and its object list left
// alone.
class MenuPanelWithOwnBackground : public MenuPanel {
 public:
  void MenuOpen() override;
  void MenuClose(bool instant) override;

 private:
  Tween _canvasFadeTween;
};

// The settings panel: shows the current language before it opens.
class SettingsMenuPanel : public MenuPanel {
 public:
  // Set by the settings handler to its language refresh.
  std::function<void()> RefreshActiveLocale;
  void MenuOpen() override;
};

// Panels whose buttons the scene wires; they add nothing to the base.
class RateOurGameMenuPanel : public MenuPanel {};
class ReminderForStoreMenuPanel : public MenuPanel {};
class UpdateAvailableMenuPanel : public MenuPanel {};

}  // namespace torvane
