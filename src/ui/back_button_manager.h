#pragma once

#include "engine/component.h"

namespace torvane {

// The device's back key (Escape on the desktop): with the confirmation dialog open it quits,
// whatever the dialog asks; else it closes the open main menus; else it asks whether to quit.
class BackButtonManager : public Component {
 protected:
  void Update() override;
};

}  // namespace torvane
