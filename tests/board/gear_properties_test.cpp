/*
 * Checks the gear catalogue: which powers a purchase may give, what each power earns, how the
 * weighted draws are spread and which files are refused. Most tests build a small catalogue in
 * memory, and the draw tests count many seeded draws and compare the shares with values worked out
 * from the formula. The file tests go through the loader, once with the real asset and then with
 * broken texts in a temporary folder.
 */
#include "board/gear_properties.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>

#include "board/board_links.h"
#include "engine/random.h"
#include "support/engine_fixture.h"

namespace torvane {
namespace {

// Only the sprite names are filled in. Power and earnings are left to the catalogue, so the tests
// can see that it derives them from an entry's position.
GearProperties Catalogue(int count) {
  std::vector<GearProperty> entries(count);
  for (int i = 0; i < count; ++i) entries[i].GearDesign.GearMaterialSprite = "look" + std::to_string(i + 1);
  return GearProperties(std::move(entries));
}

// Share of each power over many seeded draws.
template <typename Draw>
std::map<int, double> Frequencies(int draws, Draw draw) {
  // A power that was never drawn has no key, so size() counts the distinct results and at() throws
  // for a missing one.
  std::map<int, double> counts;
  for (int i = 0; i < draws; ++i) counts[draw()] += 1;
  for (auto& [power, count] : counts) count /= draws;
  return counts;
}

// Both ends of a range can be drawn. A highest power of 8 allows 1 to 4 for coins and 2 to 5 for a
// boost; from 14 upwards the three ranges drift apart. A highest power of 0, a player without
// gears, must still give a usable range.
TEST(GearCatalogueTest, PowerRangesFollowTheHighestPower) {
  struct Row {
    int highest;
    GearProperties::PowerRange coin, hustle, boost;
  };
  const Row rows[] = {
      {0, {1, 1}, {1, 1}, {2, 2}},    {1, {1, 1}, {1, 1}, {2, 2}},    {3, {1, 1}, {1, 1}, {2, 2}},
      {4, {1, 2}, {1, 2}, {2, 3}},    {5, {1, 2}, {1, 2}, {2, 3}},    {6, {1, 3}, {1, 3}, {2, 4}},
      {7, {1, 3}, {1, 3}, {2, 4}},    {8, {1, 4}, {1, 4}, {2, 5}},    {9, {1, 4}, {1, 4}, {2, 5}},
      {10, {2, 5}, {2, 5}, {3, 6}},   {14, {4, 7}, {4, 8}, {5, 9}},   {20, {7, 10}, {8, 14}, {9, 15}},
      {30, {12, 15}, {18, 24}, {19, 25}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("highest power " + std::to_string(row.highest));
    EXPECT_EQ(GearProperties::GetLowerUpperGearsPossibleForCoinPurchase(row.highest), row.coin);
    EXPECT_EQ(GearProperties::GetLowerUpperGearsPossibleForHustlePurchase(row.highest), row.hustle);
    EXPECT_EQ(GearProperties::GetLowerUpperGearsPossibleForBoostPurchase(row.highest), row.boost);
  }
}

TEST(GearCatalogueTest, EarningsArePowersOfFiveExactly) {
  const GearProperties catalogue = Catalogue(60);
  const BigInteger firstFive[] = {1, 5, 25, 125, 625};
  for (int p = 1; p <= 5; ++p) EXPECT_EQ(catalogue.GetGearEarnPerRotation(p), firstFive[p - 1]);
  for (int p = 1; p <= 60; ++p) {
    EXPECT_EQ(catalogue.GetGearEarnPerRotation(p), BigInteger::Pow(5, p - 1)) << "power " << p;
  }
  // Power 28 earns 5^27, the last value to fit a signed 64-bit integer, so power 60 needs the big
  // type.
  EXPECT_FALSE(catalogue.GetGearEarnPerRotation(60).FitsInt64());
  // The earnings lookup throws outside the catalogue, unlike GetGearProperty, which clamps.
  EXPECT_THROW(catalogue.GetGearEarnPerRotation(0), std::out_of_range);
  EXPECT_THROW(catalogue.GetGearEarnPerRotation(61), std::out_of_range);
}

TEST(GearCatalogueTest, EntriesAreClampedToTheCatalogue) {
  const GearProperties catalogue = Catalogue(12);
  for (int asked : {0, -5}) {
    const GearProperty entry = catalogue.GetGearProperty(asked);
    EXPECT_EQ(entry.GearPower, 1);
    EXPECT_EQ(entry.GearDesign.GearMaterialSprite, "look1");
    EXPECT_EQ(entry.GearEarnPerRotation, BigInteger(1));
  }
  // Asking for 19 in a catalogue of 12 gives the last entry, with power, look and earnings all
  // taken from 12.
  const GearProperty top = catalogue.GetGearProperty(12 + 7);
  EXPECT_EQ(top.GearPower, 12);
  EXPECT_EQ(top.GearDesign.GearMaterialSprite, "look12");
  EXPECT_EQ(top.GearEarnPerRotation, BigInteger::Pow(5, 11));
  EXPECT_EQ(catalogue.GetGearProperty(7).GearEarnPerRotation, BigInteger(15625));
  EXPECT_EQ(catalogue.GetGearPower(13), 12);
  EXPECT_EQ(catalogue.GetMaxGearPower(), 12);
}

TEST(GearCatalogueTest, WeightedDrawFavoursTheLowerEnd) {
  // The fixed seed repeats the same draws on every run, so the tolerances below cannot pass once
  // and fail the next time.
  Random::Seed(7);
  const auto shares = Frequencies(200000, [] { return GearProperties::GetRandomIndex(3, 1, 14); });
  // u^14 below 1/4 gives 1, above 3/4 gives 3 (2.5 rounds to 2).
  EXPECT_NEAR(shares.at(1), std::pow(0.25, 1.0 / 14), 0.003);
  // The value drawn is 1 + 2 x u^14 before rounding. That puts about 0.906 of the draws on 1 and
  // only about 0.020 on 3, hence the tighter tolerance here.
  EXPECT_NEAR(shares.at(3), 1 - std::pow(0.75, 1.0 / 14), 0.001);
  EXPECT_EQ(shares.size(), 3u);
  // With equal bounds only one result is possible, whatever the exponent.
  EXPECT_EQ(GearProperties::GetRandomIndex(4, 4, 14), 4);
}

TEST(GearCatalogueTest, CoinDrawsStayInTheirRange) {
  Random::Seed(11);
  const GearProperties catalogue = Catalogue(60);
  const auto shares = Frequencies(20000, [&] { return catalogue.GetRandomGearForCoinPurchase(10); });
  // The map is sorted by power, so its first and last keys are the lowest and highest power drawn:
  // the 2 to 5 allowed at highest power 10.
  EXPECT_EQ(shares.begin()->first, 2);
  EXPECT_EQ(shares.rbegin()->first, 5);
  EXPECT_GT(shares.at(2), 0.8);
  const auto newPlayer = Frequencies(100, [&] { return catalogue.GetRandomGearForCoinPurchase(0); });
  // The share can be compared exactly, because 100 counts divided by 100 draws is exactly 1.
  EXPECT_EQ(newPlayer, (std::map<int, double>{{1, 1.0}}));
  // A tiny catalogue clamps what the range allows.
  const GearProperties small = Catalogue(3);
  // A highest power of 30 allows 12 to 15, all above this catalogue's top, so every draw lands on
  // 3.
  const auto clamped = Frequencies(2000, [&] { return small.GetRandomGearForCoinPurchase(30); });
  EXPECT_EQ(clamped, (std::map<int, double>{{3, 1.0}}));
}

TEST(GearCatalogueTest, LuckFlattensTheFreeGearDraw) {
  Random::Seed(3);
  const GearProperties catalogue = Catalogue(60);
  // Complexity 4 by default: the range 8..14 gives 8 when u^4 < 1/12.
  const auto skewed = Frequencies(100000, [&] { return catalogue.GetRandomGearForHustlePurchase(20); });
  // The draw is 8 + 6 x u^4, which rounds to 8 while it is below 8.5; that is about 0.537 of the
  // draws.
  EXPECT_NEAR(skewed.at(8), std::pow(1.0 / 12, 0.25), 0.005);

  // A Luck effect beyond the complexity leaves it at 1: uniform, the ends on half a step.
  struct Luck : IGearUpgradeEffects {
    // Registers itself at once, so the object must be declared after the skewed draws or it would
    // flatten those too.
    Luck() { GearUpgradeEffects::Set(this); }
    ~Luck() override { GearUpgradeEffects::Clear(this); }
    float GetIncomeUpgradeEffect() const override { return 0; }
    float GetGearSpeedUpgradeEffect() const override { return 0; }
    float GetLuckUpgradeEffect() const override { return 9; }
  } luck;
  const auto flat = Frequencies(120000, [&] { return catalogue.GetRandomGearForHustlePurchase(20); });
  EXPECT_NEAR(flat.at(8), 1.0 / 12, 0.004);
  // The range spans six steps. An inner power owns a full step, as 9 does from 8.5 to 9.5, while 8
  // and 14 own half of one.
  for (int p = 9; p <= 13; ++p) EXPECT_NEAR(flat.at(p), 1.0 / 6, 0.005) << "power " << p;
  EXPECT_NEAR(flat.at(14), 1.0 / 12, 0.004);
}

class GearCatalogueFileTest : public testing::EngineTest {
 protected:
  std::string Write(const std::string& text) {
    const std::string path = TempDir() + "/gears.json";
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // caller loads the path.
    std::ofstream(path) << text;
    return path;
  }
};

TEST_F(GearCatalogueFileTest, TheAssetLoads) {
  std::string error;
  auto catalogue = GearProperties::LoadFile(GearProperties::AssetPath(), error);
  ASSERT_TRUE(catalogue) << error;
  EXPECT_GE(catalogue->GetMaxGearPower(), 60);
  // The tooth count comes from the argument and the tint from the design, so one design can serve
  // gears of different sizes.
  const GearLook look = GearProperties::LookOf(catalogue->GetGearProperty(7).GearDesign, 8);
  EXPECT_EQ(look.ToothCount, 8);
  EXPECT_EQ(look.Tint, catalogue->GetGearProperty(7).GearDesign.GearColor);
}

// Each text breaks a single rule, so the expected message can only come from that rule. A refused
// file returns no catalogue, and its error names both the path and the fault.
TEST_F(GearCatalogueFileTest, BadFilesAreRefusedWithTheirFault) {
  const struct {
    const char* text;
    const char* fault;
  } cases[] = {
      {"{", "is not valid JSON"},
      {R"({"gears": []})", "has no list"},
      {R"({"gears": [{"power": 2, "color": [1,1,1,1], "sprite": "plain"}]})", "gear 1 must have power 1"},
      {R"({"gears": [{"power": 1, "color": [1,1,1], "sprite": "plain"}]})", "gear 1 needs \"color\""},
      {R"({"gears": [{"power": 1, "color": [1,1,2,1], "sprite": "plain"}]})", "outside 0..1"},
      {R"({"gears": [{"power": 1, "color": [1,1,1,1], "sprite": "stars"}]})", "gear 1 needs \"sprite\""},
  };
  for (const auto& c : cases) {
    std::string error;
    const std::string path = Write(c.text);
    EXPECT_FALSE(GearProperties::LoadFile(path, error)) << c.text;
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find(c.fault), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace torvane
