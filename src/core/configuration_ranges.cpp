/*
 * Words a range for log lines, leaving the upper limit out when Max is the Unbounded marker.
 */
#include "core/configuration_ranges.h"

#include <sstream>

namespace torvane {

std::string ConfigurationRange::Describe() const {
  std::ostringstream text;
  if (Max == configuration_range::Unbounded) {
    text << (MinExcluded ? "above " : "at least ") << Min;
  } else {
    text << "from " << Min << " to " << Max;
  }
  return text.str();
}

}  // namespace torvane
