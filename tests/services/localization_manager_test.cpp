/*
 * Tests how the language manager picks, stores, switches and reads locales, on three small tables
 * the fixture writes to a temporary folder. The folder setting points the manager there, the saved
 * index in the preferences decides the starting locale, and Initialize brings the two together. A
 * switch then stores the new index, raises OnLocaleChanged and changes what lookups and bound
 * scene texts show. Manager, settings and preferences are static, so the fixture closes them after
 * each test, and tests that initialize in a loop shut the manager down within it too.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/localized_text.h"
#include "engine/engine.h"
#include "engine/file_util.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "platform/settings.h"
#include "services/localization_language_manager.h"
#include "services/localization_string_tables.h"
#include "services/localization_text_component.h"
#include "support/engine_fixture.h"

namespace torvane {
namespace {

using Manager = LocalizationLanguageManager;

const Locale English{"en", "English"};
const Locale German{"de", "Deutsch"};
const Locale French{"fr", "Français"};

// Three small locales in a folder of the test's own.
class LocalizationManagerTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    folder = TempDir() + "/strings";
    std::filesystem::create_directories(folder);
    Write("locales.json",
          R"({"Locales": [{"Code": "en", "NativeName": "English"}, {"Code": "de", "NativeName": "Deutsch"},
                          {"Code": "fr", "NativeName": "Français"}]})");
    Write("en.json", R"({"Translations": {"GREETING": "Hello", "FAREWELL": "Bye"}})");
    Write("de.json", R"({"Translations": {"GREETING": "Hallo", "FAREWELL": "Tschüss"}})");
    Write("fr.json", R"({"Translations": {"GREETING": "Bonjour", "FAREWELL": "Salut"}})");
    // The tables and the setting must be in place before Initialize; a test can still rewrite a
    // file or a preference between SetUp and that call.
    Settings::SetString(LocalizationStringTables::FolderSetting, folder);
    OpenPreferences();
  }
  void TearDown() override {
    Manager::Shutdown();
    Preferences::Close();
    Settings::Clear();
    EngineTest::TearDown();
  }

  // ASSERT leaves just this helper, so a failed write is reported while the calling test goes on.
  void Write(const std::string& name, const std::string& content) {
    ASSERT_TRUE(AtomicWriteFile(folder + "/" + name, content, false));
  }
  void OpenPreferences() { Preferences::Open(TempDir() + "/preferences.json"); }
  // -100 stands for nothing stored; no test saves it, so it can't be mistaken for an index.
  static int StoredIndex() { return Preferences::GetInt(Manager::DefaultPlayerPreferenceKey, -100); }

  std::string folder;
};

TEST_F(LocalizationManagerTest, FirstStartTakesTheFirstLocaleAndStoresIndexZero) {
  ASSERT_FALSE(Preferences::HasKey(Manager::PlayerPreferenceKey()));
  Manager::Initialize();
  EXPECT_EQ(Manager::GetLocale(), English);
  EXPECT_EQ(Manager::GetLocalizedText("GREETING"), "Hello");
  // Written through to the file, not only held in memory.
  Preferences::Close();
  OpenPreferences();
  EXPECT_EQ(StoredIndex(), 0);
}

TEST_F(LocalizationManagerTest, SavedIndexPicksTheLocaleAndOneOutsideTheListPicksTheFirst) {
  struct Case {
    const char* What;
    std::function<void()> Save;
    Locale Expected;
    int ExpectedStored;
    bool Warned;
  };
  const std::string key = Manager::DefaultPlayerPreferenceKey;
  // Valid indexes are 0 to 2. A number outside them falls back to index 0, which is stored in its
  // place, and is warned about; a preference holding a text counts as no saved index and falls
  // back without the warning.
  const Case cases[] = {
      {"index 1", [&] { Preferences::SetInt(key, 1); }, German, 1, false},
      {"index 2, the last", [&] { Preferences::SetInt(key, 2); }, French, 2, false},
      {"index 3, a removed locale", [&] { Preferences::SetInt(key, 3); }, English, 0, true},
      {"index 99", [&] { Preferences::SetInt(key, 99); }, English, 0, true},
      {"index -2", [&] { Preferences::SetInt(key, -2); }, English, 0, true},
      {"the lowest int", [&] { Preferences::SetInt(key, INT_MIN); }, English, 0, true},
      {"a text, not a number", [&] { Preferences::SetString(key, "1"); }, English, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    // Clears the last case's index, which Initialize has stored back.
    Preferences::DeleteAll();
    c.Save();
    LogCapture log;
    Manager::Initialize();
    EXPECT_EQ(Manager::GetLocale(), c.Expected);
    EXPECT_EQ(Manager::GetLocalizedText("GREETING"),
              c.Expected == German ? "Hallo" : c.Expected == French ? "Bonjour" : "Hello");
    EXPECT_EQ(StoredIndex(), c.ExpectedStored);
    EXPECT_EQ(log.ContainsSubstring("Saved locale index"), c.Warned);
    Manager::Shutdown();
  }
}

TEST_F(LocalizationManagerTest, RotationWrapsFromTheLastLocaleAndRaisesOnceEachTime) {
  // Starts at the last of three locales, so the next index wraps: 2 to 0, then 1.
  Preferences::SetInt(Manager::PlayerPreferenceKey(), 2);
  Manager::Initialize();
  ASSERT_EQ(Manager::GetLocale(), French);
  std::vector<Locale> raised;
  Subscription subscription = Manager::OnLocaleChanged.Subscribe([&](const Locale& l) { raised.push_back(l); });

  Manager::RotateLanguage();
  EXPECT_EQ(raised, std::vector<Locale>{English});
  EXPECT_EQ(Manager::GetLocale(), English);
  EXPECT_EQ(StoredIndex(), 0);
  EXPECT_EQ(Manager::GetLocalizedText("FAREWELL"), "Bye");

  Manager::RotateLanguage();
  EXPECT_EQ(raised, (std::vector<Locale>{English, German}));
  EXPECT_EQ(StoredIndex(), 1);
  EXPECT_EQ(Manager::GetLocalizedText("FAREWELL"), "Tschüss");
}

TEST_F(LocalizationManagerTest, ChangeLocaleToALocaleNotInTheListChangesNothing) {
  Manager::Initialize();
  // Comes before the subscription, so this switch isn't counted. German also differs from the
  // starting locale, so a wrong fallback to the first one would show.
  Manager::ChangeLocale(German);
  int raised = 0;
  Subscription subscription = Manager::OnLocaleChanged.Subscribe([&](const Locale&) { ++raised; });
  LogCapture log;
  Manager::ChangeLocale(Locale{"it", "Italiano"});
  Manager::ChangeLocale(Locale{"de", "German"});  // the same code under another name is another locale
  EXPECT_EQ(raised, 0);
  EXPECT_EQ(Manager::GetLocale(), German);
  EXPECT_EQ(StoredIndex(), 1);
  EXPECT_EQ(Manager::GetLocalizedText("GREETING"), "Hallo");
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

TEST_F(LocalizationManagerTest, MissingKeyGivesTheEmptyTextAndLogsIt) {
  LogCapture log;
  // Asked before initialising: nothing to read yet, and initialising afterwards still gives the table.
  EXPECT_EQ(Manager::GetLocalizedText("GREETING"), "");
  Manager::Initialize();
  EXPECT_EQ(Manager::GetLocalizedText("GREETING"), "Hello");
  EXPECT_EQ(Manager::GetLocalizedText("NO_SUCH_KEY"), "");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Localization key not found: NO_SUCH_KEY"));
}

TEST_F(LocalizationManagerTest, SceneTextsFollowTheLocale) {
  // Builds a label whose bound writer appends each text it is given, so a vector holds the label's
  // whole history. The vector is captured by reference and must not go away while the locale can
  // still change.
  auto makeText = [](const std::string& key, std::vector<std::string>& written) {
    auto* text = GameObject::Create("Label " + key)->AddComponent<LocalizedTextComponent>();
    text->Bind(key, [&written](const std::string& value) { written.push_back(value); });
    return text;
  };
  std::vector<std::string> greeting, farewell, later;
  auto* greetingText = makeText("GREETING", greeting);
  makeText("FAREWELL", farewell);
  EXPECT_TRUE(greeting.empty()) << "nothing to show before the start-up";

  Manager::Initialize();
  EXPECT_EQ(greeting, std::vector<std::string>{"Hello"});
  EXPECT_EQ(farewell, std::vector<std::string>{"Bye"});

  makeText("GREETING", later);  // made after the start-up: shows its text at once
  EXPECT_EQ(later, std::vector<std::string>{"Hello"});

  GameObject::Destroy(&greetingText->GetGameObject());
  // Runs a frame after Destroy so that the label is gone before the switch is raised.
  Engine::RunFrames(1);
  Manager::ChangeLocale(German);
  EXPECT_EQ(greeting.size(), 1u) << "a destroyed text is no longer written";
  EXPECT_EQ(farewell.back(), "Tschüss");
  EXPECT_EQ(later.back(), "Hallo");
}

TEST_F(LocalizationManagerTest, CodeBelowServicesReadsTextsThroughTheRegisteredSource) {
  EXPECT_FALSE(LocalizedText::HasSource());
  {
    LogCapture log;
    EXPECT_EQ(LocalizedText::Get("GREETING"), "");
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  }
  // Replaces the fixture's table before Initialize, so the lookup has placeholders to fill: Ann
  // goes into the first, 3 into the second.
  Write("en.json", R"({"Translations": {"GREETING": "Hello [PLACEHOLDER1], [PLACEHOLDER2] new"}})");
  Manager::Initialize();
  EXPECT_EQ(LocalizedText::Get("GREETING", "Ann", "3"), "Hello Ann, 3 new");
  Manager::Shutdown();
  EXPECT_FALSE(LocalizedText::HasSource());
}

TEST(LocalizedTextTest, PlaceholdersAreReplacedEverywhereAndValuesAreNotExpanded) {
  struct Case {
    std::string Text;
    std::vector<std::string> Values;
    std::string Expected;
  };
  // Each value goes into its own number's slot wherever that appears, and a slot with no value
  // stays as written. Text from a value is not scanned again: in the case with ! as second value
  // the inserted [PLACEHOLDER2] stays, where replacing one number after the other would turn it
  // into !. Matching is case-sensitive and needs the closing bracket.
  const Case cases[] = {
      {"[PLACEHOLDER1] gears, [PLACEHOLDER1] merges", {"7"}, "7 gears, 7 merges"},
      {"Buy [PLACEHOLDER1] for [PLACEHOLDER2] gems?", {"Gear 5", "40"}, "Buy Gear 5 for 40 gems?"},
      {"[PLACEHOLDER2][PLACEHOLDER1]", {"a", "b"}, "ba"},
      {"[PLACEHOLDER1] and [PLACEHOLDER2]", {"x"}, "x and [PLACEHOLDER2]"},
      {"Hi [PLACEHOLDER1]", {"[PLACEHOLDER2][PLACEHOLDER1]", "!"}, "Hi [PLACEHOLDER2][PLACEHOLDER1]"},
      {"no placeholder", {"7", "8"}, "no placeholder"},
      {"[placeholder1] [PLACEHOLDER1", {"7"}, "[placeholder1] [PLACEHOLDER1"},
      {"", {"7"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    const std::string filled = c.Values.size() == 1
                                   ? LocalizedText::FillPlaceholders(c.Text, c.Values[0])
                                   : LocalizedText::FillPlaceholders(c.Text, c.Values[0], c.Values[1]);
    EXPECT_EQ(filled, c.Expected);
  }
}

TEST_F(LocalizationManagerTest, ABrokenStringsFolderLeavesTextsEmptyWithoutACrash) {
  // Empty content means that no file is written at all. Every case ends up with no usable locale,
  // the last because both codes are rejected.
  const std::pair<const char*, std::string> lists[] = {
      {"no locale list", ""},
      {"a damaged list", "{\"Locales\": [ {\"Code\": "},
      {"an empty list", R"({"Locales": []})"},
      {"only bad codes", R"({"Locales": [{"Code": "../en", "NativeName": "x"}, {"Code": "", "NativeName": "y"}]})"},
  };
  for (const auto& [what, content] : lists) {
    SCOPED_TRACE(what);
    // Removed first, or the case without a list would read the one SetUp wrote.
    std::filesystem::remove(folder + "/locales.json");
    if (!content.empty()) Write("locales.json", content);
    LogCapture log;
    Manager::Initialize();
    int raised = 0;
    Subscription subscription = Manager::OnLocaleChanged.Subscribe([&](const Locale&) { ++raised; });
    // With an empty list there is no next index to wrap to, so rotation and an explicit change
    // must both leave the locale empty and raise nothing.
    Manager::RotateLanguage();
    Manager::ChangeLocale(English);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(Manager::GetLocale(), Locale{});
    EXPECT_EQ(Manager::GetLocalizedText("GREETING"), "");
    EXPECT_TRUE(log.ContainsSubstring("No locales in"));
    Manager::Shutdown();
  }
}

TEST_F(LocalizationManagerTest, LocaleListSkipsCodesThatAreNoPlainFileName) {
  // Of seven entries two are kept. Paths are refused because a code becomes part of a file name;
  // the second en loses to the first, and an entry that is no object or has a number for a code is
  // skipped. That makes five warnings, while the hyphen in pt-BR is allowed.
  Write("locales.json", R"({"Locales": [
      {"Code": "../../etc/passwd", "NativeName": "x"}, {"Code": "en", "NativeName": "English"},
      {"Code": "de/../fr", "NativeName": "x"}, {"Code": "en", "NativeName": "Again"}, "de",
      {"Code": 7, "NativeName": "x"}, {"Code": "pt-BR", "NativeName": "Português"}]})");
  LogCapture log;
  const auto locales = LocalizationStringTables::LoadLocales(folder);
  EXPECT_EQ(locales, (std::vector<Locale>{English, Locale{"pt-BR", "Português"}}));
  EXPECT_EQ(log.Count(LogLevel::Warning), 5u);
}

TEST_F(LocalizationManagerTest, ADamagedTableGivesEmptyTextsUntilAGoodLocaleIsChosen) {
  // de.json is cut off in the middle and so fails as a whole; fr.json parses, and only its bad
  // entry is lost.
  Write("de.json", R"({"Translations": {"GREETING": "Hal)");
  Write("fr.json", R"({"Translations": {"GREETING": 5, "FAREWELL": "Salut"}})");
  Preferences::SetInt(Manager::PlayerPreferenceKey(), 1);
  Manager::Initialize();
  // The capture begins after Initialize and still gets the message, so the table is read at a
  // lookup and not just at start-up.
  LogCapture log;
  EXPECT_EQ(Manager::GetLocalizedText("GREETING"), "");
  EXPECT_TRUE(log.ContainsSubstring("de.json is not a JSON object"));
  Manager::RotateLanguage();
  EXPECT_EQ(Manager::GetLocalizedText("GREETING"), "") << "a text that is not a text is skipped";
  EXPECT_EQ(Manager::GetLocalizedText("FAREWELL"), "Salut");
  Manager::RotateLanguage();
  EXPECT_EQ(Manager::GetLocalizedText("GREETING"), "Hello");
}

}  // namespace
}  // namespace torvane
