/*
 * Builds one compile-time table of configuration keys and their typed defaults out of macro lists.
 * Each list hands its rows to whichever two macros the caller passes, so the table here and the
 * property bodies in game_configuration.cpp come from the same rows and cannot drift apart. A
 * row's place in the table is also its slot in the snapshot of remote values, and
 * FindConfigurationKey turns a name into that place. The build stops when a key is listed twice.
 */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace torvane {

// Every remote configuration key, in the order it is registered with the service, one
// list per settings record. Columns: field of the settings record, key, type, compiled-in
// default, and the GameConfiguration property that reads it. The two keys listed with
// TORVANE_FIELD_ONLY have no property of their own: the game reads the "android_" pair.
// clang-format off
#define TORVANE_GAME_SETTINGS(KEY, FIELD_ONLY) \
  FIELD_ONLY(LatestVersion, "latest_version", String, "1.11.2") \
  FIELD_ONLY(LatestUpdateRequired, "update_required", Bool, true) \
  KEY(AndroidLatestVersion, "android_latest_version", String, "1.11.2", LatestVersion) \
  KEY(AndroidLatestUpdateRequired, "android_latest_update_required", Bool, true, LatestUpdateRequired) \
  KEY(GearLevel1ToRequestReview, "gear_level_1_to_request_review", Int, 8, GearLevel1ToRequestReview) \
  KEY(GearLevel2ToRequestReview, "gear_level_2_to_request_review", Int, 14, GearLevel2ToRequestReview) \
  KEY(MilestoneMoneyRewardMinutes, "milestone_money_reward_minutes", Int, 3, MilestoneMoneyRewardMinutes) \
  KEY(MilestoneGemReward, "milestone_gem_reward", Int, 0, MilestoneGemReward) \
  KEY(LevelUpMoneyRewardSeconds, "level_up_money_reward_seconds", Int, 180, LevelUpMoneyRewardSeconds) \
  KEY(LevelUpGemReward, "level_up_gem_reward", Int, 0, LevelUpGemReward) \
  KEY(LevelUpNextLevelRequiresSecondsWorth, "level_up_next_level_requires_seconds_worth", Int, 600, \
      LevelUpNextLevelRequiresSecondsWorth) \
  KEY(LevelUpExpMultiplier, "torvane_level_up_exp_multiplier", Double, 0.22, LevelUpExpMultiplier) \
  KEY(LevelUpExpMultiplierDecay, "torvane_level_up_exp_multiplier_decay", Double, 0.9984, LevelUpExpMultiplierDecay)

// The type column, not the literal, decides what is stored: 5000 is written as a plain int but
// kept as an int64_t.
#define TORVANE_UPGRADE_SETTINGS(KEY, FIELD_ONLY) \
  KEY(InitialUpgradeLevelCost, "initial_upgrade_level_cost", Long, 5000, InitialUpgradeLevelCost) \
  KEY(UpgradeNextLevelCostIncrease, "upgrade_next_level_cost_increase", Long, 500000, UpgradeNextLevelCostIncrease) \
  KEY(UpgradeNextLevelCostIncreaseInflation, "upgrade_next_level_cost_increase_inflation", Float, 0.25f, \
      UpgradeNextLevelCostIncreaseInflation) \
  KEY(UpgradeNextLevelMaxIncreasePercentage, "upgrade_next_level_max_increase_percentage", Float, 0.5f, \
      UpgradeNextLevelMaxIncreasePercentage)

// Each numeric default must also lie within its key's range in configuration_ranges.h, or the
// static_assert there stops the build. The period
// gear_purchase_cost_multiplier_double_every_nth_purchase must be at least 1, for instance, and
// its 10 is.
#define TORVANE_ECONOMY_SETTINGS(KEY, FIELD_ONLY) \
  KEY(GearPurchaseInitialPrice, "gear_purchase_initial_price", Long, 20, GearPurchaseInitialPrice) \
  KEY(GearPurchaseCostMultiplier, "gear_purchase_cost_multiplier", Int, 2, GearPurchaseCostMultiplier) \
  KEY(GearPurchaseCostMultiplierDoubleEveryNthPurchase, "gear_purchase_cost_multiplier_double_every_nth_purchase", \
      Long, 10, GearPurchaseCostMultiplierDoubleEveryNthPurchase) \
  KEY(GearPurchaseCostMultiplierDoublingPeriodMaxAmount, "gear_purchase_cost_multiplier_doubling_period_max_amount", \
      Long, 300, GearPurchaseCostMultiplierDoublingPeriodMaxAmount) \
  KEY(HustleGearAvailabilityIntervalSeconds, "hustle_gear_availability_interval_seconds", Long, 120, \
      HustleGearAvailabilityIntervalSeconds) \
  KEY(HustleGearAvailabilityIntervalSecondsLowerBound, "hustle_gear_availability_interval_seconds_lower_bound", \
      Long, 120, HustleGearAvailabilityIntervalSecondsLowerBound) \
  KEY(HustleableGearUpdateCooldown, "hustleable_gear_update_cooldown", Float, 120.0f, HustleableGearUpdateCooldown) \
  KEY(AFKRewardReductionFactor, "afk_reward_reduction_factor", Float, 0.2f, AFKRewardReductionFactor) \
  KEY(AdBuyRandomizationComplexity, "ad_buy_randomization_complexity", Int, 4, AdBuyRandomizationComplexity) \
  KEY(CoinBuyRandomizationComplexity, "coin_buy_randomization_complexity", Int, 14, CoinBuyRandomizationComplexity) \
  KEY(HighLevelGearBoostRandomizationComplexity, "high_level_gear_boost_randomization_complexity", Int, 4, \
      HighLevelGearBoostRandomizationComplexity) \
  KEY(MarketInflation, "torvane_market_inflation", Float, 0.005f, MarketInflation)

// The refresh probability and the price discount are limited to 0 to 1. Likelihoods may be 0, as
// the high-level gear one is by default, but the other effects must be above 0.
#define TORVANE_BOOST_SETTINGS(KEY, FIELD_ONLY) \
  KEY(BoostRefreshPerSeconds, "boost_refresh_per_seconds", Int, 120, BoostRefreshPerSeconds) \
  KEY(BoostRefreshProbability, "boost_refresh_probability", Float, 0.1f, BoostRefreshProbability) \
  KEY(XIncomeBoostLikelihood, "x_income_boost_likelihood", Int, 30, XIncomeBoostLikelihood) \
  KEY(XIncomeBoostEffect, "x_income_boost_effect", Int, 3, XIncomeBoostEffect) \
  KEY(ClickHelperBoostLikelihood, "click_helper_boost_likelihood", Int, 45, ClickHelperBoostLikelihood) \
  KEY(ClickHelperBoostEffect, "click_helper_boost_effect", Float, 2.0f, ClickHelperBoostEffect) \
  KEY(PriceDiscountBoostLikelihood, "price_discount_boost_likelihood", Int, 40, PriceDiscountBoostLikelihood) \
  KEY(PriceDiscountBoostEffect, "price_discount_boost_effect", Float, 0.2f, PriceDiscountBoostEffect) \
  KEY(HighLevelGearBoostLikelihood, "high_level_gear_boost_likelihood", Int, 0, HighLevelGearBoostLikelihood) \
  KEY(TouchSpeedBoostEffect, "touch_speed_boost_effect", Float, 2.5f, TouchSpeedBoostEffect)

// The interval is in seconds and the grace period in minutes, so 90 and 10 cannot be compared
// directly.
#define TORVANE_AD_SETTINGS(KEY, FIELD_ONLY) \
  KEY(InterstitialAdInterval, "interstitial_ad_interval", Int, 90, InterstitialAdInterval) \
  KEY(InterstitialGracePeriod, "velmora_interstitial_grace_period_minutes", Int, 10, InterstitialGracePeriod)

#define TORVANE_HUSTLE_SETTINGS(KEY, FIELD_ONLY) \
  KEY(FreeHustleAtEveryXthHustle, "free_hustle_at_every_xth_hustle", Int, 10, FreeHustleAtEveryXthHustle) \
  KEY(FreeHustleStarterGraceAt, "free_hustle_starter_grace_at", Int, 3, FreeHustleStarterGraceAt) \
  KEY(HustleTimeoutInSeconds, "hustle_timeout_in_seconds", Int, 15, HustleTimeoutInSeconds)

// Joins the lists in registration order. A new list has to be added here as well, or its keys get
// neither a table entry nor a property. Moving rows changes their indexes, so code should look a
// key up instead of keeping its number.
#define TORVANE_CONFIGURATION_KEYS(KEY, FIELD_ONLY) \
  TORVANE_GAME_SETTINGS(KEY, FIELD_ONLY) \
  TORVANE_UPGRADE_SETTINGS(KEY, FIELD_ONLY) \
  TORVANE_ECONOMY_SETTINGS(KEY, FIELD_ONLY) \
  TORVANE_BOOST_SETTINGS(KEY, FIELD_ONLY) \
  TORVANE_AD_SETTINGS(KEY, FIELD_ONLY) \
  TORVANE_HUSTLE_SETTINGS(KEY, FIELD_ONLY)
// clang-format on

// What a key's default is stored as, and what its property returns.
#define TORVANE_CONFIGURATION_DEFAULT_TYPE_Int int32_t
// These names are reached by pasting the type column onto the prefix, so a new type needs a line
// in both groups.
#define TORVANE_CONFIGURATION_DEFAULT_TYPE_Long int64_t
#define TORVANE_CONFIGURATION_DEFAULT_TYPE_Float float
#define TORVANE_CONFIGURATION_DEFAULT_TYPE_Double double
#define TORVANE_CONFIGURATION_DEFAULT_TYPE_Bool bool
// A view of a string literal, which lives as long as the program, lets the table be constexpr.
#define TORVANE_CONFIGURATION_DEFAULT_TYPE_String std::string_view
#define TORVANE_CONFIGURATION_VALUE_TYPE_Int int32_t
#define TORVANE_CONFIGURATION_VALUE_TYPE_Long int64_t
#define TORVANE_CONFIGURATION_VALUE_TYPE_Float float
#define TORVANE_CONFIGURATION_VALUE_TYPE_Double double
#define TORVANE_CONFIGURATION_VALUE_TYPE_Bool bool
// An owning string and not a view, because the stored remote text can be replaced while a caller
// still holds the result.
#define TORVANE_CONFIGURATION_VALUE_TYPE_String std::string

// In the order of the alternatives of ConfigurationDefault.
enum class ConfigurationType { Int, Long, Float, Double, Bool, String };

// For log lines: "an int", "a 64-bit int", ...
constexpr const char* ConfigurationTypeName(ConfigurationType type) {
  // With no default case, a compiler that warns about incomplete switches points here when an
  // enumerator is added.
  switch (type) {
    case ConfigurationType::Int: return "an int";
    case ConfigurationType::Long: return "a 64-bit int";
    case ConfigurationType::Float: return "a float";
    case ConfigurationType::Double: return "a double";
    case ConfigurationType::Bool: return "a bool";
    case ConfigurationType::String: return "a text";
  }
  return "a value";
}

using ConfigurationDefault = std::variant<int32_t, int64_t, float, double, bool, std::string_view>;

// A key and its default. The type is not stored separately, so it cannot disagree with the
// default.
struct ConfigurationKey {
  std::string_view Key;
  ConfigurationDefault Default;

  // The variant's index is cast straight to the enum, which is right only while both list their
  // types in the same order. An int64_t default has index 1, which is Long; reordering one side
  // alone would mislabel keys.
  constexpr ConfigurationType Type() const { return static_cast<ConfigurationType>(Default.index()); }
};

// Naming the alternative with in_place_type keeps a Long row's int literal from being stored as an
// int32_t. The trailing "..." swallows the property column, so the same macro also serves the rows
// that have none. The comma at the end separates the entries, and a braced list accepts one after
// the last.
#define TORVANE_CONFIGURATION_ENTRY(field, key, type, defaultValue, ...)                                   \
  ConfigurationKey{key,                                                                                  \
                   ConfigurationDefault(std::in_place_type<TORVANE_CONFIGURATION_DEFAULT_TYPE_##type>, \
                                        defaultValue)},

// The size comes from the rows, so adding a key needs no count to be changed. Both macro arguments
// are the same because rows without a property still need a default.
inline constexpr auto kConfigurationKeys = std::to_array<ConfigurationKey>(
    {TORVANE_CONFIGURATION_KEYS(TORVANE_CONFIGURATION_ENTRY, TORVANE_CONFIGURATION_ENTRY)});

#undef TORVANE_CONFIGURATION_ENTRY

// The key's position in kConfigurationKeys, or kConfigurationKeys.size() when there is none.
constexpr size_t FindConfigurationKey(std::string_view key) {
  // A linear scan that returns the first match; the uniqueness check below relies on getting the
  // first one.
  for (size_t i = 0; i < kConfigurationKeys.size(); ++i) {
    if (kConfigurationKeys[i].Key == key) return i;
  }
  // One past the last index, so callers must compare with size() before using the result as an
  // index.
  return kConfigurationKeys.size();
}

// Looks every key up by name and expects its own index back. If rows 2 and 5 shared a key, the
// lookup for row 5 would return 2 and the check would fail.
constexpr bool ConfigurationKeysAreUnique() {
  for (size_t i = 0; i < kConfigurationKeys.size(); ++i) {
    if (FindConfigurationKey(kConfigurationKeys[i].Key) != i) return false;
  }
  return true;
}
// Without this, a repeated key would compile and its second row could never be found by name.
static_assert(ConfigurationKeysAreUnique(), "a configuration key is listed twice");

}  // namespace torvane
