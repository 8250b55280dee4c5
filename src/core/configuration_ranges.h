#pragma once

#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "core/configuration_keys.h"

namespace torvane {

// What each numeric configuration value may be. A remote value of the right type outside its
// key's range (a negative interval, a probability above one, a multiplier of zero) would
// reach the game unnoticed, so it falls back to the default like a value of the wrong type.
struct ConfigurationRange {
  std::string_view Key;
  double Min;
  double Max;
  bool MinExcluded = false;  // "above Min" rather than "at least Min"

  constexpr bool Contains(double value) const {
    return (MinExcluded ? value > Min : value >= Min) && value <= Max;
  }
  // For log lines: "at least 0", "above 0", "from 0 to 1".
  std::string Describe() const;
};

namespace configuration_range {
inline constexpr double Unbounded = std::numeric_limits<double>::max();
constexpr ConfigurationRange AtLeast(std::string_view key, double min) { return {key, min, Unbounded}; }
constexpr ConfigurationRange Above(std::string_view key, double min) { return {key, min, Unbounded, true}; }
constexpr ConfigurationRange Between(std::string_view key, double min, double max) { return {key, min, max}; }
}  // namespace configuration_range

// clang-format off
inline constexpr ConfigurationRange kConfigurationRanges[] = {
    // Review thresholds and rewards are gear levels, minutes, seconds and counts.
    configuration_range::AtLeast("gear_level_1_to_request_review", 0),
    configuration_range::AtLeast("gear_level_2_to_request_review", 0),
    configuration_range::AtLeast("milestone_money_reward_minutes", 0),
    configuration_range::AtLeast("milestone_gem_reward", 0),
    configuration_range::AtLeast("level_up_money_reward_seconds", 0),
    configuration_range::AtLeast("level_up_gem_reward", 0),
    configuration_range::AtLeast("level_up_next_level_requires_seconds_worth", 1),  // a level that needs nothing never ends
    configuration_range::Above("torvane_level_up_exp_multiplier", 0),
    configuration_range::Above("torvane_level_up_exp_multiplier_decay", 0),
    // Upgrade prices.
    configuration_range::AtLeast("initial_upgrade_level_cost", 0),
    configuration_range::AtLeast("upgrade_next_level_cost_increase", 0),
    configuration_range::AtLeast("upgrade_next_level_cost_increase_inflation", 0),
    configuration_range::AtLeast("upgrade_next_level_max_increase_percentage", 0),
    // Market and gear draws: prices, periods (divisors) and the powers of the draws.
    configuration_range::AtLeast("gear_purchase_initial_price", 0),
    configuration_range::Above("gear_purchase_cost_multiplier", 0),
    configuration_range::AtLeast("gear_purchase_cost_multiplier_double_every_nth_purchase", 1),
    configuration_range::AtLeast("gear_purchase_cost_multiplier_doubling_period_max_amount", 1),
    configuration_range::AtLeast("hustle_gear_availability_interval_seconds", 0),
    configuration_range::AtLeast("hustle_gear_availability_interval_seconds_lower_bound", 0),
    configuration_range::AtLeast("hustleable_gear_update_cooldown", 0),
    configuration_range::AtLeast("afk_reward_reduction_factor", 0),
    configuration_range::Above("ad_buy_randomization_complexity", 0),
    configuration_range::Above("coin_buy_randomization_complexity", 0),
    configuration_range::Above("high_level_gear_boost_randomization_complexity", 0),
    configuration_range::AtLeast("torvane_market_inflation", 0),
    // Boosts: a refresh period, a probability, likelihood weights and effect multipliers.
    configuration_range::AtLeast("boost_refresh_per_seconds", 1),
    configuration_range::Between("boost_refresh_probability", 0, 1),
    configuration_range::AtLeast("x_income_boost_likelihood", 0),
    configuration_range::Above("x_income_boost_effect", 0),
    configuration_range::AtLeast("click_helper_boost_likelihood", 0),
    configuration_range::Above("click_helper_boost_effect", 0),
    configuration_range::AtLeast("price_discount_boost_likelihood", 0),
    configuration_range::Between("price_discount_boost_effect", 0, 1),
    configuration_range::AtLeast("high_level_gear_boost_likelihood", 0),
    configuration_range::Above("touch_speed_boost_effect", 0),
    // Ad pacing, in seconds and minutes.
    configuration_range::AtLeast("interstitial_ad_interval", 0),
    configuration_range::AtLeast("velmora_interstitial_grace_period_minutes", 0),
    // Free rewarded gears: every n-th (a divisor), a grace count and a timeout.
    configuration_range::AtLeast("free_hustle_at_every_xth_hustle", 1),
    configuration_range::AtLeast("free_hustle_starter_grace_at", 0),
    configuration_range::AtLeast("hustle_timeout_in_seconds", 0),
};
// clang-format on

// The range of a key, or nothing for a key that has none (texts, flags).
constexpr const ConfigurationRange* FindConfigurationRange(std::string_view key) {
  for (const ConfigurationRange& range : kConfigurationRanges) {
    if (range.Key == key) return &range;
  }
  return nullptr;
}

constexpr bool ConfigurationRangesFitTheirKeys() {
  for (const ConfigurationRange& range : kConfigurationRanges) {
    size_t index = FindConfigurationKey(range.Key);
    if (index == kConfigurationKeys.size()) return false;
    const ConfigurationDefault& value = kConfigurationKeys[index].Default;
    double number = 0;
    switch (kConfigurationKeys[index].Type()) {
      case ConfigurationType::Int: number = std::get<int32_t>(value); break;
      case ConfigurationType::Long: number = static_cast<double>(std::get<int64_t>(value)); break;
      case ConfigurationType::Float: number = std::get<float>(value); break;
      case ConfigurationType::Double: number = std::get<double>(value); break;
      case ConfigurationType::Bool:
      case ConfigurationType::String: return false;  // a range on a flag or a text
    }
    if (!range.Contains(number)) return false;
  }
  return true;
}
static_assert(ConfigurationRangesFitTheirKeys(), "a configuration range names no numeric key or refuses its default");

}  // namespace torvane
