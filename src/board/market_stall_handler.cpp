/*
 * Fills a board's stalls with new gears and reports what the stalls hold. CreateStallHandler
 * gathers the stalls, then activates the object, whose Start hands the handler to the market.
 * Occupancy is asked of the stalls on each call, so no count here can go stale.
 */
#include "board/market_stall_handler.h"

#include "board/board_links.h"
#include "board/gear_handler.h"
#include "core/save_system.h"
#include "engine/engine.h"

namespace torvane {

void StallHandler::Start() {
  if (IMarketStalls* market = MarketStalls::Get()) market->RegisterStallHandler(*this);
}

bool StallHandler::HaveEmptyStallSpace() const {
  for (const Ref<Stall>& stall : stalls) {
    if (stall && !stall->IsOccupied()) return true;
  }
  return false;
}

std::vector<GearHandler*> StallHandler::GetGears() const {
  std::vector<GearHandler*> gears;
  for (const Ref<Stall>& stall : stalls) {
    // A stall can be marked occupied while its gear reference is empty, so the gear is checked as
    // well.
    if (!stall || !stall->IsOccupied()) continue;
    if (GearHandler* gear = stall->GetGear()) gears.push_back(gear);
  }
  return gears;
}

GearHandler* StallHandler::AddGear(int gearPower, bool isIap) {
  for (const Ref<Stall>& stall : stalls) {
    if (!stall || stall->IsOccupied()) continue;
    // CreateGear marks the stall occupied at once, so a second call before this gear lands takes
    // the next free stall. If it fails, no other stall is tried and nothing is saved or reported.
    GearHandler* gear = stall->CreateGear(gearPower, false);
    if (!gear) return nullptr;
    // The stall saves the gear only when it has landed, a moment from now.
    SaveSystem::SaveGear(gear->GetGearProperty(), stall->GetGameObject().Name);
    BoardLinks::GearCreateEvent(gear->GetGearPower(), isIap ? "iap" : "market");
    return gear;
  }
  return nullptr;
}

StallHandler* CreateStallHandler(const BoardLayout& layout) {
  GameObject* object = GameObject::Create("StallHandler");
  // The object stays inactive while the list is filled, so that the market is not handed a handler
  // with stalls missing.
  object->SetActive(false);
  auto* handler = object->AddComponent<StallHandler>();
  if (GameObject* root = Engine::Find(layout.Name)) {
    for (const StallLayout& s : layout.Stalls) {
      for (Transform* child : root->GetTransform().Children()) {
        if (child->Owner().Name != s.Name) continue;
        if (auto* stall = child->Owner().GetComponent<Stall>()) handler->stalls.push_back(stall);
        // Only the first child of that name counts, even if it has no Stall; a name without a
        // match is left out of the list.
        break;
      }
    }
  }
  object->SetActive(true);
  return handler;
}

}  // namespace torvane
