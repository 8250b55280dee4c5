/*
 * Puts a menu button through taps, presses and holds and watches its scale, tint, shadow, sound,
 * toasts and click callback. Pointer events are queued and take effect on the next engine step, so
 * the helpers always pair a push with a step. A click reports whether it carried pointer data,
 * which tells an ordinary tap from a hold repeat. Table-driven tests destroy their button after
 * each case, since the next one is built in the same place and must receive the pointer alone.
 */
#include "ui/menu_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/log.h"
#include "engine/ui_builder.h"
#include "ui/interface_hub.h"
#include "ui/persistent_ui_manager.h"
#include "ui/ui_widgets.h"
#include "ui_test_support.h"

namespace torvane {
namespace {

const Color Rest(0.5f, 0.8f, 1.0f, 1);

// A button on the hub's screen, with the sound and the toasts to tell what a tap did.
class MenuButtonTest : public testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    audio = LaunchAudio();
    hub = CreateInterfaceHub();
    canvas = ui::CreateCanvas("canvas");
  }

  // Built as a scene would, with the given settings applied before it wakes.
  MenuButton* MakeButton(const std::function<void(MenuButton&)>& settings = nullptr) {
    GameObject* holder = GameObject::Create("holder", &canvas->GetGameObject());
    holder->AddComponent<RectTransform>()->StretchToParent();
    holder->SetActive(false);
    MenuButton* button = ui::CreateMenuButton("button", *holder, "Go", Rest, nullptr);
    if (settings) settings(*button);
    // A single field holds the subscription, so building another button replaces the earlier one
    // and clicks records the newest button's clicks. The time and the presence of data are kept
    // because the hold test needs both.
    subscription = button->OnClick.Subscribe([this](const PointerEventData* data) {
      clicks.push_back({Time::GameTime(), data != nullptr});
    });
    holder->SetActive(true);
    Engine::Step(Step);  // start and lay out
    return button;
  }

  // Valid once the button has been laid out, which MakeButton ensures by stepping the engine
  // before it returns.
  Vector2 CentreOf(MenuButton* button) {
    return button->GetGameObject().GetComponent<RectTransform>()->ScreenBounds().Center();
  }
  void Press(MenuButton* button) {
    Input::PushPointerDown(0, CentreOf(button));
    Engine::Step(Step);
  }
  void Release(MenuButton* button) {
    Input::PushPointerUp(0, CentreOf(button));
    Engine::Step(Step);
  }
  void Tap(MenuButton* button) {
    // Down and up arrive within one frame, the shortest tap there can be, and it must still count
    // as a click.
    Input::PushPointerDown(0, CentreOf(button));
    Input::PushPointerUp(0, CentreOf(button));
    Engine::Step(Step);
  }
  // Reading also stops the sound, so the next case starts silent. A second call for the same tap
  // would therefore return false.
  bool ClickSoundPlayed() {
    bool played = audio->ButtonClickAudioSource->IsPlaying();
    audio->ButtonClickAudioSource->Stop();
    return played;
  }
  std::string LastToast() { return hub->_errors.at(hub->LastToastIndex())->messageText->Value; }

  struct Click {
    double At;
    bool WithData;
  };
  AudioManager* audio = nullptr;
  PersistentUIManager* hub = nullptr;
  Canvas* canvas = nullptr;
  std::vector<Click> clicks;
  Subscription subscription;
};

TEST_F(MenuButtonTest, PressShrinksAndDarkensWhateverItsStateAndReleaseRestores) {
  struct Case {
    const char* Name;
    bool Active;
    bool Forbidden;
  };
  for (const Case& c : {Case{"active", true, false}, Case{"inactive", false, false}, Case{"forbidden", true, true}}) {
    SCOPED_TRACE(c.Name);
    MenuButton* button = MakeButton([&](MenuButton& b) {
      b._isButtonActive = c.Active;
      b._isButtonForbidden = c.Forbidden;
    });
    Transform& t = button->GetTransform();
    Image* image = button->buttonImage.Get();
    Press(button);
    // The shrink must be over within this time. The colour channels are scaled by 0.6, so red goes
    // from 0.5 to 0.3 and blue from 1 to 0.6, while alpha stays at 1 and the button does not turn
    // see-through.
    RunFor(0.1);
    EXPECT_NEAR(t.LocalScale.X, 0.9f, 1e-4);
    EXPECT_NEAR(image->Tint.R, Rest.R * 0.6f, 1e-4);
    EXPECT_NEAR(image->Tint.B, Rest.B * 0.6f, 1e-4);
    EXPECT_FLOAT_EQ(image->Tint.A, Rest.A);

    Release(button);
    EXPECT_EQ(image->Tint, Rest) << "the colour comes back at once";
    // Unlike the colour, the scale eases back, so shortly after the release it lies strictly
    // between 0.9 and 1.
    RunFor(0.05);
    float midway = t.LocalScale.X;
    EXPECT_GT(midway, 0.9f);
    EXPECT_LT(midway, 1.0f);
    // A press while the release still runs shrinks again from where it is.
    Press(button);
    Engine::Step(Step);
    // A press that restarted from full size would put the scale above midway here, and one that
    // jumped to the end would put it at 0.9.
    EXPECT_LT(t.LocalScale.X, midway);
    EXPECT_GT(t.LocalScale.X, 0.9f);
    Release(button);
    RunFor(0.2);
    EXPECT_FLOAT_EQ(t.LocalScale.X, 1);
    GameObject::Destroy(button->GetGameObject().Parent());
    Engine::Step(Step);
  }
}

TEST_F(MenuButtonTest, TapFiresSoundsOrExplainsByState) {
  struct Case {
    const char* Name;
    bool Active;
    bool ClickAlwaysActive;
    bool Forbidden;
    bool MakesSound;
    bool Fires;
    bool Sound;
    bool Explains;
  };
  // The rows follow one rule: a tap fires if the button is active or its clicks always go through,
  // unless it is forbidden, which wins over both and shows the explanation instead. The sound goes
  // with a click that fires and can be switched off without stopping the click.
  const Case cases[] = {
      {"active", true, false, false, true, true, true, false},
      {"active without its sound", true, false, false, false, true, false, false},
      {"inactive is silent and fires nothing", false, false, false, true, false, false, false},
      {"inactive but clicks always go through", false, true, false, true, true, true, false},
      {"forbidden only explains", true, false, true, true, false, false, true},
      {"forbidden and inactive explains too", false, true, true, true, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    MenuButton* button = MakeButton([&](MenuButton& b) {
      b._isButtonActive = c.Active;
      b._clickAlwaysActive = c.ClickAlwaysActive;
      b._isButtonForbidden = c.Forbidden;
      b._buttonForbiddenExplanationLocalizationKey = "WARNING_UNLOCK_BOARDS_IN_ORDER";
      b.ButtonClickMakesSound = c.MakesSound;
    });
    clicks.clear();
    // An empty message becomes the latest toast, so the explanation left by an earlier case cannot
    // be mistaken for this one's.
    hub->ShowMessageWarningToUser("", 0);
    Tap(button);
    EXPECT_EQ(clicks.size(), c.Fires ? 1u : 0u);
    if (!clicks.empty()) {
      EXPECT_TRUE(clicks[0].WithData);
    }
    EXPECT_EQ(ClickSoundPlayed(), c.Sound);
    EXPECT_EQ(LastToast() == "<WARNING_UNLOCK_BOARDS_IN_ORDER>", c.Explains);
    // The shadow depends on the active state alone: it also covers the inactive button whose
    // clicks go through, and leaves the forbidden but active one uncovered.
    EXPECT_EQ(button->DisabledShadow()->GetGameObject().ActiveSelf(), !c.Active) << "the shadow covers an inactive one";
    GameObject::Destroy(button->GetGameObject().Parent());
    Engine::Step(Step);
  }
}

TEST_F(MenuButtonTest, ActiveStateSwitchesTheShadowAndTheStateObjects) {
  GameObject* attention = GameObject::Create("attention");
  GameObject* whileInactive = GameObject::Create("whileInactive");
  auto withObjects = [&](MenuButton& b) {
    b._objectsToBeActiveOnButtonActive = {attention};
    b._objectsToBeActiveOnButtonDeactive = {whileInactive};
  };
  MenuButton* button = MakeButton(withObjects);
  Image* shadow = button->DisabledShadow();
  ASSERT_NE(shadow, nullptr);
  EXPECT_EQ(shadow->GetGameObject().Name, "button_DisabledShadow");
  EXPECT_EQ(shadow->GetTransform().Parent(), &button->GetTransform());
  EXPECT_EQ(shadow->Tint, Color(0, 0, 0, 0.5f));
  EXPECT_FALSE(shadow->GetGameObject().ActiveSelf());

  button->OnButtonActiveStatusChanged(false);
  EXPECT_FALSE(button->IsButtonActive());
  EXPECT_TRUE(shadow->GetGameObject().ActiveSelf());
  EXPECT_FALSE(attention->ActiveSelf());
  EXPECT_TRUE(whileInactive->ActiveSelf());
  button->OnButtonActiveStatusChanged(true);
  EXPECT_TRUE(button->IsButtonActive());
  EXPECT_FALSE(shadow->GetGameObject().ActiveSelf());
  EXPECT_TRUE(attention->ActiveSelf());
  EXPECT_FALSE(whileInactive->ActiveSelf());

  // Always active: deactivation keeps it active and shadowless but still swaps the objects.
  MenuButton* always = MakeButton([&](MenuButton& b) {
    // Both buttons drive the same two objects. They stand in the active arrangement at this point,
    // so the swap checked below has to come from the second button.
    withObjects(b);
    b._buttonAlwaysActive = true;
  });
  EXPECT_EQ(always->DisabledShadow(), nullptr);
  always->OnButtonActiveStatusChanged(false);
  EXPECT_TRUE(always->IsButtonActive());
  EXPECT_FALSE(attention->ActiveSelf());
  EXPECT_TRUE(whileInactive->ActiveSelf());
  clicks.clear();
  Tap(always);
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(MenuButtonTest, HoldingRepeatsTheClickAtItsTimesOnTopOfTheTap) {
  struct Case {
    const char* Name;
    bool Active;
    size_t OrdinaryClicks;
  };
  // The repeat ignores the active state; the ordinary click of the release does not.
  for (const Case& c : {Case{"active", true, 1}, Case{"inactive", false, 0}}) {
    SCOPED_TRACE(c.Name);
    MenuButton* button = MakeButton([&](MenuButton& b) {
      b._isButtonActive = c.Active;
      b.EnableHoldRepeat();
    });
    clicks.clear();
    Input::PushPointerDown(0, CentreOf(button));
    Engine::Step(Step);
    // Taken after the step, because the button sees the press during that step and the hold is
    // timed from there.
    const double pressedAt = Time::GameTime();
    RunUntil(pressedAt + 1);
    std::vector<double> repeats;
    for (const Click& click : clicks) {
      EXPECT_FALSE(click.WithData);
      repeats.push_back(click.At - pressedAt);
    }
    // The first repeat comes after 0.5 s and the next ones 0.2 s apart, so 0.5, 0.7 and 0.9 fall
    // within the second and 1.1 does not. The count is asserted first because the loop below
    // indexes three entries.
    ASSERT_EQ(repeats.size(), 3u);
    const double expected[] = {0.5, 0.7, 0.9};
    // A repeat can fire only on a frame, so it may be off by up to one step; the tiny extra
    // absorbs rounding.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(repeats[i], expected[i], Step + 1e-9) << "repeat " << i;
    EXPECT_FALSE(ClickSoundPlayed()) << "the repeat is silent";

    clicks.clear();
    Release(button);
    // A repeat left running would add about five more clicks in this second, at 1.1 s, 1.3 s and
    // so on. What remains is the release's own click: one when active, none when inactive.
    RunFor(1);
    EXPECT_EQ(clicks.size(), c.OrdinaryClicks) << "the release stops the repeat";
    GameObject::Destroy(button->GetGameObject().Parent());
    Engine::Step(Step);
  }
}

TEST_F(MenuButtonTest, ShadowFollowsTheImageOrIsHiddenWhenTheImageIsOutOfReach) {
  struct Case {
    const char* Name;
    int ImageDepth;  // 0: on the button, 1: a direct child, 2: a grandchild
    bool Error;
  };
  const Case cases[] = {
      {"image on the button", 0, false}, {"image on a child", 1, false}, {"image further down", 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Created afresh for each case, so an error logged by one case is not found in the next.
    LogCapture log;
    Image* image = nullptr;
    MenuButton* button = AddAwake<MenuButton>(
        "button",
        [&](GameObject& object, MenuButton& b) {
          object.AddComponent<RectTransform>()->SizeDelta = {300, 100};
          GameObject* holder = &object;
          for (int depth = 0; depth < c.ImageDepth; ++depth) {
            RectTransform* child = ui::CreateElement("level" + std::to_string(depth), *holder, {240, 80});
            // The offset and the 1.5 scale set the image apart from the button: 240 by 80 becomes
            // 360 by 120 against the button's 300 by 100. A shadow that copied the button's box,
            // or ignored the scale, would miss the image's bounds.
            child->SetAnchoredPosition({20, -10});
            child->GetTransform().LocalScale = {1.5f, 1.5f, 1};
            holder = &child->GetGameObject();
          }
          image = holder->AddComponent<Image>();
          b.buttonImage = image;
          b.button = &object;
        },
        &canvas->GetGameObject());
    button->OnButtonActiveStatusChanged(false);
    Engine::Step(Step);
    EXPECT_EQ(log.Contains(LogLevel::Error,
                           "BarMenuButton: ButtonSprite is not at the same level or at the parent level with "
                           "BarMenuButton!"),
              c.Error);
    Rect imageBox = image->GetGameObject().GetComponent<RectTransform>()->ScreenBounds();
    Rect shadowBox = button->DisabledShadow()->GetGameObject().GetComponent<RectTransform>()->ScreenBounds();
    if (c.Error) {
      // An image two levels down cannot be matched, so the shadow is shrunk to nothing rather than
      // drawn in the wrong place, even though the button is inactive.
      EXPECT_EQ(button->DisabledShadow()->GetTransform().LocalScale, Vector3::Zero());
    } else {
      EXPECT_NEAR(shadowBox.X, imageBox.X, 1e-3);
      EXPECT_NEAR(shadowBox.Y, imageBox.Y, 1e-3);
      EXPECT_NEAR(shadowBox.Width, imageBox.Width, 1e-3);
      EXPECT_NEAR(shadowBox.Height, imageBox.Height, 1e-3);
    }
    GameObject::Destroy(&button->GetGameObject());
    Engine::Step(Step);
  }
}

TEST_F(MenuButtonTest, UnpressedColourIsWhatAReleaseReturnsTo) {
  MenuButton* button = MakeButton();
  const Color gold(1, 0.8f, 0.2f, 1);
  // With false the colour is just remembered: the tint stays at Rest until a press and release
  // bring it in. With true, as for grey below, it shows without any press.
  button->SetButtonUnpressedColor(gold, false);
  EXPECT_EQ(button->buttonImage->Tint, Rest);
  Press(button);
  Release(button);
  EXPECT_EQ(button->buttonImage->Tint, gold);
  const Color grey(0.4f, 0.4f, 0.4f, 1);
  button->SetButtonUnpressedColor(grey, true);
  Engine::Step(Step);
  EXPECT_EQ(button->buttonImage->Tint, grey);
}

}  // namespace
}  // namespace torvane
