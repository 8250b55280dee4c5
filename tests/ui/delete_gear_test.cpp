/*
 * Drops a settled gear on the trash can and checks which way the delete question sends it: to the
 * can on confirm, back to its stall on any of the cancels tried. SetUp buys the gear and notes its
 * stall; Drop starts the question and records the reply in answered and flyTo, which the tests
 * read after they press a button, send the back key or open another menu.
 */
#include <gtest/gtest.h>

#include "board/tile.h"
#include "board/trash_can.h"
#include "engine/input.h"
#include "store_test_support.h"

namespace torvane::testing {
namespace {

// The delete question's text with its power in place.
struct SpecText : ILocalizedTextSource {
  std::string GetLocalizedText(const std::string& key) override {
    return key == "DELETE_GEAR_MENU_GEAR_SPEC" ? "Delete level [PLACEHOLDER1]?" : "<" + key + ">";
  }
};

class DeleteGearTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    LocalizedText::SetSource(&spec);
    LaunchStore();
    gear = market->BuyItem(7, true, "ad", 0);
    // The bought gear flies into its stall first; its location is read once it has landed.
    RunFor(0.7);
    stall = gear->GetPlayableLocation();
    trash = Engine::Find("trash_can")->GetComponent<TrashCan>();
  }
  void TearDown() override {
    // The base tears down with spec still in use; the source is then switched so that it no longer
    // points into this fixture.
    StoreTest::TearDown();
    LocalizedText::SetSource(&texts);
  }
  // A drop on the trash can, and where the drag is then told to fly.
  void Drop() {
    // Reset so that a second drop in one test is judged by itself. flyTo keeps its former value
    // until the callback runs, so check answered as well.
    answered = false;
    trash->ConfirmMove(*gear, stall, [this](IPlayableLocation* to) {
      answered = true;
      flyTo = to;
    });
  }

  SpecText spec;
  GearHandler* gear = nullptr;
  IPlayableLocation* stall = nullptr;
  TrashCan* trash = nullptr;
  bool answered = false;
  IPlayableLocation* flyTo = nullptr;
};

TEST_F(DeleteGearTest, TheTrashCanAsksWithTheGearShownAndDeletesOnlyOnConfirm) {
  Drop();
  ASSERT_TRUE(hub->IsDeleteGearMenuOpen());
  EXPECT_FALSE(answered) << "the trash can waits for the answer";
  EXPECT_EQ(hub->DeleteGearMenuPanelUI->_gearToBeDeletedText->Value, "Delete level 7?");
  EXPECT_EQ(hub->DeleteGearMenuPanelUI->_gearToBeDeleted->GetGearPower(), 7);
  EXPECT_EQ(hub->DeleteGearMenuPanelUI->_gearToBeDeleted->GetGearState(), GearState::Showcase);
  Engine::Find("DeleteGearConfirm")->GetComponent<MenuButton>()->OnClick.Raise(nullptr);
  EXPECT_TRUE(answered);
  EXPECT_EQ(flyTo, trash);
  EXPECT_FALSE(hub->IsDeleteGearMenuOpen());
}

TEST_F(DeleteGearTest, TheBackKeyOrAnyOtherCloseSendsTheGearBack) {
  Drop();
  // The key is only queued here; the next frame handles it.
  Input::PushBackKey();
  Engine::Step(Step);
  EXPECT_FALSE(hub->IsDeleteGearMenuOpen());
  EXPECT_TRUE(answered);
  EXPECT_EQ(flyTo, stall);

  Drop();
  hub->OpenStoreMenu();
  EXPECT_TRUE(answered) << "a menu that closes the others cancels the question";
  EXPECT_EQ(flyTo, stall);
}

TEST_F(DeleteGearTest, TheDialogNeedsItsGear) {
  // Opened directly, with no gear handed over, the panel must not stay open.
  hub->DeleteGearMenuPanelUI->MenuOpen();
  EXPECT_FALSE(hub->IsDeleteGearMenuOpen());
}

}  // namespace
}  // namespace torvane::testing
