#pragma once

#include <functional>
#include <vector>

#include "core/big_integer.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/tween.h"
#include "engine/ui_scroll_view.h"
#include "engine/ui_text.h"
#include "engine/vector3.h"
#include "ui/iap_entry.h"
#include "ui/menu_panel.h"

namespace torvane {

// Scrolls the store's list to a section: per section, y is the vertical normalised position
// (1 top, 0 bottom) that shows it.
class StoreMenuScrollHandler : public Component {
 public:
  // Scene.
  std::vector<Vector2> activationPositions;

  void ScrollToPosition(int index, bool instant);
  // The section tabs.
  void ScrollToPositionSmoothly(int index) { ScrollToPosition(index, false); }
  ScrollView* Scroll() const { return scrollRect.Get(); }

 protected:
  void Start() override;
  void OnDestroy() override { scrollTween.Kill(); }

 private:
  Ref<ScrollView> scrollRect;
  Tween scrollTween;
};

// A gentle pulse of a price badge's scale while it is enabled.
class StorePriceAttentionDrawer : public Component {
 public:
  float scaleAmount = 0.1f;
  float scaleSpeed = 0.5f;
  int waitTimeBetweenScales = 2;

 protected:
  void Awake() override { startScale = GetTransform().LocalScale; }
  void OnEnable() override;
  void OnDisable() override;

 private:
  Routine Pulse();
  Vector3 startScale = Vector3::One();
  RoutineHandle pulse;
};

// The store: its entries in sections, the coin and gem balances (followed only while open) and
// the section tabs. The hub opens and closes it.
class StoreMenuPanel : public MenuPanel {
 public:
  // Scene.
  Ref<Text> moneyText;
  Ref<Text> gemsText;
  Ref<StoreMenuScrollHandler> storeMenuScrollHandler;
  std::vector<Ref<IAPEntry>> iapEntriesToRefreshOnOpen;

  // Refreshes every listed entry, then fades in.
  void MenuOpen() override;
  // Always animated, whatever the caller asks.
  void MenuClose(bool instant) override;
  void MenuOpenAndScrollToIndex(int index);
  void UpdateCurrencyTexts(const BigInteger& ignored);

 private:
  Routine ScrollNextFrame(int index);

  Subscription coinsChanged;
  Subscription gemsChanged;
};

}  // namespace torvane
