/*
 * Opens the map menu in a running game and checks how its board entries look, where the list
 * scrolls and what a tap on an entry does. LaunchGame sets the coins, and board changes are waited
 * for with RunUntilBoard, because loading takes time. The map panel outlives the change of board,
 * so an entry looked up once can still be checked after travelling.
 */
#include <gtest/gtest.h>

#include "board_menus_test_support.h"

namespace torvane::testing {
namespace {

using MapMenuTest = BoardMenusTest;

TEST_F(MapMenuTest, OpenedOnTheThirdBoardItScrollsThereAndMarksItActive) {
  LaunchGame(0);
  // Levels count from 0, so 2 is the third board, whose title below reads 3.
  SaveSystem::UnlockLevel(1);
  SaveSystem::UnlockLevel(2);
  LevelManager::LoadLevel(2);
  RunUntilBoard(2);
  MapManager::Instance()->OpenMapMenuPanel();
  ASSERT_TRUE(hub->IsMapMenuOpen());
  EXPECT_FALSE(hub->IsAnyMenuOpen()) << "the map is not a main menu";
  RunFor(0.5);

  MapBoardEntryUI& third = *Map().boardObjects[2].Get();
  EXPECT_EQ(third.button->RestColor(), third.activeBoardObjectColor);
  EXPECT_EQ(Map().boardObjects[0]->button->RestColor(), third.unlockedBoardObjectColor);
  EXPECT_EQ(Map().boardObjects[3]->button->RestColor(), third.lockedBoardObjectColor);
  EXPECT_EQ(third.boardNameText->Value, "<MAP_MENU_BOARD_TITLE 3>");
  // The third entry's top is at the top of the view, the first is scrolled out of it.
  auto* view = Map().scrollRect->GetGameObject().GetComponent<RectTransform>();
  const Rect viewBox = view->ScreenBounds();
  const Rect thirdBox = third.GetGameObject().GetComponent<RectTransform>()->ScreenBounds();
  const Rect firstBox = Map().boardObjects[0]->GetGameObject().GetComponent<RectTransform>()->ScreenBounds();
  // Screen y grows upwards here. The third entry's top may pass the view's top by less than a
  // pixel, while the first entry's lower edge must lie at or above it.
  EXPECT_LT(thirdBox.Max().Y, viewBox.Max().Y + 1);
  EXPECT_GT(thirdBox.Min().Y, viewBox.Min().Y);
  EXPECT_GT(firstBox.Min().Y, viewBox.Max().Y - 1);

  // A second open only refreshes: it neither scrolls nor subscribes again.
  const size_t handlers = Player::OnCoinsChanged.HandlerCount();
  RectTransform& content = *Map().scrollRect->Content.Get();
  // Moved back to the top by hand: if the second open scrolled again, the content would leave 0.
  content.SetAnchoredPosition({0, 0});
  hub->OpenMapMenu();
  RunFor(0.5);
  EXPECT_EQ(content.AnchoredPosition().Y, 0);
  EXPECT_EQ(Player::OnCoinsChanged.HandlerCount(), handlers);
  hub->CloseMapMenu();
  EXPECT_EQ(Player::OnCoinsChanged.HandlerCount(), handlers - 1);
}

TEST_F(MapMenuTest, ALockedBoardShowsAPadlockNotAPlainPatch) {
  LaunchGame(0);
  hub->OpenMapMenu();
  RunFor(0.5);
  EXPECT_FALSE(Map().boardObjects[0]->lockedIcon->GetGameObject().ActiveSelf()) << "board 1 is open";
  const Image& lock = *Map().boardObjects[1]->lockedIcon;
  EXPECT_TRUE(lock.GetGameObject().ActiveInHierarchy());
  ASSERT_NE(lock.Sprite, nullptr) << "a picture, not a plain patch";
  const Bitmap& picture = lock.Sprite->GetBitmap();
  // x and y are fractions of the picture from 0 up to but not including 1, with y counted from the
  // top, so the checks hold for any picture size. A pixel counts as solid above half opacity.
  auto solid = [&picture](float x, float y) {
    return picture.GetPixel(static_cast<int>(x * static_cast<float>(picture.Width())),
                            static_cast<int>(y * static_cast<float>(picture.Height())))
               .A > 0.5f;
  };
  // The bow of the shackle on top, clear inside it and around it, the body solid beside its keyhole.
  EXPECT_TRUE(solid(0.5f, 0.08f));
  EXPECT_FALSE(solid(0.5f, 0.3f));
  EXPECT_FALSE(solid(0.02f, 0.02f));
  EXPECT_TRUE(solid(0.25f, 0.75f));
  EXPECT_FALSE(solid(0.5f, 0.68f));
}

TEST_F(MapMenuTest, APriceReachedWhileOpenTurnsAffordableAndATapBuysAndLoadsTheBoard) {
  LaunchGame(500);
  hub->OpenMapMenu();
  MapBoardEntryUI& second = *Map().boardObjects[1].Get();
  EXPECT_FALSE(second.IsUnlocked());
  EXPECT_EQ(second.UnlockCost(), 10000);
  EXPECT_TRUE(second.costPanel->ActiveSelf());
  EXPECT_EQ(second.costPanelBackground->Tint, second.lockedBoardUnaffordableColor);

  // 500 + 9500 is exactly the cost of 10000, so a price just met counts as affordable. The menu is
  // not reopened; the open entry has to follow the change of coins.
  player->AddCoins(9500, true, false, false);
  EXPECT_EQ(second.costPanelBackground->Tint, second.lockedBoardAffordableColor);

  second.AttemptToLoadBoard();
  EXPECT_FALSE(hub->IsMapMenuOpen()) << "the board manager closes the map";
  RunUntilBoard(1);
  // The purchase takes the full price: 10000 - 10000 = 0.
  EXPECT_EQ(player->GetCoins(), 0);
  hub->OpenMapMenu();
  EXPECT_TRUE(second.IsUnlocked());
  EXPECT_FALSE(second.costPanel->ActiveSelf());
  EXPECT_FALSE(second.lockedIcon->GetGameObject().ActiveSelf());

  // An open board's entry only travels.
  Map().boardObjects[0]->AttemptToLoadBoard();
  RunUntilBoard(0);
  // The wallet was already empty, so reaching board 0 shows that travelling to an open board needs
  // no coins.
  EXPECT_EQ(player->GetCoins(), 0);
}

}  // namespace
}  // namespace torvane::testing
