/*
 * Turns pointer events into a press animation, hold events and OnClick, and keeps the inactive
 * look in step with the active flag. Awake records the rest scale and colour that presses start
 * from and releases return to, so it has to run before input arrives. Taps pass through the checks
 * in OnPointerClick, while the hold repeat is a routine that raises OnClick itself. The running
 * tween is killed before the same property is animated again, so a press and a release don't fight
 * over it.
 */
#include "ui/menu_button.h"

#include "core/localized_text.h"
#include "engine/log.h"
#include "engine/tweens.h"
#include "engine/ui_rect_transform.h"
#include "engine/ui_system.h"
#include "services/audio_manager.h"
#include "ui/persistent_ui_manager.h"
#include "ui/ui_tweens.h"

namespace torvane {
namespace {

constexpr double HoldFirstClickSeconds = 0.5;
constexpr double HoldRepeatSeconds = 0.2;
constexpr float ReleaseSeconds = 0.1f;

// Entries whose object is unset or gone are skipped.
void SetAllActive(const std::vector<Ref<GameObject>>& objects, bool active) {
  for (const Ref<GameObject>& object : objects) {
    if (GameObject* o = object.Get()) o->SetActive(active);
  }
}

}  // namespace

void MenuButton::Awake() {
  GameObject* node = button.Get();
  initialScaleAmount = (node ? node->GetTransform() : GetTransform()).LocalScale;
  // A rest scale of 1 with the default proportion 0.9 gives a pressed scale of 0.9.
  targetScale = initialScaleAmount * scaleAmountProportion;
  Image* image = buttonImage.Get();
  if (image) initialColor = image->Tint;
  // An always-active button gets no shadow, which is why later uses check for null.
  if (!_buttonAlwaysActive && image) MakeDisabledShadow(*image);
}

void MenuButton::MakeDisabledShadow(Image& image) {
  GameObject& own = GetGameObject();
  GameObject& imageObject = image.GetGameObject();
  GameObject* shadowObject = GameObject::Create(imageObject.Name + "_DisabledShadow", &own);
  RectTransform* rect = shadowObject->AddComponent<RectTransform>();
  Image* shadow = shadowObject->AddComponent<Image>();
  shadow->Sprite = image.Sprite;
  // Black whose opacity falls as the amount rises: 0.5 gives alpha 0.5, 0.2 gives a darker 0.8.
  shadow->Tint = Color(0, 0, 0, 1 - _buttonDeactiveDarkenAmount);
  // Keeps the shadow from catching touches meant for the button.
  shadow->RaycastTarget = false;
  Transform& shadowTransform = shadowObject->GetTransform();
  const RectTransform* imageRect = imageObject.GetComponent<RectTransform>();
  // The shadow is a child of this object, so a sibling image's local placement can be copied
  // unchanged.
  if (imageObject.Parent() == &own) {
    shadowTransform.LocalPosition = imageObject.GetTransform().LocalPosition;
    shadowTransform.LocalScale = imageObject.GetTransform().LocalScale;
    if (imageRect) {
      rect->SetAnchors(imageRect->AnchorMin, imageRect->AnchorMax);
      rect->Pivot = imageRect->Pivot;
      rect->SizeDelta = imageRect->SizeDelta;
    }
  } else if (&imageObject == &own) {
    // Here the shadow is a child of the image itself, so it needs no offset and just fills it.
    shadowTransform.LocalPosition = Vector3::Zero();
    shadowTransform.LocalScale = Vector3::One();
    rect->StretchToParent();
  } else {
    Log::Error("BarMenuButton: ButtonSprite is not at the same level or at the parent level with BarMenuButton!");
    // No placement fits this layout, so the shadow is kept but scaled to nothing.
    shadowTransform.LocalScale = Vector3::Zero();
  }
  shadowObject->SetActive(false);
  _buttonDisabledShadowSprite = shadow;
}

void MenuButton::Start() {
  // Applies the inactive look to a button that begins inactive; Awake has made any shadow by now.
  if (!_isButtonActive) OnButtonDeactive();
}

void MenuButton::AddListener(std::function<void()> handler) {
  // The event data is dropped, so the handler works equally for taps and for the repeat's null.
  listeners.push_back(OnClick.Subscribe([handler = std::move(handler)](const PointerEventData*) { handler(); }));
}

void MenuButton::EnableHoldRepeat() {
  touchHoldEnabled = true;
  listeners.push_back(OnHoldStart.Subscribe([this] { OnHoldStart_Click(); }));
  listeners.push_back(OnHoldEnd.Subscribe([this](const PointerEventData*) { OnHoldEnd_Click(); }));
}

bool MenuButton::TakesPointer() const { return UiSystem::IsInteractable(GetGameObject()); }

void MenuButton::OnPointerDown(PointerEventData&) {
  GameObject* node = button.Get();
  Image* image = buttonImage.Get();
  if (!node || !image || !TakesPointer()) return;
  if (_isClickScaleEnabled) {
    // Worked out from the rest colour, not the current tint, so quick presses don't darken further
    // each time. White at 0.6 becomes 0.6 grey, with alpha kept.
    pressedColor = Color(initialColor.R * colorDarkenAmount, initialColor.G * colorDarkenAmount,
                         initialColor.B * colorDarkenAmount, initialColor.A);
    float seconds = pushSequenceDuration / 2;
    buttonScaleTween.Kill();
    buttonScaleTween = Tweens::Scale(node->GetTransform(), targetScale, seconds);
    buttonColorTween.Kill();
    buttonColorTween = ui::TintTo(*image, pressedColor, seconds);
  }
  if (touchHoldEnabled) OnHoldStart.Raise();
}

void MenuButton::OnPointerUp(PointerEventData& eventData) {
  GameObject* node = button.Get();
  Image* image = buttonImage.Get();
  if (!node || !image) return;
  if (_isClickScaleEnabled) {
    buttonScaleTween.Kill();
    buttonScaleTween = Tweens::Scale(node->GetTransform(), initialScaleAmount, ReleaseSeconds);
    buttonColorTween.Kill();
    // The colour snaps back at once, while the scale takes 0.1 s.
    image->Tint = initialColor;
  }
  // Always, so that a hold begun here ends even if the menu stopped taking touches meanwhile.
  if (touchHoldEnabled) OnHoldEnd.Raise(&eventData);
}

void MenuButton::OnPointerClick(PointerEventData& eventData) {
  if (!TakesPointer()) return;
  // Tested before the active state, so a button that is both forbidden and inactive still explains
  // itself.
  if (_isButtonForbidden) {
    if (PersistentUIManager* hub = PersistentUIManager::Instance()) {
      hub->ShowMessageWarningToUser(LocalizedText::Get(_buttonForbiddenExplanationLocalizationKey), 0);
    }
    return;
  }
  if (!_isButtonActive && !_clickAlwaysActive) return;
  if (ButtonClickMakesSound) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayButtonClickSound();
  }
  OnClick.Raise(&eventData);
}

void MenuButton::OnButtonActiveStatusChanged(bool active) {
  if (active) {
    OnButtonActive();
  } else {
    OnButtonDeactive();
  }
}

void MenuButton::OnButtonAttentionStatusChanged(bool attention) {
  SetAllActive(_objectsToBeActiveOnButtonActive, attention);
}

void MenuButton::OnButtonActive() {
  _isButtonActive = true;
  if (Image* shadow = _buttonDisabledShadowSprite.Get()) shadow->GetGameObject().SetActive(false);
  OnButtonAttentionStatusChanged(true);
  SetAllActive(_objectsToBeActiveOnButtonDeactive, false);
}

void MenuButton::OnButtonDeactive() {
  // An always-active button stays active and uncovered here, though its two object lists still
  // switch.
  _isButtonActive = _buttonAlwaysActive;
  Image* shadow = _buttonDisabledShadowSprite.Get();
  if (shadow && !_isButtonActive) shadow->GetGameObject().SetActive(true);
  OnButtonAttentionStatusChanged(false);
  SetAllActive(_objectsToBeActiveOnButtonDeactive, true);
}

void MenuButton::SetButtonUnpressedColor(Color color, bool setColor) {
  initialColor = color;
  // Without setColor the image keeps its present tint, and the new rest colour first shows at the
  // next release.
  if (!setColor) return;
  if (Image* image = buttonImage.Get()) {
    buttonColorTween.Kill();
    buttonColorTween = ui::TintTo(*image, color, 0);
  }
}

void MenuButton::OnHoldStart_Click() {
  // Stops any earlier repeat, so that two never click side by side.
  touchHoldClickCoroutine.Stop();
  touchHoldClickCoroutine = StartRoutine(HoldRepeat());
}

void MenuButton::OnHoldEnd_Click() { touchHoldClickCoroutine.Stop(); }

// Held for one second, this clicks at about 0.5, 0.7 and 0.9 s; a release before 0.5 s yields no
// click from here. The loop has no exit of its own and ends through the handle's Stop.
Routine MenuButton::HoldRepeat() {
  co_await WaitForSeconds(HoldFirstClickSeconds);
  for (;;) {
    OnClick.Raise(nullptr);
    co_await WaitForSeconds(HoldRepeatSeconds);
  }
}

}  // namespace torvane
