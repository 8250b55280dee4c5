/*
 * Drops a destroyed gear from the network, if one still exists.
 */
#include "board/gear.h"

#include "board/gear_syncer.h"

namespace torvane {

void IGear::OnDestroy() {
  if (GearSyncer* network = GearSyncer::Instance()) network->Forget(this);
}

}  // namespace torvane
