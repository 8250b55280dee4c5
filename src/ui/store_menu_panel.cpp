/*
 * Runs the store screen: the scrolling list, the pulse of price badges and the panel with the
 * balances. Opening the panel refreshes the listed entries, writes the balances and subscribes to
 * coin and gem changes; closing drops those subscriptions. Opening at a section reaches the scroll
 * handler one frame later, and the handler needs its Start to have found the scroll view.
 */
#include "ui/store_menu_panel.h"

#include "economy/player.h"
#include "engine/time.h"
#include "engine/tweens.h"

namespace torvane {

// --- StoreMenuScrollHandler ---

void StoreMenuScrollHandler::Start() {
  scrollRect = GetGameObject().GetComponent<ScrollView>();
  if (ScrollView* scroll = scrollRect.Get()) scroll->SetVerticalNormalizedPosition(1);
}

// An index outside activationPositions is ignored, as is a call before Start. The running tween is
// killed first, or it would keep pulling the list towards the previous section.
void StoreMenuScrollHandler::ScrollToPosition(int index, bool instant) {
  ScrollView* scroll = scrollRect.Get();
  if (!scroll || index < 0 || index >= static_cast<int>(activationPositions.size())) return;
  const float target = activationPositions[static_cast<size_t>(index)].Y;
  scrollTween.Kill();
  if (instant) {
    scroll->SetVerticalNormalizedPosition(target);
    return;
  }
  Ref<ScrollView> view(scroll);
  scrollTween = Tweens::To<float>(
      scroll, [view] { return view ? view->VerticalNormalizedPosition() : 1.0f; },
      [view](float value) {
        if (view) view->SetVerticalNormalizedPosition(value);
      },
      target, 0.3f);
}

// --- StorePriceAttentionDrawer ---

void StorePriceAttentionDrawer::OnEnable() { pulse = StartRoutine(Pulse()); }

void StorePriceAttentionDrawer::OnDisable() {
  pulse.Stop();
  // The pulse can be stopped halfway, so the scale is put back here.
  GetTransform().LocalScale = startScale;
}

// With the defaults and a start scale of 1, the badge grows to 1.1 in about 0.2 s, shrinks as
// long, then rests 2 s. A frame's step can overshoot, hence the exact reset before the rest.
Routine StorePriceAttentionDrawer::Pulse() {
  Transform& transform = GetTransform();
  while (true) {
    while (transform.LocalScale.X < startScale.X + scaleAmount) {
      const float step = scaleSpeed * static_cast<float>(Time::DeltaTime());
      transform.LocalScale = transform.LocalScale + Vector3(step, step, step);
      co_await NextFrame();
    }
    while (transform.LocalScale.X > startScale.X) {
      const float step = scaleSpeed * static_cast<float>(Time::DeltaTime());
      transform.LocalScale = transform.LocalScale - Vector3(step, step, step);
      co_await NextFrame();
    }
    transform.LocalScale = startScale;
    co_await WaitForSeconds(waitTimeBetweenScales);
  }
}

// --- StoreMenuPanel ---

void StoreMenuPanel::MenuOpen() {
  for (const Ref<IAPEntry>& entry : iapEntriesToRefreshOnOpen) {
    if (IAPEntry* e = entry.Get()) e->RefreshEntry();
  }
  UpdateCurrencyTexts(0);
  coinsChanged = Player::OnCoinsChanged.Subscribe([this](const BigInteger& coins) { UpdateCurrencyTexts(coins); });
  gemsChanged = Player::OnGemsChanged.Subscribe([this](const BigInteger& gems) { UpdateCurrencyTexts(gems); });
  MenuPanel::MenuOpen();
}

void StoreMenuPanel::MenuClose(bool) {
  coinsChanged.Reset();
  gemsChanged.Reset();
  MenuPanel::MenuClose(false);
}

void StoreMenuPanel::MenuOpenAndScrollToIndex(int index) {
  MenuOpen();
  StartRoutine(ScrollNextFrame(index));
}

Routine StoreMenuPanel::ScrollNextFrame(int index) {
  co_await NextFrame();
  if (StoreMenuScrollHandler* scroll = storeMenuScrollHandler.Get()) scroll->ScrollToPosition(index, true);
}

// The argument is not read: both texts come from the player, so MenuOpen can pass 0.
void StoreMenuPanel::UpdateCurrencyTexts(const BigInteger&) {
  const Player* player = Player::Instance();
  if (!player) return;
  if (Text* text = moneyText.Get()) text->Value = player->GetCoinsString();
  if (Text* text = gemsText.Get()) text->Value = player->GetGems().ToString();
}

}  // namespace torvane
