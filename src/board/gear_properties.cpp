/*
 * Holds the gear catalogue: the look of each power, its earnings and the ranges from which bought
 * gears are drawn. Asset loads the JSON file once and falls back to plain looks when LoadFile
 * refuses it. A power is its place in the list plus one, and the lookups lean on that. The
 * earnings curve is computed on first use and joined to the look in GetGearProperty, which clamps
 * the power so that purchase draws end inside the catalogue.
 */
#include "board/gear_properties.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "board/board_links.h"
#include "core/game_configuration.h"
#include "core/skewed_draw.h"
#include "engine/file_util.h"
#include "engine/log.h"

namespace torvane {
namespace {

constexpr std::array<std::pair<const char*, GearPattern>, 6> PatternNames{{
    {"plain", GearPattern::Plain},
    {"stripes", GearPattern::Stripes},
    {"checker", GearPattern::Checker},
    {"dots", GearPattern::Dots},
    {"rings", GearPattern::Rings},
    {"waves", GearPattern::Waves},
}};

bool KnownPattern(const std::string& name) {
  return std::any_of(PatternNames.begin(), PatternNames.end(), [&](const auto& p) { return name == p.first; });
}

// Used only when the catalogue file cannot be read.
constexpr int FallbackPowerCount = 60;

std::vector<GearProperty> PlainEntries(int count) {
  std::vector<GearProperty> entries(count);
  for (int i = 0; i < count; ++i) {
    entries[i].GearPower = i + 1;
    entries[i].GearDesign.GearColor = Color(0.7f, 0.7f, 0.7f, 1);
    entries[i].GearDesign.GearMaterialSprite = "plain";
  }
  return entries;
}

// On failure out may already hold some of the values, so callers give up on false.
bool ReadNumbers(const nlohmann::json& value, size_t count, float* out) {
  if (!value.is_array() || value.size() != count) return false;
  for (size_t i = 0; i < count; ++i) {
    if (!value[i].is_number()) return false;
    out[i] = value[i].get<float>();
  }
  return true;
}

}  // namespace

GearProperties::GearProperties(std::vector<GearProperty> entries) : gearProperties(std::move(entries)) {
  if (gearProperties.empty()) throw std::invalid_argument("a gear catalogue needs at least one entry");
  // Position decides the power and overwrites whatever the entries carried, because lookups index
  // by power minus one.
  for (size_t i = 0; i < gearProperties.size(); ++i) gearProperties[i].GearPower = static_cast<int32_t>(i + 1);
}

std::unique_ptr<GearProperties> GearProperties::LoadFile(const std::string& path, std::string& error) {
  auto fail = [&](const std::string& fault) {
    error = path + ": " + fault;
    return nullptr;
  };
  std::optional<std::string> text = ReadWholeFile(path);
  if (!text) return fail("cannot be read");
  // With exceptions off, bad JSON comes back as a discarded value, which the next line tests.
  nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
  if (root.is_discarded()) return fail("is not valid JSON");
  if (!root.is_object() || !root.contains("gears") || !root["gears"].is_array() || root["gears"].empty()) {
    return fail("has no list \"gears\"");
  }
  std::vector<GearProperty> entries;
  for (const nlohmann::json& gear : root["gears"]) {
    const std::string where = "gear " + std::to_string(entries.size() + 1);
    if (!gear.is_object()) return fail(where + " is not an object");
    // The type is tested before the value is read, and the value must equal the place in the list:
    // a second entry with power 3 is refused.
    if (!gear.contains("power") || !gear["power"].is_number_integer() ||
        gear["power"].get<int64_t>() != static_cast<int64_t>(entries.size() + 1)) {
      return fail(where + " must have power " + std::to_string(entries.size() + 1) +
                  " (powers are listed from 1 without gaps)");
    }
    GearProperty entry;
    entry.GearPower = static_cast<int32_t>(entries.size() + 1);
    float color[4];
    if (!gear.contains("color") || !ReadNumbers(gear["color"], 4, color)) {
      return fail(where + " needs \"color\" as four numbers");
    }
    for (float channel : color) {
      // Written as a negated range so that NaN would fail too.
      if (!(channel >= 0 && channel <= 1)) return fail(where + " has a colour channel outside 0..1");
    }
    entry.GearDesign.GearColor = Color(color[0], color[1], color[2], color[3]);
    if (!gear.contains("sprite") || !gear["sprite"].is_string() || !KnownPattern(gear["sprite"].get<std::string>())) {
      return fail(where + " needs \"sprite\", one of plain, stripes, checker, dots, rings, waves");
    }
    entry.GearDesign.GearMaterialSprite = gear["sprite"].get<std::string>();
    // The offset is optional and defaults to zero, but a malformed one still refuses the whole
    // file.
    float offset[2] = {0, 0};
    if (gear.contains("offset") && !ReadNumbers(gear["offset"], 2, offset)) {
      return fail(where + " needs \"offset\" as two numbers");
    }
    entry.GearDesign.X_Offset = offset[0];
    entry.GearDesign.Y_Offset = offset[1];
    entries.push_back(std::move(entry));
  }
  return std::make_unique<GearProperties>(std::move(entries));
}

std::string GearProperties::AssetPath() { return std::string(TORVANE_ASSETS_DIR) + "/boards/gears.json"; }

const GearProperties& GearProperties::Asset() {
  // A function static: the file is read on the first call only, and concurrent first calls wait
  // for that one load.
  static const std::unique_ptr<GearProperties> asset = [] {
    std::string error;
    std::unique_ptr<GearProperties> loaded = LoadFile(AssetPath(), error);
    if (loaded) return loaded;
    Log::Error("Gear catalogue refused: " + error + "; using plain looks");
    return std::make_unique<GearProperties>(PlainEntries(FallbackPowerCount));
  }();
  return *asset;
}

void GearProperties::BuildCurve() const {
  // A filled curve is the sign that the work is done. The constructor demands at least one entry,
  // so the curve cannot stay empty afterwards.
  if (!gearEarnPerRotation.empty()) return;
  gearEarnPerRotation.reserve(gearProperties.size());
  BigInteger previous;
  for (int p = 1; p <= GetMaxGearPower(); ++p) {
    BigInteger e = 1;
    if (p >= 2) {
      BigInteger tripled = previous * 3;
      BigInteger power = p;
      // Power 2 earns 2 + max(2, 3) = 5 and power 3 earns 10 + max(3, 15) = 25. The tripled part
      // keeps winning after that, so each step multiplies by five, and from power 29 on the amount
      // no longer fits 64 bits.
      e = previous * 2 + (power > tripled ? power : tripled);
    }
    gearEarnPerRotation.push_back(e);
    previous = e;
  }
}

const BigInteger& GearProperties::GetGearEarnPerRotation(int power) const {
  BuildCurve();
  // Unlike GetGearProperty this does not clamp: a power outside the catalogue throws.
  if (power < 1 || power > GetMaxGearPower()) {
    throw std::out_of_range("gear power " + std::to_string(power) + " is not in the catalogue");
  }
  return gearEarnPerRotation[power - 1];
}

int GearProperties::GetGearPower(int power) const { return std::clamp(power, 1, GetMaxGearPower()); }

GearProperty GearProperties::GetGearProperty(int power) const {
  const int clamped = GetGearPower(power);
  // A copy, so filling in the earnings leaves the stored entry untouched.
  GearProperty property = gearProperties[clamped - 1];
  property.GearEarnPerRotation = GetGearEarnPerRotation(clamped);
  return property;
}

GearProperties::PowerRange GearProperties::GetLowerUpperGearsPossibleForCoinPurchase(int highestPower) {
  // A highest power of 20 gives 7 to 10. For 3 the lower bound works out as -1 and is raised to 1.
  return {std::max(1, (highestPower - 6) / 2), std::max(1, highestPower / 2)};
}

GearProperties::PowerRange GearProperties::GetLowerUpperGearsPossibleForHustlePurchase(int highestPower) {
  const PowerRange coin = GetLowerUpperGearsPossibleForCoinPurchase(highestPower);
  // A highest power of 20 gives 8 to 14, above the coin range of 7 to 10. At 10 both coin bounds
  // win and the range is 2 to 5.
  return {std::max(coin.first, highestPower - 12), std::max(coin.second, highestPower - 6)};
}

GearProperties::PowerRange GearProperties::GetLowerUpperGearsPossibleForBoostPurchase(int highestPower) {
  const PowerRange hustle = GetLowerUpperGearsPossibleForHustlePurchase(highestPower);
  return {hustle.first + 1, hustle.second + 1};
}

int GearProperties::GetRandomIndex(int upper, int lower, float complexity) {
  // Mind the order: upper comes first in this method, while the draw takes lower first. Halves go
  // to the even number, so 2.5 becomes 2 and 3.5 becomes 4.
  return RoundHalfToEven(SkewedRandomRange(static_cast<float>(lower), static_cast<float>(upper), complexity));
}

int GearProperties::GetRandomGearForCoinPurchase(int highestPower) const {
  const PowerRange range = GetLowerUpperGearsPossibleForCoinPurchase(highestPower);
  const float complexity = static_cast<float>(GameConfiguration::CoinBuyRandomizationComplexity());
  return GetGearProperty(GetRandomIndex(range.second, range.first, complexity)).GearPower;
}

int GearProperties::GetRandomGearForHustlePurchase(int highestPower) const {
  const PowerRange range = GetLowerUpperGearsPossibleForHustlePurchase(highestPower);
  // Luck lowers the complexity but not below 1: 3 with a luck effect of 2.5 gives 1, not 0.5.
  const float complexity = std::max(
      1.0f, static_cast<float>(GameConfiguration::AdBuyRandomizationComplexity()) - BoardLinks::LuckUpgradeEffect());
  return GetGearProperty(GetRandomIndex(range.second, range.first, complexity)).GearPower;
}

GearLook GearProperties::LookOf(const GearDesign& design, int toothCount) {
  GearLook look;
  look.ToothCount = toothCount;
  look.Tint = design.GearColor;
  for (const auto& [name, pattern] : PatternNames) {
    // A name that matches nothing leaves the pattern that GearLook starts with.
    if (design.GearMaterialSprite == name) look.Pattern = pattern;
  }
  look.PatternOffset = Vector2(design.X_Offset, design.Y_Offset);
  return look;
}

}  // namespace torvane
