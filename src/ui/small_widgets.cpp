/*
 * Small behaviours attached to interface objects. SwitchToggle reads its places and colours in
 * Awake, before its subscription or Start can call OnSwitch, which then redraws the handle and
 * sets the sound. OffScreenUI_Cull picks its parts in Awake, its viewport in Start, and compares
 * the two boxes on each Update through the Extensions rectangle helpers. The other classes act on
 * a single event or frame callback.
 */
#include "ui/small_widgets.h"

#include "engine/renderer.h"
#include "engine/tweens.h"
#include "engine/ui_canvas.h"
#include "engine/ui_text.h"
#include "services/audio_manager.h"

namespace torvane {

void ClickToDisableObject::MouseUp() {
  if (GameObject* o = objectToDisable.Get()) o->SetActive(false);
}

void ProgressBarAnimation::Awake() {
  SpriteRenderer* sprite = _spriteRenderer.Get();
  // The negated test turns away zero, negative and NaN speeds alike.
  if (!sprite || !(_animationSpeed > 0)) return;
  // The tween runs by speed, so 0.5 takes two seconds for one width. Incremental loops carry on
  // from the last offset (-1, -2, -3), so the picture does not jump back.
  scrollTween = Tweens::To<Vector2>(
                    sprite, [sprite] { return sprite->TextureOffset; },
                    [sprite](Vector2 offset) { sprite->TextureOffset = offset; }, Vector2(-1, 0), _animationSpeed)
                    .SetSpeedBased()
                    .SetEase(Ease::Linear)
                    .SetLoops(-1, LoopType::Incremental);
}

void SwitchToggle::Awake() {
  toggle = GetGameObject().GetComponent<Toggle>();
  if (RectTransform* handle = uiHandleRectTransform.Get()) {
    handleImage = handle->GetGameObject().GetComponent<Image>();
    if (GameObject* parent = handle->GetGameObject().Parent()) backgroundImage = parent->GetComponent<Image>();
    handlePosition = handle->AnchoredPosition();
  }
  if (Image* image = backgroundImage.Get()) backgroundDefaultColor = image->Tint;
  if (Image* image = handleImage.Get()) handleDefaultColor = image->Tint;
  if (Toggle* t = toggle.Get()) valueChanged = t->OnValueChanged.Subscribe([this](bool on) { OnSwitch(on); });
}

void SwitchToggle::Start() {
  Toggle* t = toggle.Get();
  if (!t) return;
  t->SetIsOn(AudioManager::IsAudioEnabled());
  // Called directly, so the look and the sound match even if SetIsOn raised no event. Running
  // OnSwitch twice does no harm, since it writes stored values and adds nothing up.
  OnSwitch(t->IsOn());
}

void SwitchToggle::OnSwitch(bool on) {
  if (RectTransform* handle = uiHandleRectTransform.Get()) {
    // An off place of (-40, 0) gives (40, 0) when on.
    handle->SetAnchoredPosition(on ? handlePosition * -1.0f : handlePosition);
  }
  if (Image* image = backgroundImage.Get()) image->Tint = on ? backgroundActiveColor : backgroundDefaultColor;
  if (Image* image = handleImage.Get()) image->Tint = on ? handleActiveColor : handleDefaultColor;
  AudioManager::SetAudioState(on);
}

void KeepUpright::LateUpdate() {
  float turned = 0;
  for (const GameObject* o = GetGameObject().Parent(); o; o = o->Parent()) turned += o->GetTransform().LocalEulerAngles.Z;
  // With a wheel turned 30 and a slot turned -45 the parents sum to -15, so the element gets 15
  // and the total is 0.
  GetTransform().LocalEulerAngles.Z = -turned;
}

Rect Extensions::GetScreenSpaceRect(const RectTransform& transform) {
  Rect box = transform.ScreenBounds();
  // On a screen 1920 high, a box whose top is 150 from the bottom gets y 1770.
  return {box.X, static_cast<float>(Screen::Height()) - box.YMax(), box.Width, box.Height};
}

bool Extensions::RectTransfOverlapsInScreenSpace(const RectTransform& a, const RectTransform& b) {
  Rect r1 = GetScreenSpaceRect(a);
  Rect r2 = GetScreenSpaceRect(b);
  return r1.Y < r2.Y + r2.Height && r2.X < r1.X + r1.Width && r1.X < r2.X + r2.Width && r2.Y < r1.Y + r1.Height;
}

void OffScreenUI_Cull::Awake() {
  _ownRectTransform = GetGameObject().GetComponent<RectTransform>();
  Graphic* graphic = GetGameObject().GetComponent<Image>();
  if (!graphic) graphic = GetGameObject().GetComponent<Text>();
  _localGraphicComponent = graphic;
}

void OffScreenUI_Cull::Start() {
  // A viewport set beforehand is kept.
  if (_viewportRectangle) return;
  if (Canvas* canvas = GetGameObject().GetComponentInParent<Canvas>()) {
    _viewportRectangle = canvas->GetGameObject().GetComponent<RectTransform>();
  }
}

void OffScreenUI_Cull::Cull() {
  RectTransform* viewport = _viewportRectangle.Get();
  RectTransform* own = _ownRectTransform.Get();
  // Before the first layout there is no rectangle to judge by.
  if (!viewport || !own || !viewport->IsLaidOut() || !own->IsLaidOut()) return;
  ToggleElementsIfNeeded(Extensions::RectTransfOverlapsInScreenSpace(*own, *viewport));
}

void OffScreenUI_Cull::ToggleElementsIfNeeded(bool requiredValue) {
  for (const Ref<GameObject>& object : _optionalGO_to_On_Off) {
    GameObject* o = object.Get();
    if (o && o->ActiveSelf() != requiredValue) o->SetActive(requiredValue);
  }
  // Only the graphic is switched off here, not its object, so this component can go on checking.
  Graphic* graphic = _localGraphicComponent.Get();
  if (graphic && graphic->Enabled() != requiredValue) graphic->SetEnabled(requiredValue);
}

}  // namespace torvane
