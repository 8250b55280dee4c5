/*
 * Turns a stored configuration value into the type a caller asks for, or into nothing when it does
 * not fit. The factories each fill one alternative of a single variant, and a default-constructed
 * value stays empty. The boolean and numeric readers look for their own alternative first and then
 * fall back to parsing text, numbers through ParseWhole.
 */
#include "platform/remote_config_value.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace torvane {
namespace {

template <typename T>
std::optional<T> ParseWhole(const std::string& text) {
  T parsed{};
  const char* end = text.data() + text.size();
  auto [ptr, error] = std::from_chars(text.data(), end, parsed);
  // from_chars stops at the first character it cannot use, so ptr must have reached the end: "12"
  // gives 12, while "12x", " 12" and "+12" give nothing. A number out of range for T sets error
  // and gives nothing too.
  if (error != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return parsed;
}

}  // namespace

RemoteConfigValue RemoteConfigValue::Text(std::string text) {
  RemoteConfigValue v;
  v.value = std::move(text);
  return v;
}

RemoteConfigValue RemoteConfigValue::Boolean(bool b) {
  RemoteConfigValue v;
  v.value = b;
  return v;
}

RemoteConfigValue RemoteConfigValue::Integer(int64_t i) {
  RemoteConfigValue v;
  v.value = i;
  return v;
}

RemoteConfigValue RemoteConfigValue::Number(double d) {
  RemoteConfigValue v;
  v.value = d;
  return v;
}

std::optional<std::string> RemoteConfigValue::AsString() const {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  return std::nullopt;
}

std::optional<bool> RemoteConfigValue::AsBool() const {
  if (const auto* b = std::get_if<bool>(&value)) return *b;
  if (const auto* text = std::get_if<std::string>(&value)) {
    if (*text == "true") return true;
    if (*text == "false") return false;
  }
  return std::nullopt;
}

std::optional<int64_t> RemoteConfigValue::AsLong() const {
  if (const auto* i = std::get_if<int64_t>(&value)) return *i;
  if (const auto* text = std::get_if<std::string>(&value)) return ParseWhole<int64_t>(*text);
  return std::nullopt;
}

std::optional<double> RemoteConfigValue::AsDouble() const {
  if (const auto* i = std::get_if<int64_t>(&value)) return static_cast<double>(*i);
  if (const auto* d = std::get_if<double>(&value)) return *d;
  if (const auto* text = std::get_if<std::string>(&value)) {
    // from_chars also takes "inf" and "nan", which no tuning value may be.
    auto parsed = ParseWhole<double>(*text);
    if (parsed && std::isfinite(*parsed)) return parsed;
  }
  return std::nullopt;
}

std::string RemoteConfigValue::Describe() const {
  if (std::holds_alternative<std::monostate>(value)) return "(null, list or object)";
  // Needs the empty case handled above, or j would stay null and show as such.
  nlohmann::json j;
  if (const auto* text = std::get_if<std::string>(&value)) j = *text;
  else if (const auto* b = std::get_if<bool>(&value)) j = *b;
  else if (const auto* i = std::get_if<int64_t>(&value)) j = *i;
  else if (const auto* d = std::get_if<double>(&value)) j = *d;
  // Escaped and cut: the text comes from a server and goes into the log.
  std::string shown = j.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
  constexpr size_t kMaxShown = 48;
  // The dump is pure ASCII, so the cut cannot split a UTF-8 character, though it may split an
  // escape. A longer value shows 48 characters and the dots.
  if (shown.size() > kMaxShown) shown = shown.substr(0, kMaxShown) + "...";
  return shown;
}

}  // namespace torvane
