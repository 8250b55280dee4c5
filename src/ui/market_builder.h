#pragma once

#include <string>

#include "board/gear_handler.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui_image.h"
#include "engine/ui_text.h"

namespace torvane {

class MarketManager;

// Draws a showcase gear (a GearHandler in the Showcase state) as an interface picture with its
// power, so the gear on offer can sit on a button.
class GearShowcaseView : public Component {
 public:
  // Scene.
  Ref<GearHandler> gear;
  Ref<Image> picture;
  Ref<Text> label;

 protected:
  void LateUpdate() override;

 private:
  int shownPower = -1;
};

// A showcase gear drawn by a GearShowcaseView, at the left edge of a button or row; valid
// until its object is destroyed.
GearHandler* CreateGearShowcase(const std::string& name, GameObject& button);

// Builds the market: its canvas along the foot of the screen (above the boards, under the
// interface hub) with the buy button (the next gear, its price, tinted by affordability) and
// the free-gear button (the gear on offer for an ad and the time left of the offer), kept
// across board loads. Call it once at start-up, before the first frame. Returns the market in
// charge (an earlier one, if there is one); valid until it is destroyed.
MarketManager* CreateMarket();

}  // namespace torvane
