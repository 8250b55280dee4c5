/*
 * Picks the shared ad agent: an installed one wins, otherwise a simulated network, built on first
 * use, serves.
 */
#include "platform/ad_network.h"

#include "platform/ad_network_simulated.h"

namespace torvane {
namespace {
AdNetwork* installedAgent = nullptr;
}  // namespace

AdNetwork& AdNetwork::Agent() {
  if (installedAgent) return *installedAgent;
  static SimulatedAdNetwork builtIn;
  return builtIn;
}

void AdNetwork::SetAgent(AdNetwork* agent) { installedAgent = agent; }

}  // namespace torvane
