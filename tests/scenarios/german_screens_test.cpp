// A returning player switches the game to German in the settings and walks the main screen and
// every menu and dialog: no text on screen is left in English. The same walk in English first
// says, element by element, what each text was before the switch.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "board/tile.h"
#include "core/save_system.h"
#include "economy/boost_controller.h"
#include "engine/engine.h"
#include "engine/renderer_sprite.h"
#include "engine/ui_canvas.h"
#include "engine/ui_text.h"
#include "leaderboard/leaderboard_manager.h"
#include "services/localization_language_manager.h"
#include "services/localization_string_tables.h"
#include "support/game_scenario.h"
#include "ui/afk_reward_menu.h"
#include "ui/boost_popups.h"
#include "ui/iap_entry.h"
#include "ui/persistent_ui_manager.h"

namespace torvane::testing {
namespace {

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

std::string Lower(std::string word) {
  for (char& c : word) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return word;
}

// The length of the letter at i (Latin, with the accented ones), or 0 when none starts there.
size_t LetterAt(const std::string& text, size_t i) {
  const auto c = static_cast<unsigned char>(text[i]);
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return 1;
  if ((c & 0xE0) != 0xC0 || i + 1 >= text.size()) return 0;
  const unsigned point = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
  return point >= 0xC0 && point <= 0x24F && point != 0xD7 && point != 0xF7 ? 2 : 0;
}

struct Word {
  std::string Text;  // lower case
  bool AfterNumber = false;  // right after a digit, or after a number and its slash ("51/s")
};

// The runs of letters of a text.
std::vector<Word> WordsOf(const std::string& text) {
  std::vector<Word> words;
  for (size_t i = 0; i < text.size();) {
    if (LetterAt(text, i) == 0) {
      ++i;
      continue;
    }
    const size_t start = i;
    for (size_t n; i < text.size() && (n = LetterAt(text, i)) > 0;) i += n;
    const bool afterDigit = start > 0 && IsDigit(static_cast<unsigned char>(text[start - 1]));
    const bool afterSlash = start > 1 && text[start - 1] == '/' && IsDigit(static_cast<unsigned char>(text[start - 2]));
    words.push_back({Lower(text.substr(start, i - start)), afterDigit || afterSlash});
  }
  return words;
}

// An amount's suffix right after its digits: 12.3k, 1.05m, 4.00aa.
bool IsAmountSuffix(const Word& word) {
  if (!word.AfterNumber) return false;
  if (word.Text.size() == 1) return std::string("kmbt").find(word.Text) != std::string::npos;
  return word.Text.size() == 2 && word.Text[0] >= 'a' && word.Text[0] <= 'z' && word.Text[1] >= 'a' &&
         word.Text[1] <= 'z';
}

StringTable Table(const std::string& code) {
  const std::string folder = LocalizationStringTables::Folder();
  for (const Locale& locale : LocalizationStringTables::LoadLocales(folder)) {
    if (locale.Code == code) {
      return LocalizationStringTables::LoadTable(folder, locale, LocalizationLanguageManager::LocalizationTableName);
    }
  }
  ADD_FAILURE() << "no locale " << code;
  return {};
}

std::set<std::string> Vocabulary(const StringTable& table) {
  std::set<std::string> words;
  for (const auto& [key, text] : table) {
    for (const Word& word : WordsOf(text)) words.insert(word.Text);
  }
  return words;
}

// Where an element sits: its names and sibling places up to the root.
std::string PathOf(const GameObject& object) {
  std::string path;
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
    path = "/" + t->Owner().Name + "#" + std::to_string(t->GetSiblingIndex()) + path;
  }
  return path;
}

bool Shown(const GameObject& object) {
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
    if (const auto* group = t->Owner().GetComponent<CanvasGroup>(); group && group->Alpha <= 0.01f) return false;
  }
  return true;
}

// Every text on screen now, by element.
std::map<std::string, std::string> TextsOnScreen() {
  std::map<std::string, std::string> texts;
  for (Text* text : Engine::FindObjectsOfType<Text>()) {
    if (!text->Value.empty() && Shown(text->GetGameObject())) texts[PathOf(text->GetGameObject())] = text->Value;
  }
  for (WorldText* text : Engine::FindObjectsOfType<WorldText>()) {
    if (!text->Value.empty()) texts[PathOf(text->GetGameObject())] = text->Value;
  }
  return texts;
}

class GermanScreensScenario : public GameScenarioTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(GameScenarioTest::SetUp());
    AlwaysOnline();
    FixStoreReminderDraw(0.99);
    PrepareSave([] {
      SaveSystem::SaveTutorialState(TutorialState::Finished);
      SaveSystem::SaveRateReviewPopupShown(true);
      SaveSystem::SavePlayerCoins(5000);
      SaveSystem::SavePlayerGems(1000);
    });
    Launch();
    // A claim of free coins a minute ago: its entry counts down.
    SaveSystem::SaveFreeIAPLastClaimedTime("free_coin", Now - 60);
    Engine::Find("tile_01")->GetComponent<Tile>()->CreateGear(3, false);
    Engine::Find("tile_02")->GetComponent<Tile>()->CreateGear(5, false);
    Run(3);
  }

  std::vector<MenuOpening> Screens() {
    std::vector<MenuOpening> screens = MenuOpenings("tile_01");
    screens.insert(screens.begin(), {"main screen", [] {}});
    screens.push_back({"gem purchase question", [] {
                         Hub().OpenStoreMenu();
                         Engine::FindObjectsOfType<GearsIAPEntry>().front()->Purchase();
                       }});
    screens.push_back({"away reward", [] { AfkRewardHandler::Instance()->ShowAfkRewardMenu(1100, 4400, 2, 720); }});
    screens.push_back({"boost menu", [this] {
                         SceneBoostPopupsManager* popups = SceneBoostPopupsManager::Instance();
                         popups->DisplayBoostPopup(BoostController::Instance()->XIncomeBoost, false);
                         Run(0.6);
                         popups->XIncomeBoostPopup->BoostWanted();
                       }});
    return screens;
  }

  // Each screen in turn, opened as the player opens it, read once it has faded in, then closed.
  std::map<std::string, std::map<std::string, std::string>> Walk() {
    std::map<std::string, std::map<std::string, std::string>> seen;
    for (const MenuOpening& screen : Screens()) {
      screen.Open();
      Run(1);
      seen[screen.Name] = TextsOnScreen();
      CloseEveryMenu();
      Run(1);
    }
    return seen;
  }
};

TEST_F(GermanScreensScenario, AfterTheSwitchNoTextOnTheMainScreenOrInTheMenusIsEnglish) {
  const auto english = Walk();
  TapElement("SettingsButton");
  Run(0.5);
  ASSERT_TRUE(Hub().IsSettingsMenuOpen());
  TapElement("SettingsLanguage");
  TapElement("SettingsClose");
  Run(1);
  ASSERT_EQ(LocalizationLanguageManager::GetLocale().Code, "de");
  const auto german = Walk();

  const std::set<std::string> germanWords = Vocabulary(Table("de"));
  std::set<std::string> englishOnly;
  for (const std::string& word : Vocabulary(Table("en"))) {
    if (!germanWords.count(word)) englishOnly.insert(word);
  }
  // Time units written after their number, where German has its own.
  const std::set<std::string> englishUnits = {"d", "h", "s"};

  // Names are the players' own, in any language.
  const std::string playerName = LeaderboardManager::Instance()->GetPlayerName().value_or("");
  std::map<std::string, std::string> left;  // what, and on which screen first
  for (const auto& [screen, texts] : german) {
    const auto& before = english.at(screen);
    for (const auto& [path, text] : texts) {
      if (text == playerName) continue;
      const auto earlier = before.find(path);
      const bool unchanged = earlier != before.end() && earlier->second == text;
      for (const Word& word : WordsOf(text)) {
        if (IsAmountSuffix(word)) continue;
        const bool english = word.Text.size() == 1
                                 ? word.AfterNumber && englishUnits.count(word.Text) > 0
                                 : englishOnly.count(word.Text) > 0 || (unchanged && !germanWords.count(word.Text));
        if (english) left.emplace("\"" + text + "\" at " + path, screen);
      }
    }
  }
  std::string list;
  for (const auto& [what, screen] : left) list += screen + ": " + what + "\n";
  EXPECT_TRUE(left.empty()) << list;
}

}  // namespace
}  // namespace torvane::testing
