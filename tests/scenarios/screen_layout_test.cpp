// Every menu opened on three window shapes and judged with the real font, from the interface's
// own rectangles and draw order: nothing of another part of the interface is drawn over an open
// menu, a menu's buttons and one-line labels keep apart, and every one-line label fits its
// rectangle on one line at the widest text it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/gear_earn_text.h"
#include "board/gear_handler.h"
#include "board/tile.h"
#include "core/big_integer_utils.h"
#include "engine/engine.h"
#include "engine/renderer_scene.h"
#include "engine/renderer_sprite.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/ui_rect_transform.h"
#include "engine/ui_system.h"
#include "engine/ui_text.h"
#include "leaderboard/leaderboard_menu_panel.h"
#include "services/localization_language_manager.h"
#include "support/game_scenario.h"
#include "ui/boost_popups.h"
#include "ui/menu_button.h"
#include "ui/menu_panel.h"
#include "ui/persistent_ui_manager.h"

namespace torvane::testing {
namespace {

struct WindowShape {
  int Width, Height;
};

bool Inside(const GameObject& object, const GameObject& root) {
  for (const GameObject* o = &object; o; o = o->Parent()) {
    if (o == &root) return true;
  }
  return false;
}

std::string PathOf(const GameObject& object) {
  std::string path = object.Name;
  for (const GameObject* o = object.Parent(); o; o = o->Parent()) path = o->Name + "/" + path;
  return path;
}

bool Overlap(const Rect& a, const Rect& b) {
  const Rect both = a.Intersect(b);
  return both.Width > 0.5f && both.Height > 0.5f;
}

Rect Union(const Rect& a, const Rect& b) {
  return Rect::FromMinMax({std::min(a.X, b.X), std::min(a.Y, b.Y)}, {std::max(a.XMax(), b.XMax()), std::max(a.YMax(), b.YMax())});
}

bool Shows(const UiSystem::DrawnGraphic& drawn) {
  if (drawn.Alpha * drawn.What->EffectiveColor().A <= 0.01f) return false;
  if (auto* text = dynamic_cast<const Text*>(drawn.What)) return !text->Value.empty();
  return true;
}

class ScreenLayoutScenario : public GameScenarioTest, public ::testing::WithParamInterface<WindowShape> {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(GameScenarioTest::SetUp());
    Screen::SetSize(GetParam().Width, GetParam().Height);
    PreparePastTutorialSave();
    AlwaysOnline();
    FixStoreReminderDraw(0.99);
    // The font the window draws with measures every label.
    font = SdlRenderer::ForImage(8, 8, SdlRenderer::DefaultFontPath);
    ASSERT_TRUE(font);
    ASSERT_GT(font->MeasureText("0", 40).X, 0) << "the font cannot be read";
  }

  // The widest coin amount the amount text can make: three digits and a suffix.
  const std::string& WidestAmount() {
    if (!widestAmount.empty()) return widestAmount;
    std::string& widest = widestAmount;
    float width = 0;
    BigInteger value = 99999;
    for (std::size_t i = 1; i < BigIntegerUtils::SuffixCount; ++i, value *= 1000) {
      for (const BigInteger& v : {value, value * 10}) {
        const std::string shown = BigIntegerUtils::bigIntegerToString(v);
        const float w = font->MeasureText(shown, 100).X;
        if (w > width) width = w, widest = shown;
      }
    }
    return widest;
  }

  // What a label can show beyond its value now: a coin amount grown to the widest amount text,
  // the longest player name of the widest letter, a rank of millions.
  std::vector<std::string> WidestFor(const Text& label, const std::string& path) {
    struct Shows {
      const char* Place;
      const char* Label;
    };
    static const Shows coinLabels[] = {
        {"BuyButton", "Price"},          {"WheelMenu", "Prize"},       {"Upgrade", "Cost"},
        {"MapMenu", "Cost"},             {"CoinsCounter", "Amount"},   {"TopBar", "EarningsPerSecond"},
        {"PlayerLevelMenu", "Reward"},   {"PlayerLevelMenu", "Amount"}, {"StoreMenu", "Reward"},
        {"AFKEarnRow", "Effect"},
    };
    const std::string& name = label.GetGameObject().Name;
    for (const Shows& shows : coinLabels) {
      if (name != shows.Label || path.find(shows.Place) == std::string::npos) continue;
      // The amount in the label's text, its marks around it kept.
      const std::string& value = label.Value;
      const std::size_t from = value.find_first_of("0123456789");
      if (from == std::string::npos) return {};
      std::size_t to = value.find_first_not_of("0123456789.", from);
      while (to < value.size() && value[to] >= 'a' && value[to] <= 'z') ++to;
      return {value.substr(0, from) + WidestAmount() + value.substr(std::min(to, value.size()))};
    }
    const bool playerName = (name == "Name" && path.find("/Entry") != std::string::npos) || name == "CurrentName" ||
                            (name == "Text" && path.find("/NewName/") != std::string::npos);
    if (playerName) return {std::string(20, 'W')};
    if (name == "Rank") return {"9999999"};
    return {};
  }

  struct Ink {
    const GameObject* Object;
    Rect Box;
  };

  // The label's one-line fit at each text it shows; the drawn line, for the checks of running into others.
  void CheckLabel(Text& text, RectTransform& rect, const std::string& where, std::vector<Ink>& inks) {
    const Affine2 toScreen = rect.LocalToScreen();
    const Rect box = Text::UprightBox(toScreen, rect.LocalRect());
    const float size = text.FontSize * toScreen.ApplyVector({0, 1}).Length();
    const float line = font->MeasureText("Hg", size).Y;
    // A box less than two lines tall is meant for one line.
    if (text.Wrap && !text.ShrinkToFit && box.Height >= 2 * line) return;
    const std::string shown = text.Value;
    std::vector<std::string> values = WidestFor(text, where);
    values.insert(values.begin(), shown);
    for (const std::string& value : values) {
      text.Value = value;
      const Vector2 ink = font->MeasureText(value, text.FittedSizePixels(*font, size, box.Size()));
      EXPECT_LE(ink.X, box.Width + 1) << where << ": \"" << value << "\" does not fit its " << box.Width
                                      << "-pixel box on one line";
    }
    text.Value = shown;
    const Vector2 ink = font->MeasureText(shown, text.FittedSizePixels(*font, size, box.Size()));
    const int column = static_cast<int>(text.Alignment) % 3, row = static_cast<int>(text.Alignment) / 3;
    // Screen y counts upwards: the top row of alignments sits at the box's upper edge.
    const float x = column == 0 ? box.X : column == 1 ? box.Center().X - ink.X / 2 : box.XMax() - ink.X;
    const float y = row == 0 ? box.YMax() - ink.Y : row == 1 ? box.Center().Y - ink.Y / 2 : box.Y;
    inks.push_back({&text.GetGameObject(), {x, y, std::min(ink.X, box.Width), ink.Y}});
  }

  // Checks what is drawn as of now. With a menu: nothing outside it over it, and its labels and
  // buttons; without one: every label on the screen, and the offer pop-ups clear of the rest.
  void CheckScreen(const std::string& screen, GameObject* menu) {
    UiSystem::UpdateLayout();
    std::vector<UiSystem::DrawnGraphic> order;
    UiSystem::DrawOrder(order);
    const Rect window{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    bool menuSeen = false;
    Rect area;
    std::vector<Ink> inks;
    std::vector<Ink> buttons;
    for (const UiSystem::DrawnGraphic& drawn : order) {
      if (!Shows(drawn)) continue;
      GameObject& object = drawn.Rect->GetGameObject();
      const Rect box = drawn.Rect->ScreenBounds();
      const bool own = !menu || Inside(object, *menu);
      if (!own) {
        EXPECT_FALSE(menuSeen && Overlap(box, area)) << PathOf(object) << " is drawn over the open " << screen;
        continue;
      }
      if (menu) area = menuSeen ? Union(area, box) : box;
      menuSeen = true;
      // What waits out of sight (a hidden pop-up, a row scrolled away) is not judged.
      if (!Overlap(box, window)) continue;
      if (auto* text = dynamic_cast<Text*>(drawn.What)) {
        CheckLabel(*text, *drawn.Rect, screen + ": " + PathOf(object), inks);
      } else if (object.GetComponent<MenuButton>() && !(box.Width >= window.Width && box.Height >= window.Height)) {
        // A menu's full-screen backdrop that takes a tap lies under everything by design.
        buttons.push_back({&object, box});
      }
    }
    if (menu) {
      EXPECT_TRUE(menuSeen) << "the " << screen << " shows nothing";
      ExpectApart(screen, inks, inks);
      ExpectApart(screen, buttons, buttons);
      return;
    }
    std::vector<Ink> popups;
    for (BoostHandler* popup : Engine::FindObjectsOfType<BoostHandler>()) {
      popups.push_back({&popup->GetGameObject(), popup->GetGameObject().GetComponent<RectTransform>()->ScreenBounds()});
    }
    // The offers of one side take turns at one place; they are judged against the rest.
    for (std::vector<Ink>* rest : {&buttons, &inks}) {
      std::erase_if(*rest, [&popups](const Ink& ink) {
        return std::any_of(popups.begin(), popups.end(), [&ink](const Ink& p) { return Inside(*ink.Object, *p.Object); });
      });
      ExpectApart(screen, popups, *rest);
    }
  }

  // No box of the one set runs into a box of the other, but for an element and its own parts.
  static void ExpectApart(const std::string& screen, const std::vector<Ink>& one, const std::vector<Ink>& other) {
    for (std::size_t i = 0; i < one.size(); ++i) {
      for (std::size_t j = &one == &other ? i + 1 : 0; j < other.size(); ++j) {
        const Ink& a = one[i];
        const Ink& b = other[j];
        if (Inside(*a.Object, *b.Object) || Inside(*b.Object, *a.Object)) continue;
        EXPECT_FALSE(Overlap(a.Box, b.Box))
            << screen << ": " << PathOf(*a.Object) << " and " << PathOf(*b.Object) << " run into each other";
      }
    }
  }

  void CheckOpenMenus(const std::string& screen) {
    int open = 0;
    for (MenuPanel* panel : Engine::FindObjectsOfType<MenuPanel>()) {
      if (!panel->IsMenuOpen()) continue;
      ++open;
      CheckScreen(screen, &panel->GetGameObject());
    }
    EXPECT_EQ(open, 1) << screen << " is not the one open menu";
  }

  // A world text's glyphs as the scene draws them (the line centred on the text's place), in
  // pixels of a board drawn at 200 a world unit, y up.
  Rect InkOnBoard(const WorldText& text, const std::string& value) {
    constexpr float PixelsPerUnit = 200;
    const Affine2 world = SceneRenderer::WorldMatrix(text.GetTransform());
    const float size = text.FontSize * world.ApplyVector({0, 1}).Length() * PixelsPerUnit;
    const Vector2 line = font->MeasureText(value, size);
    const Rect ink = font->MeasureInk(value, size);
    const Vector2 centre = world.Apply({0, 0}) * PixelsPerUnit;
    return {centre.X + ink.X - line.X / 2, centre.Y + line.Y / 2 - ink.YMax(), ink.Width, ink.Height};
  }

  // A gear's earn text starts above its power label, whatever amount it shows.
  void CheckEarnTexts(const std::string& tileName) {
    GameObject& tile = *Engine::Find(tileName);
    GearHandler* gear = tile.GetComponent<Tile>()->GetGear();
    ASSERT_NE(gear, nullptr);
    const WorldText& power = *gear->GearPowerText.Get();
    std::vector<GearEarnText*> texts;
    tile.GetComponentsInChildren(texts, true);
    ASSERT_FALSE(texts.empty());
    GearEarnText& earn = *texts.front();
    for (const std::string& label : {power.Value, std::string("88")}) {
      const Rect powerInk = InkOnBoard(power, label);
      BigInteger amount = 99999;
      for (std::size_t i = 1; i < BigIntegerUtils::SuffixCount; ++i, amount *= 1000) {
        const std::string shown = BigIntegerUtils::bigIntegerToString(amount);
        earn.ShowText(shown);
        if (Overlap(InkOnBoard(*earn.GetGameObject().GetComponent<WorldText>(), shown), powerInk)) {
          ADD_FAILURE() << tileName << ": the earn text \"" << shown << "\" sits on the power label \"" << label << "\"";
          break;
        }
      }
    }
  }

  std::unique_ptr<SdlRenderer> font;
  std::string widestAmount;
};

TEST_P(ScreenLayoutScenario, EveryMenuShowsAloneAndItsLabelsFit) {
  Launch();
  Run(5);
  for (const char* tile : {"tile_02", "tile_04"}) Engine::Find(tile)->GetComponent<Tile>()->CreateGear(3, false);
  // Every offer at once, slid in as far as it goes.
  for (BoostHandler* popup : Engine::FindObjectsOfType<BoostHandler>()) popup->SlideBoostIn();
  Run(1);
  CheckScreen("main screen", nullptr);
  CheckEarnTexts("tile_02");
  // Each button of the menu row says what it opens; the automatic merge's, that it is held.
  const std::pair<const char*, const char*> captions[] = {
      {"StoreButton", "Store"},   {"WheelButton", "Wheel"},        {"AchievementsButton", "Awards"},
      {"MapButton", "Boards"},    {"BoardTierButton", "Tier"},     {"OpenLeaderboard", "Ranks"},
      {"SettingsButton", "Settings"}, {"GigaMergeButton", "Hold"},
  };
  for (const auto& [button, caption] : captions) {
    const GameObject* object = Engine::Find(button);
    ASSERT_NE(object, nullptr) << button;
    const Text* shown = nullptr;
    for (const Transform* child : object->GetTransform().Children()) {
      if (child->Owner().Name == "Caption") shown = child->Owner().GetComponent<Text>();
    }
    EXPECT_EQ(shown ? shown->Value : "no caption", caption) << button;
  }
  for (BoostHandler* popup : Engine::FindObjectsOfType<BoostHandler>()) popup->SlideBoostOut();

  std::vector<MenuOpening> openings = MenuOpenings("tile_04");
  openings.push_back({"rename", [] {
                        auto* rename = Engine::FindObjectOfType<LeaderboardNameChangeMenuPanel>(true);
                        ASSERT_NE(rename, nullptr);
                        rename->MenuOpen();
                      }});
  openings.push_back({"away reward", [] { Hub().OpenAfkRewardMenu("99.9mm", "99.9mm", "23h 59m"); }});
  openings.push_back({"confirmation", [] { Hub().OpenConfirmationMenu("Quit the game?", [] {}); }});
  openings.push_back({"boost", [] {
                        BoostHandler* boost = Engine::FindObjectOfType<BoostHandler>(true);
                        ASSERT_NE(boost, nullptr);
                        Hub().OpenBoostHustlerMenu(*boost, nullptr, "Extra income", "Twice the coins for a while.");
                      }});
  // In English, then in German, whose words run longer.
  for (const char* language : {"en", "de"}) {
    while (LocalizationLanguageManager::GetLocale().Code != language) LocalizationLanguageManager::RotateLanguage();
    Run(Step);
    CheckScreen(std::string("main screen, ") + language, nullptr);
    for (const MenuOpening& opening : openings) {
      SCOPED_TRACE(opening.Name);
      SCOPED_TRACE(language);
      opening.Open();
      Run(1);
      CheckOpenMenus(opening.Name);
      CloseEveryMenu();
      Run(1);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, ScreenLayoutScenario,
                         ::testing::Values(WindowShape{540, 960}, WindowShape{360, 640}, WindowShape{800, 600}),
                         [](const ::testing::TestParamInfo<WindowShape>& info) {
                           return std::to_string(info.param.Width) + "x" + std::to_string(info.param.Height);
                         });

}  // namespace
}  // namespace torvane::testing
