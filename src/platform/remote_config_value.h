#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace torvane {

// One value of the remote configuration as the service delivered it. A value reads as
// text, boolean, 64-bit integer or double; a read that does not fit the value gives
// nothing, so the caller can fall back to its default.
//
// Conversion rules: a JSON string is text, and also reads as a boolean ("true",
// "false"), an integer or a double when the whole text is one; a JSON integer reads as
// an integer and a double; any other JSON number reads as a double only; JSON booleans
// read as booleans. Null, arrays and objects read as nothing.
class RemoteConfigValue {
 public:
  RemoteConfigValue() = default;  // reads as nothing
  static RemoteConfigValue Text(std::string text);
  static RemoteConfigValue Boolean(bool value);
  static RemoteConfigValue Integer(int64_t value);
  static RemoteConfigValue Number(double value);

  std::optional<std::string> AsString() const;
  std::optional<bool> AsBool() const;
  std::optional<int64_t> AsLong() const;
  std::optional<double> AsDouble() const;

  // For log lines: the value as JSON would show it, cut to a short length.
  std::string Describe() const;

  bool operator==(const RemoteConfigValue&) const = default;

 private:
  std::variant<std::monostate, std::string, bool, int64_t, double> value;
};

}  // namespace torvane
