/*
 * Asks for gear pictures before the board needs them, once at the start and again at each new
 * highest power.
 */
#include "board/gear_looks_ahead.h"

#include <algorithm>

#include "board/board_scene.h"
#include "board/gear_properties.h"
#include "core/save_system.h"
#include "economy/player.h"
#include "engine/event.h"
#include "engine/gear_sprite.h"

namespace torvane {
namespace {

void PrepareUpTo(int highest) {
  const GearProperties& catalogue = GearProperties::Asset();
  // A highest of 5 gives powers 1 to 7, and 0 counts as 1 and gives 1 to 3, as far as the
  // catalogue reaches.
  const int last = std::min(catalogue.GetMaxGearPower(), std::max(1, highest) + 2);
  for (int power = 1; power <= last; ++power) {
    GearSprite::Prepare(
        GearProperties::LookOf(catalogue.GetGearProperty(power).GearDesign, BoardGeometry::GearToothCount));
  }
}

}  // namespace

void PrepareGearLooksAhead() {
  // Static, so the subscription outlives this call.
  static Subscription highestChanged;
  highestChanged = Player::OnHighestGearPowerChanged.Subscribe([](int power) { PrepareUpTo(power); });
  PrepareUpTo(SaveSystem::GetHighestLevelGear());
}

}  // namespace torvane
