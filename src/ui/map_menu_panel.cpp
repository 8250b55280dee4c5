/*
 * Fills the map's board entries from MapManager and Player, and scrolls a newly opened map to the
 * current board. MenuOpen serves as both opening and refresh: the coin event subscribed on opening
 * calls it again, and the _menuOpen flag ends that later pass after the refill. Closing or
 * destroying the panel drops the subscription. An entry keeps the state it was last given and
 * hands a click to MapManager with its board number.
 */
#include "ui/map_menu_panel.h"

#include <cmath>
#include <string>

#include "core/big_integer_utils.h"
#include "core/localization_keys.h"
#include "core/localized_text.h"
#include "economy/map_manager.h"
#include "economy/player.h"
#include "engine/ui_rect_transform.h"
#include "engine/ui_system.h"

namespace torvane {
namespace {

void SetShown(GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

// Where an element's pivot lies in another element's own units.
bool PivotIn(const RectTransform& element, const RectTransform& space, Vector2& local) {
  // The way through screen space means the two elements need not share a parent. On false the
  // caller must not use local.
  return space.ScreenToLocal(element.LocalToScreen().Apply({0, 0}), local);
}

}  // namespace

// --- MapBoardEntryUI ---

void MapBoardEntryUI::SetEntry(bool unlocked, const BigInteger& price, bool isActive) {
  if (Text* t = boardNameText.Get()) {
    t->Value = LocalizedText::Get(LocalizationKeys::MapMenuBoardTitle, std::to_string(boardNum));
  }
  // The active colour goes over the state's; a colour already at rest is not tinted again, so a
  // refill at each coin change starts no tweens.
  const Color rest = isActive ? activeBoardObjectColor : unlocked ? unlockedBoardObjectColor : lockedBoardObjectColor;
  // Both the stored rest colour and the tint on show must match. A button caught in mid-tween, or
  // one without an image, fails the test and is set again.
  if (MenuButton* b = button.Get(); b && !(b->RestColor() == rest && b->buttonImage && b->buttonImage->Tint == rest)) {
    b->SetButtonUnpressedColor(rest, true);
  }
  SetShown(lockedIcon ? &lockedIcon->GetGameObject() : nullptr, !unlocked);
  SetShown(lockedOverlay ? &lockedOverlay->GetGameObject() : nullptr, !unlocked);
  SetShown(costPanel.Get(), !unlocked);
  if (Text* t = costText.Get()) t->Value = BigIntegerUtils::bigIntegerToString(price);
  unlockCost = price;
  const Player* player = Player::Instance();
  if (Image* background = costPanelBackground.Get()) {
    // Without a player the price reads as unaffordable.
    background->Tint =
        player && player->CanAfford(price) ? lockedBoardAffordableColor : lockedBoardUnaffordableColor;
  }
  isUnlocked = unlocked;
}

// The static is initialised on the first call, and later calls hand out the same sprite. The
// drawing tests each pixel's centre against a few shapes, so edges are hard, with no blended
// pixels.
SpritePtr MapBoardEntryUI::LockSprite() {
  constexpr int Width = 56, Height = 64;
  static const SpritePtr lock = Sprite::DrawnAhead(Width, Height, [] {
    Bitmap bitmap(Width, Height);
    const float cx = Width / 2.0f;
    // The shackle: the upper half of a ring standing on the body.
    constexpr float ShackleTop = 4, Outer = 17, Thickness = 7, BodyTop = 28;
    // The ring's centre is at 4 + 17 = 21, and its legs run on from there to the body at 28. Below
    // the centre, the test for |dx| of at least 10 keeps the legs' inner sides straight, where the
    // ring alone would curve inwards.
    const float cy = ShackleTop + Outer;
    for (int y = 0; y < Height; ++y) {
      for (int x = 0; x < Width; ++x) {
        const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
        const float dx = px - cx, dy = py - cy;
        const float d = std::sqrt(dx * dx + dy * dy);
        const bool ring = d <= Outer && d >= Outer - Thickness && (py <= cy || std::fabs(dx) >= Outer - Thickness);
        const bool shackle = ring && py < BodyTop;
        // The body, its corners rounded, with a keyhole left clear.
        const float left = 4, right = Width - 4.0f, bottom = Height - 2.0f, corner = 6;
        bool body = px >= left && px <= right && py >= BodyTop && py <= bottom;
        if (body) {
          // ex and ey tell how far the point lies inside a corner's square, and are 0 elsewhere.
          // At (4.5, 28.5) both are 5.5, and 60.5 is over 36, so that pixel is cut away.
          const float ex = std::fmax(std::fmax(left + corner - px, px - (right - corner)), 0.0f);
          const float ey = std::fmax(std::fmax(BodyTop + corner - py, py - (bottom - corner)), 0.0f);
          body = ex * ex + ey * ey <= corner * corner;
        }
        // A disc of radius 4 centred at height 41, with a slot 3 wide running 11 down from its
        // centre.
        const float kx = px - cx, ky = py - (BodyTop + 13);
        const bool keyhole = (kx * kx + ky * ky <= 16) || (std::fabs(kx) <= 1.5f && ky >= 0 && ky <= 11);
        if ((shackle || body) && !keyhole) bitmap.SetPixel(x, y, Color::White());
      }
    }
    return bitmap;
  });
  return lock;
}

void MapBoardEntryUI::OnPointerClick(PointerEventData&) { AttemptToLoadBoard(); }

void MapBoardEntryUI::AttemptToLoadBoard() {
  if (MapManager* map = MapManager::Instance()) map->AttemptToLoadBoard(boardNum);
}

// --- MapMenuPanel ---

void MapMenuPanel::FillEntries() {
  const MapManager* map = MapManager::Instance();
  if (!map) return;
  const int current = Player::GetGameCurrentBoardIndex();
  for (size_t i = 0; i < boardObjects.size(); ++i) {
    MapBoardEntryUI* entry = boardObjects[i].Get();
    if (!entry) continue;
    auto [unlocked, price] = map->GetBoardLevelUnlockCostAndStatus(entry->boardNum);
    // The active mark goes by list position, the lock and price by boardNum. The two agree only
    // while position i holds board i + 1.
    entry->SetEntry(unlocked, price, static_cast<int>(i) == current);
  }
}

void MapMenuPanel::MenuOpen() {
  FillEntries();
  if (_menuOpen) return;
  _menuOpen = true;
  ShowMenuOnOpen(false);
  // The board index counts from 0 and ScrollToBoard from 1: index 2 asks for board 3, which is
  // boardObjects[2].
  StartRoutine(ScrollToBoard(Player::GetGameCurrentBoardIndex() + 1));
  coinsChanged = Player::OnCoinsChanged.Subscribe([this](const BigInteger& coins) { OnCoinsChanged(coins); });
}

void MapMenuPanel::OnCoinsChanged(const BigInteger&) { MenuOpen(); }

void MapMenuPanel::MenuClose(bool) {
  // Dropped before the base class closes the panel, so a coin change during the fade cannot call
  // MenuOpen on a closing map.
  coinsChanged.Reset();
  MenuPanel::MenuClose(false);
}

void MapMenuPanel::OnDestroy() { coinsChanged.Reset(); }

Routine MapMenuPanel::ScrollToBoard(int boardNum) {
  // The entries have just been filled and shown, so their positions are read only after the
  // frame's end and a forced layout.
  co_await EndOfFrame();
  UiSystem::UpdateLayout();
  ScrollView* scroll = scrollRect.Get();
  if (!scroll || boardNum < 1 || boardNum > static_cast<int>(boardObjects.size())) co_return;
  MapBoardEntryUI* entry = boardObjects[boardNum - 1].Get();
  RectTransform* content = scroll->Content.Get();
  auto* space = scroll->GetGameObject().GetComponent<RectTransform>();
  auto* entryRect = entry ? entry->GetGameObject().GetComponent<RectTransform>() : nullptr;
  if (!content || !space || !entryRect) co_return;
  Vector2 c, e;
  if (!PivotIn(*content, *space, c) || !PivotIn(*entryRect, *space, e)) co_return;
  const Vector2 now = content->AnchoredPosition();
  // c - e is the offset from the entry's pivot to the content's. Using it as the position brings
  // the entry to where the content's pivot lies at position 0. With the content at 100, c.Y = 100
  // and e.Y = -300, the new position is 400: the content moves by 300 and the entry lands on 0. An
  // axis that does not scroll stays put.
  content->SetAnchoredPosition({scroll->Horizontal ? c.X - e.X : now.X, scroll->Vertical ? c.Y - e.Y : now.Y});
}

}  // namespace torvane
