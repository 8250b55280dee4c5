/*
 * Checks durations, templates and the locale switch with real string tables rather than ones
 * written by the test. The fixture opens a preferences file in the temporary folder, then
 * initializes the static language manager, which starts in English there. Because that manager is
 * shared state, tests move it to another language by rotation and the fixture shuts it down after
 * each one.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "core/localization_keys.h"
#include "core/time_utils.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "services/localization_language_manager.h"
#include "services/localization_string_tables.h"
#include "support/engine_fixture.h"

namespace torvane {
namespace {

using Manager = LocalizationLanguageManager;

// The bundled tables, English first.
class LocalizedDurationTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Opened before Initialize, which looks up the saved locale index there; without a saved index
    // the first locale, English, is taken.
    Preferences::Open(TempDir() + "/preferences.json");
    Manager::Initialize();
    ASSERT_EQ(Manager::GetLocale().Code, "en");
  }
  void TearDown() override {
    Manager::Shutdown();
    Preferences::Close();
    EngineTest::TearDown();
  }
  // Rotates one locale at a time until the code matches, so a code missing from the list would
  // loop forever.
  static void Select(const std::string& code) {
    while (Manager::GetLocale().Code != code) Manager::RotateLanguage();
  }
};

TEST_F(LocalizedDurationTest, DurationsInEnglishAndGerman) {
  struct Case {
    int64_t Seconds;
    bool Double, Precise, Spaced;
    std::string English, German;
  };
  // 90061 s is 1 day, 1 hour, 1 minute and 1 second. Without Double the largest unit stands alone;
  // with it the next one follows, even at zero (1h0m), and the rest is cut off, not rounded, as
  // 86399 s giving 23h 59m shows. Precise matters under a minute, where it turns <1m into seconds.
  // Spaced parts the units, and in German also the number from its unit.
  const Case cases[] = {
      {90061, false, false, false, "1d", "1T"},
      {90061, true, false, false, "1d1h", "1T1Std"},
      {90061, true, false, true, "1d 1h", "1 T 1 Std"},
      {3600, false, false, false, "1h", "1Std"},
      {3600, true, false, false, "1h0m", "1Std0Min"},
      {125, false, false, false, "2m", "2Min"},
      {125, true, false, true, "2m 5s", "2 Min 5 Sek"},
      {125, false, true, false, "2m", "2Min"},
      {42, false, false, false, "<1m", "<1Min"},
      {42, false, true, false, "42s", "42Sek"},
      {42, true, false, true, "<1m", "<1 Min"},
      {50, true, true, true, "50s", "50 Sek"},
      {0, false, false, false, "<1m", "<1Min"},
      {86399, false, false, false, "23h", "23Std"},
      {86399, true, true, true, "23h 59m", "23 Std 59 Min"},
      {172800 + 7200 + 5, true, true, true, "2d 2h", "2 T 2 Std"},
  };
  for (const char* code : {"en", "de"}) {
    Select(code);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(code) + " " + std::to_string(c.Seconds) + " s, double " + std::to_string(c.Double) +
                   ", precise " + std::to_string(c.Precise) + ", spaced " + std::to_string(c.Spaced));
      EXPECT_EQ(Manager::GetLocalizedTime(c.Seconds, c.Double, c.Precise, c.Spaced),
                std::string(code) == "en" ? c.English : c.German);
    }
  }
  // The plain duration stays the same in every language.
  EXPECT_EQ(TimeUtils::GetFormattedTimeFromSeconds(90061), "1d 1h");
}

TEST_F(LocalizedDurationTest, TemplatesReachTheTimeFormatterByName) {
  struct Case {
    std::string Template;
    std::vector<FormatValue> Arguments;
    std::string English, German;
  };
  // The names in parentheses switch on the same flags for the argument that the index picks. A
  // nullable zero prints a single space rather than <1m, and 3600.5 s drops its fraction.
  const Case cases[] = {
      {"Next in {0:customtime(double,precise,spaced)}", {int64_t{125}}, "Next in 2m 5s", "Next in 2 Min 5 Sek"},
      {"{0:customtime}", {std::chrono::duration<double>(3600.5)}, "1h", "1Std"},
      {"[{0:customtime(nullable)}]", {int64_t{0}}, "[ ]", "[ ]"},
      {"{1} after {0:customtime(precise)}", {int64_t{42}, std::string("Spin")}, "Spin after 42s",
       "Spin after 42Sek"},
      // Left as written: no such argument, no such formatter, not an index.
      {"{1:customtime} {0:clock} {x}", {int64_t{1}}, "{1:customtime} {0:clock} {x}",
       "{1:customtime} {0:clock} {x}"},
  };
  for (const char* code : {"en", "de"}) {
    Select(code);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(code) + " " + c.Template);
      EXPECT_EQ(Manager::FormatText(c.Template, c.Arguments), std::string(code) == "en" ? c.English : c.German);
    }
  }
}

TEST_F(LocalizedDurationTest, ALocaleSwitchRaisesTheEventAndChangesEveryText) {
  std::vector<std::string> english;
  for (auto key : LocalizationKeys::All) english.push_back(Manager::GetLocalizedText(std::string(key)));
  std::vector<Locale> raised;
  Subscription subscription = Manager::OnLocaleChanged.Subscribe([&](const Locale& l) { raised.push_back(l); });

  LogCapture log;
  Manager::RotateLanguage();
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0], (Locale{"de", "Deutsch"}));
  // Loaded separately from the manager, so its answers are compared with the German table itself.
  const StringTable german = LocalizationStringTables::LoadTable(LocalizationStringTables::Folder(), raised[0],
                                                                 Manager::LocalizationTableName);
  for (size_t i = 0; i < LocalizationKeys::All.size(); ++i) {
    const std::string key(LocalizationKeys::All[i]);
    const std::string text = Manager::GetLocalizedText(key);
    // Differing from English also catches an entry left untranslated; it means that no key may
    // have the same text in both languages.
    EXPECT_NE(text, english[i]) << key;
    EXPECT_EQ(text, german.at(key)) << key;
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

}  // namespace
}  // namespace torvane
