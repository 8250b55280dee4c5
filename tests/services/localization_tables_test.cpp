/*
 * Checks the real string tables against the key list in the code. One map says which placeholders
 * the callers fill for a key; a key not in it must have none. The table test loads each listed
 * locale, compares its keys with the code's list, then compares the placeholders found in each
 * text with that map and measures the filled-in length.
 */
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>

#include "core/localization_keys.h"
#include "core/localized_text.h"
#include "services/localization_language_manager.h"
#include "services/localization_string_tables.h"

namespace torvane {
namespace {

// The placeholders the callers fill, per key; every other key must have none, or the
// player would read "[PLACEHOLDER1]".
const std::map<std::string, std::set<std::string>>& FilledPlaceholders() {
  // Built at the first call and shared after that.
  static const std::map<std::string, std::set<std::string>> filled = {
      {LocalizationKeys::LevelText, {"[PLACEHOLDER1]"}},
      {LocalizationKeys::PlusPercentageText, {"[PLACEHOLDER1]"}},
      {LocalizationKeys::PercentageText, {"[PLACEHOLDER1]"}},
      {LocalizationKeys::WarningBlockerCraftToUnlock, {"[PLACEHOLDER1]"}},
      {LocalizationKeys::AchievementMenu1Detail, {"[PLACEHOLDER1]"}},
      {LocalizationKeys::AchievementMenu3Detail, {"[PLACEHOLDER1]"}},
      {LocalizationKeys::DeleteGearMenuGearSpec, {"[PLACEHOLDER1]"}},
      {LocalizationKeys::BoardTierMenuCurrentTier, {"[PLACEHOLDER1]"}},
      {LocalizationKeys::BoardTierMenuUpgradeBenefit, {"[PLACEHOLDER1]"}},
      {LocalizationKeys::BoostForSeconds, {"[PLACEHOLDER1]"}},
      {LocalizationKeys::SpacedDurationUnit, {"[PLACEHOLDER1]", "[PLACEHOLDER2]"}},
      {LocalizationKeys::GearItemName, {"[PLACEHOLDER1]"}},
      {LocalizationKeys::TimeWarpItemName, {"[PLACEHOLDER1]"}},
      {LocalizationKeys::ConfirmationGemPurchase, {"[PLACEHOLDER1]", "[PLACEHOLDER2]"}},
      {LocalizationKeys::MapMenuBoardTitle, {"[PLACEHOLDER1]"}},
  };
  return filled;
}

// Anything that looks like a placeholder, also a misspelt one.
std::set<std::string> PlaceholdersIn(const std::string& text) {
  // Matches a bracketed run holding PLACE in any letter case, so [placeholdr 1] is found too and
  // then fails the comparison with the expected set. The set keeps one copy of each, so repeats
  // pass.
  static const std::regex pattern(R"(\[[^\]]*PLACE[^\]]*\])", std::regex::icase);
  std::set<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it) {
    found.insert(it->str());
  }
  return found;
}

size_t CodePoints(const std::string& text) {
  size_t count = 0;
  // Counts the bytes that begin a UTF-8 character by skipping continuation bytes (10xxxxxx): ü is
  // C3 BC, where C3 counts and BC does not, giving 1.
  for (unsigned char c : text) count += (c & 0xC0) != 0x80;
  return count;
}

TEST(LocalizationTablesTest, KeysAreUniqueAndFilledPlaceholdersAreRealKeys) {
  // The set drops duplicates, so equal sizes mean that no key is listed twice.
  std::set<std::string> keys(LocalizationKeys::All.begin(), LocalizationKeys::All.end());
  EXPECT_EQ(keys.size(), LocalizationKeys::All.size());
  for (const auto& key : keys) EXPECT_TRUE(std::regex_match(key, std::regex("[A-Z0-9_]+"))) << key;
  for (const auto& [key, placeholders] : FilledPlaceholders()) EXPECT_TRUE(keys.count(key)) << key;
}

TEST(LocalizationTablesTest, EveryLocaleHasEveryKeyWithTheCallersPlaceholders) {
  const std::string folder = LocalizationStringTables::Folder();
  const auto locales = LocalizationStringTables::LoadLocales(folder);
  // ASSERT, since the two lines below index the list.
  ASSERT_GE(locales.size(), 2u);
  EXPECT_EQ(locales[0].Code, "en") << "English is the first start's language";
  EXPECT_EQ(locales[1].Code, "de");
  const std::set<std::string> keys(LocalizationKeys::All.begin(), LocalizationKeys::All.end());

  for (const auto& locale : locales) {
    SCOPED_TRACE(locale.Code);
    EXPECT_FALSE(locale.NativeName.empty());
    const StringTable table =
        LocalizationStringTables::LoadTable(folder, locale, LocalizationLanguageManager::LocalizationTableName);
    std::set<std::string> tableKeys;
    for (const auto& [key, text] : table) tableKeys.insert(key);
    EXPECT_EQ(tableKeys, keys) << "a key missing from the table, or one the code does not know";

    for (const auto& [key, text] : table) {
      SCOPED_TRACE(key);
      EXPECT_FALSE(text.empty());
      auto expected = FilledPlaceholders().find(key);
      EXPECT_EQ(PlaceholdersIn(text), expected == FilledPlaceholders().end() ? std::set<std::string>{}
                                                                            : expected->second);
      // Must fit a toast or a button on a phone with its numbers filled in.
      EXPECT_LE(CodePoints(LocalizedText::FillPlaceholders(text, "12.3k", "250")), 64u) << text;
    }
  }
}

}  // namespace
}  // namespace torvane
