/*
 * Drives menu panels through opening, closing and parking by stepping engine time, and checks what
 * a player would see, touch or hear at each stage. The fixture builds a panel with its own canvas
 * group and one listed object and keeps pointers to both, so the tests read the results straight
 * from them. A panel from MakePanel is stepped once before use, which lets its start-up hide run.
 * Fades are then sampled partway and after their end, while input flags and the close sound are
 * checked right after the call. The pop-up tests reuse this fixture with their own builder.
 */
#include "ui/menu_panel.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/ui_builder.h"
#include "ui/confirmation_menu_panel.h"
#include "ui/menu_slide_in.h"
#include "ui/peak_n_hide_sub_menu_panel.h"
#include "ui_test_support.h"

namespace torvane {
namespace {

// A panel as a scene holds it: a display group, one listed object, and the sound to hear it close.
class MenuPanelTest : public testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    audio = LaunchAudio();
    canvas = ui::CreateCanvas("canvas");
  }

  template <typename T = MenuPanel>
  T* MakePanel() {
    // Each call overwrites group and listed, so the checks below look at the panel built last.
    return AddAwake<T>(
        "panel",
        [&](GameObject& object, T& panel) {
          object.AddComponent<RectTransform>();
          group = ui::AddCanvasGroup(object, 1, true, true);  // left shown: the set-up must hide it
          panel.menuCanvasGroup = group;
          listed = GameObject::Create("listed", &object);
          panel._menuObjectsToDisableOnClose.push_back(listed);
        },
        &canvas->GetGameObject());
  }

  // Stops the source after reading it, so each call reports only a sound started since the one
  // before. Calling it and ignoring the result clears an earlier sound.
  bool CloseSoundPlayed() {
    bool played = audio->MenuCloseAudioSource->IsPlaying();
    audio->MenuCloseAudioSource->Stop();
    return played;
  }

  // Alpha is left out on purpose: these three switch at once with the call, while alpha follows
  // over the length of the fade.
  void ExpectShown(bool shown) {
    EXPECT_EQ(listed->ActiveSelf(), shown);
    EXPECT_EQ(group->Interactable, shown);
    EXPECT_EQ(group->BlocksInput, shown);
  }

  AudioManager* audio = nullptr;
  Canvas* canvas = nullptr;
  CanvasGroup* group = nullptr;
  GameObject* listed = nullptr;
};

TEST_F(MenuPanelTest, StartsHiddenOpensWithAFadeAndClosesWithItsSound) {
  MenuPanel* panel = MakePanel();
  Engine::Step(Step);
  EXPECT_FALSE(panel->IsMenuOpen());
  EXPECT_EQ(group->Alpha, 0);
  ExpectShown(false);
  EXPECT_FALSE(CloseSoundPlayed()) << "the hide at start-up is silent";

  panel->MenuOpen();
  EXPECT_TRUE(panel->IsMenuOpen());
  ExpectShown(true);  // touches and objects at once, before the fade
  RunFor(0.2);
  EXPECT_GT(group->Alpha, 0);
  // The bound lies above 1 because the opening ease may overshoot before it settles; by 0.4
  // seconds alpha must be exactly 1.
  EXPECT_LT(group->Alpha, 1.2f);
  RunFor(0.2);
  EXPECT_FLOAT_EQ(group->Alpha, 1);
  EXPECT_FALSE(CloseSoundPlayed()) << "opening plays no sound";

  panel->MenuClose(false);
  EXPECT_TRUE(CloseSoundPlayed());
  EXPECT_FALSE(panel->IsMenuOpen());
  ExpectShown(false);  // deaf to touches from the start of its fade
  // No step has run since the close, so the fade has not moved alpha yet.
  EXPECT_GT(group->Alpha, 0);
  RunFor(0.4);
  EXPECT_FLOAT_EQ(group->Alpha, 0);
}

TEST_F(MenuPanelTest, CloseRulesByState) {
  struct Case {
    const char* Name;
    bool OpenFirst;
    bool Instant;
    bool Sound;
    // Compared for equality, so false also demands that alpha is still above zero right after the
    // call.
    bool AlphaZeroAtOnce;
  };
  const Case cases[] = {
      {"animated close of an open panel", true, false, true, false},
      {"instant close of an open panel is silent", true, true, false, true},
      {"closing a closed panel is silent but still hides", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    MenuPanel* panel = MakePanel();
    Engine::Step(Step);
    if (c.OpenFirst) {
      panel->MenuOpen();
      RunFor(0.5);
    } else {
      // A closed panel shown by hand still gets hidden by its close.
      group->Alpha = 1;
      listed->SetActive(true);
      group->Interactable = group->BlocksInput = true;
    }
    // Drops any sound left from the preparation, so the next check hears this close alone.
    CloseSoundPlayed();
    panel->MenuClose(c.Instant);
    EXPECT_EQ(CloseSoundPlayed(), c.Sound);
    ExpectShown(false);
    EXPECT_EQ(group->Alpha == 0, c.AlphaZeroAtOnce);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(group->Alpha, 0);
    // The old panel goes before the next case builds its own under the same name.
    GameObject::Destroy(&panel->GetGameObject());
    Engine::Step(Step);
  }
}

TEST_F(MenuPanelTest, OpeningDuringTheCloseFadeFadesInFromWhereItWas) {
  MenuPanel* panel = MakePanel();
  Engine::Step(Step);
  panel->MenuOpen();
  RunFor(0.5);
  panel->MenuClose(false);
  RunFor(0.1);
  float midway = group->Alpha;
  ASSERT_GT(midway, 0);
  ASSERT_LT(midway, 1);
  panel->MenuOpen();
  Engine::Step(Step);
  // A fade that restarted from zero, or a close fade still running, would leave alpha at or below
  // midway after this single step.
  EXPECT_GT(group->Alpha, midway) << "the close fade stopped and the open fade took over from its alpha";
  RunFor(0.5);
  EXPECT_FLOAT_EQ(group->Alpha, 1);
  EXPECT_TRUE(panel->IsMenuOpen());
}

// Parking takes away input and the listed objects but keeps the open state and alpha, so regaining
// the context can bring the panel back without a fade. The last part shows that a panel closed
// beforehand is not revived by the same pair of calls.
TEST_F(MenuPanelTest, ParkingLeavesAnOpenPanelOpenButDeafAndDoesNothingToAClosedOne) {
  MenuPanel* panel = MakePanel();
  Engine::Step(Step);
  panel->PrepToGainContext();
  ExpectShown(false);

  panel->MenuOpen();
  RunFor(0.5);
  panel->PrepToLoseContext();
  EXPECT_TRUE(panel->IsMenuOpen());
  EXPECT_FLOAT_EQ(group->Alpha, 1);
  ExpectShown(false);
  panel->PrepToGainContext();
  ExpectShown(true);

  panel->MenuClose(true);
  panel->PrepToLoseContext();
  panel->PrepToGainContext();
  ExpectShown(false);
}

TEST_F(MenuPanelTest, OwnBackgroundPanelFadesGentlyLeavesItsObjectsAndClosesSilently) {
  auto* panel = MakePanel<MenuPanelWithOwnBackground>();
  Engine::Step(Step);
  panel->MenuOpen();
  // Checked one by one instead of with ExpectShown, because here the listed object stays off while
  // the group takes input.
  EXPECT_FALSE(listed->ActiveSelf()) << "its object list is not touched";
  EXPECT_TRUE(group->Interactable);
  RunFor(0.2);
  // InOutSine is halfway at half time; OutBack would be well past it.
  EXPECT_NEAR(group->Alpha, 0.5f, 0.05f);
  RunFor(0.2);
  EXPECT_FLOAT_EQ(group->Alpha, 1);
  panel->MenuClose(false);
  EXPECT_FALSE(CloseSoundPlayed());
  EXPECT_FALSE(group->BlocksInput);
  RunFor(0.4);
  EXPECT_FLOAT_EQ(group->Alpha, 0);
}

TEST_F(MenuPanelTest, ConfirmationDialogOpensOnlyWithItsQuestionAndKeepsItsAction) {
  Text* description = nullptr;
  auto* dialog = AddAwake<ConfirmationMenuPanel>("dialog", [&](GameObject& object, ConfirmationMenuPanel& d) {
    object.AddComponent<RectTransform>();
    description = ui::CreateText("description", object, "");
    d.descriptionText = description;
  });
  Engine::Step(Step);
  {
    // The open without a question must log an error and leave the dialog closed, since it would
    // have neither text nor action to offer.
    LogCapture log;
    dialog->MenuOpen();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Use MenuOpen() instead."));
  }
  EXPECT_FALSE(dialog->IsMenuOpen());

  int accepted = 0;
  dialog->MenuOpen("Sure?", [&] { ++accepted; });
  EXPECT_TRUE(dialog->IsMenuOpen());
  EXPECT_EQ(description->Value, "Sure?");
  dialog->OnClickDecline();
  EXPECT_EQ(accepted, 0);
  // Neither the decline before nor the first accept clears the stored action, so two accepts run
  // it twice.
  dialog->OnClickAccept();
  dialog->OnClickAccept();
  EXPECT_EQ(accepted, 2) << "the action stays set after an accept";
}

class PeakNHideTest : public MenuPanelTest {
 protected:
  PeakNHideSubMenuPanel* MakePopup() {
    return AddAwake<PeakNHideSubMenuPanel>("popup", [&](GameObject& object, PeakNHideSubMenuPanel& p) {
      object.AddComponent<RectTransform>();
      group = ui::AddCanvasGroup(object);
      p.menuCanvasGroup = group;
      // The chained assignments give the fixture and the pop-up the same objects, so the tests can
      // read text and tint directly.
      p.peakNHideText = text = ui::CreateText("amount", object, "");
      p.peakNHidePanelImage = image = ui::CreateImage("background", object);
      p.positiveColor = Color::Green();
      p.negativeColor = Color::Red();
    });
  }
  Vector3 Place(PeakNHideSubMenuPanel* p) const { return p->GetTransform().LocalPosition; }

  Text* text = nullptr;
  Image* image = nullptr;
};

TEST_F(PeakNHideTest, PopUpSlidesInHoldsAndSlidesOutInThreePointEightSeconds) {
  PeakNHideSubMenuPanel* popup = MakePopup();
  Engine::Step(Step);
  const Vector3 hidden = popup->submenuPosWhenMenuDisabled, shown = popup->submenuPosWhenMenuEnabled;
  EXPECT_EQ(Place(popup), hidden);

  // All waits count from this one moment, so rounding to whole steps does not add up. The pop-up
  // is in place by 0.5, holds until 3.5 and has left by 3.8; 3.6 and 3.7 therefore fall within the
  // exit and 3.85 just after it.
  double start = Time::GameTime();
  popup->MenuOpen("+1.23m", true);
  EXPECT_EQ(text->Value, "+1.23m");
  EXPECT_EQ(image->Tint, Color::Green());
  RunUntil(start + 0.5);
  EXPECT_FLOAT_EQ(group->Alpha, 1);
  EXPECT_EQ(Place(popup), shown);
  RunUntil(start + 3.3);
  EXPECT_EQ(Place(popup), shown) << "holds for three seconds";
  RunUntil(start + 3.6);
  EXPECT_LT(group->Alpha, 1);
  RunUntil(start + 3.7);
  EXPECT_TRUE(popup->RunningSequence().IsActive()) << "still leaving";
  RunUntil(start + 3.85);
  EXPECT_FLOAT_EQ(group->Alpha, 0);
  EXPECT_EQ(Place(popup), hidden);
  EXPECT_FALSE(popup->RunningSequence().IsActive());
  // It never counts as open nor takes touches, so its end is silent.
  EXPECT_FALSE(popup->IsMenuOpen());
  EXPECT_FALSE(group->BlocksInput);
  EXPECT_FALSE(CloseSoundPlayed());
}

TEST_F(PeakNHideTest, ANewPopUpRestartsAtOnceFromTheHiddenPlace) {
  PeakNHideSubMenuPanel* popup = MakePopup();
  Engine::Step(Step);
  popup->MenuOpen("+5", true);
  RunFor(1);
  ASSERT_FLOAT_EQ(group->Alpha, 1);
  double second = Time::GameTime();
  popup->MenuOpen("-500", false);
  // Read without a step in between: the reset to the hidden place and zero alpha has to happen
  // inside MenuOpen.
  EXPECT_EQ(Place(popup), popup->submenuPosWhenMenuDisabled);
  EXPECT_EQ(group->Alpha, 0);
  EXPECT_EQ(text->Value, "-500");
  EXPECT_EQ(image->Tint, Color::Red());
  // The first pop-up began one second earlier, so its end would come 3.8 - 1 = 2.8 seconds from
  // here. At 3.2 only the second one's hold can explain a full alpha.
  RunUntil(second + 3.2);
  EXPECT_FLOAT_EQ(group->Alpha, 1) << "the first pop-up's end (2.8 s from here) no longer applies";
  RunUntil(second + 3.85);
  EXPECT_FLOAT_EQ(group->Alpha, 0);
}

TEST_F(MenuPanelTest, SlideInComesUpWhenEnabledAndGoesDownAndOffOnClose) {
  GameObject* menu = nullptr;
  auto* slide = AddAwake<MenuSlideIn>("slide", [&](GameObject& object, MenuSlideIn& s) {
    menu = GameObject::Create("menu", &object);
    s.menuCanvas = menu;
  });
  // Checked before any step, so the menu must already sit at its hidden height once the component
  // is awake.
  EXPECT_EQ(menu->GetTransform().LocalPosition.Y, MenuSlideIn::HiddenY);
  RunFor(1);
  EXPECT_FLOAT_EQ(menu->GetTransform().LocalPosition.Y, 0);
  slide->CloseMenu();
  RunFor(0.5);
  EXPECT_TRUE(menu->ActiveSelf());
  // Half of the one-second way down; the tolerance of 5 allows for the step in which the sample
  // falls. The object is switched off only at the end, or the slide would not be seen.
  EXPECT_NEAR(menu->GetTransform().LocalPosition.Y, MenuSlideIn::HiddenY / 2, 5);
  RunFor(0.5);
  EXPECT_FALSE(menu->ActiveSelf());
}

}  // namespace
}  // namespace torvane
