/*
 * Checks how seconds become short texts such as "1d 1h", both through the formatter's option words
 * and through its static call. The fixture installs a text source that serves the unit letters
 * from a map, so the expected strings depend on no language data. Evaluate runs one value through
 * the formatter and returns just the text it added. The source is registered by address, so
 * TearDown withdraws it before the fixture destroys it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>

#include "core/custom_time_formatter.h"
#include "core/localization_keys.h"
#include "core/localized_text.h"

namespace torvane {
namespace {

class MapTextSource : public ILocalizedTextSource {
 public:
  std::map<std::string, std::string> Texts;
  // Looks up with find, so a missing key yields an empty string and leaves the map unchanged.
  std::string GetLocalizedText(const std::string& key) override {
    auto it = Texts.find(key);
    return it == Texts.end() ? "" : it->second;
  }
};

class TimeFormatterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    source.Texts = {{LocalizationKeys::DayAbbreviation, "d"},
                    {LocalizationKeys::HourAbbreviation, "h"},
                    {LocalizationKeys::MinuteAbbreviation, "m"},
                    {LocalizationKeys::SecondAbbreviation, "s"}};
    LocalizedText::SetSource(&source);
  }
  void TearDown() override { LocalizedText::ClearSource(&source); }

  std::string Evaluate(const FormatValue& value, std::string_view options) {
    // Output starts with text in it, so a formatter that overwrote it instead of adding to it
    // would fail here.
    FormattingInfo info{value, options, "before:"};
    EXPECT_TRUE(formatter.TryEvaluateFormat(info));
    const std::string prefix = "before:";
    EXPECT_EQ(info.Output.compare(0, prefix.size(), prefix), 0) << "the formatter appends";
    return info.Output.substr(prefix.size());
  }

  MapTextSource source;
  CustomTimeFormatter formatter;
};

TEST_F(TimeFormatterTest, TemplateOptionsAndValueKinds) {
  using Seconds = std::chrono::duration<double>;
  struct Case {
    FormatValue Value;
    std::string_view Options;
    std::string Expected;
  };
  // 90061 s is 1 d 1 h 1 min 1 s; without "double" just the largest unit is written. Under a
  // minute gives "<1m" unless "precise" asks for seconds, and "nullable" turns zero or less into
  // one space. The int32_t, string and plain double rows count as zero, as does a duration as
  // large as 1e300.
  const Case cases[] = {
      {int64_t{90061}, "", "1d"},
      {int64_t{90061}, "double", "1d1h"},
      {int64_t{90061}, "spaced,double", "1d 1h"},
      {int64_t{125}, "double spaced precise", "2m 5s"},
      {int64_t{42}, "precise", "42s"},
      {int64_t{42}, "nullable", "<1m"},
      {int64_t{0}, "nullable", " "},
      {int64_t{-5}, "nullable,precise", " "},
      {int64_t{0}, "", "<1m"},
      {int64_t{0}, "precise", "0s"},
      {int64_t{-5}, "precise", "0s"},
      {Seconds(3600.9), "double", "1h0m"},
      {Seconds(-0.5), "precise", "0s"},
      {Seconds(1e300), "precise", "0s"},
      {int32_t{3600}, "", "<1m"},
      {int32_t{3600}, "precise", "0s"},
      {std::string("3600"), "precise", "0s"},
      {3600.0, "precise", "0s"},
      {std::monostate{}, "nullable", " "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("options \"") + std::string(c.Options) + "\", value kind " +
                 std::to_string(c.Value.index()));
    EXPECT_EQ(Evaluate(c.Value, c.Options), c.Expected);
  }
}

TEST_F(TimeFormatterTest, AbbreviationsAreReadAtEachCall) {
  EXPECT_EQ(formatter.DefaultNames(), std::vector<std::string>{"customtime"});
  EXPECT_EQ(CustomTimeFormatter::GetFormattedTimeFromSeconds(3725, true, false, true), "1h 2m");
  // Same arguments, new map entries: the second call must not reuse the earlier letters. 3725 s is
  // 1 h 2 min 5 s, and the 5 s are dropped.
  source.Texts[LocalizationKeys::HourAbbreviation] = "Std";
  source.Texts[LocalizationKeys::MinuteAbbreviation] = "Min";
  EXPECT_EQ(CustomTimeFormatter::GetFormattedTimeFromSeconds(3725, true, false, true), "1Std 2Min");
}

}  // namespace
}  // namespace torvane
