#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/input_handlers.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/tween.h"
#include "engine/ui_image.h"
#include "engine/vector3.h"

namespace torvane {

// The game's button. It shrinks and darkens under the finger, has an active and an inactive
// look (an inactive button is covered by a darkening shadow it makes for itself), can be
// forbidden (a tap then only explains why, in a warning toast), can repeat its click while
// held, and plays the click sound.
//
// Set its fields before it wakes (build it under an inactive parent and activate it after):
// the rest scale, the rest colour and the shadow are taken at creation.
class MenuButton : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  // The event data of the tap; null for the clicks of the hold repeat. Valid for the call only.
  Event<const PointerEventData*> OnClick;
  // The part that shrinks and the image that darkens; while either is unset, presses and
  // releases do nothing.
  Ref<GameObject> button;
  Ref<Image> buttonImage;
  // Half of it is the press time.
  float pushSequenceDuration = 0.2f;
  bool _buttonAlwaysActive = false;
  bool _clickAlwaysActive = false;
  bool _isClickScaleEnabled = true;
  // The active state (scene value; change it later through OnButtonActiveStatusChanged).
  bool _isButtonActive = true;
  float _buttonDeactiveDarkenAmount = 0.5f;
  bool _isButtonForbidden = false;
  std::string _buttonForbiddenExplanationLocalizationKey;
  bool ButtonClickMakesSound = true;
  // Attention objects, shown while active; and objects shown while inactive.
  std::vector<Ref<GameObject>> _objectsToBeActiveOnButtonActive;
  std::vector<Ref<GameObject>> _objectsToBeActiveOnButtonDeactive;
  float scaleAmountProportion = 0.9f;
  float colorDarkenAmount = 0.6f;
  // Fire OnHoldStart at a press and OnHoldEnd at a release.
  bool touchHoldEnabled = false;
  Event<> OnHoldStart;
  Event<const PointerEventData*> OnHoldEnd;

  // Subscribes a click handler that lives as long as the button (menus built in code).
  void AddListener(std::function<void()> handler);
  // Turns the hold on and wires it to the repeat, as a scene would.
  void EnableHoldRepeat();

  void OnButtonActiveStatusChanged(bool active);
  // Shows or hides the attention objects.
  void OnButtonAttentionStatusChanged(bool attention);
  virtual bool IsButtonActive() const { return _isButtonActive || _buttonAlwaysActive; }
  virtual void OnButtonActive();
  virtual void OnButtonDeactive();
  void OnButtonClickScaleEnabled(bool enabled) { _isClickScaleEnabled = enabled; }
  void SetButtonUnpressedColor(Color color, bool setColor);
  // The repeat: after 0.5 s a click, then one every 0.2 s, until stopped.
  void OnHoldStart_Click();
  void OnHoldEnd_Click();

  // The shadow shown while inactive; empty when none was made. Valid until the button goes.
  Image* DisabledShadow() const { return _buttonDisabledShadowSprite.Get(); }
  Vector3 RestScale() const { return initialScaleAmount; }
  Color RestColor() const { return initialColor; }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerClick(PointerEventData& eventData) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void MakeDisabledShadow(Image& image);
  Routine HoldRepeat();
  bool TakesPointer() const;

  Ref<Image> _buttonDisabledShadowSprite;
  Vector3 initialScaleAmount = Vector3::One();
  Vector3 targetScale = Vector3::One();
  Tween buttonScaleTween;
  Color initialColor = Color::White();
  Color pressedColor = Color::White();
  Tween buttonColorTween;
  RoutineHandle touchHoldClickCoroutine;
  std::vector<Subscription> listeners;
};

}  // namespace torvane
