/*
 * Starts a store update when the loaded configuration says that a newer version is out and
 * required. The configuration event leads to the choice of a client, from the maker if one is set
 * and else the in-game one, and then to a routine that asks for the update info, starts a flexible
 * update, waits for its request to end and completes it. The client answers through callbacks that
 * set flags in a shared record, and the routine waits on those flags.
 */
#include "services/game_update_manager.h"

#include <string>

#include "core/game_configuration.h"
#include "engine/log.h"
#include "services/service_menu_links.h"

namespace torvane {
namespace {

GameUpdateManager::ClientMaker& CurrentMaker() {
  static GameUpdateManager::ClientMaker maker;
  return maker;
}

// The stand-in's prompt: the hub's update dialog, ended by its close.
void PresentUpdateDialog(std::function<void()> closed) {
  IServiceMenus* menus = ServiceMenus::Get();
  // Without a hub to show the dialog, closed runs at once, so whoever waits for it is not left
  // hanging.
  if (!menus) {
    closed();
    return;
  }
  // The handler must end its own subscription, so it shares a holder that outlives this call.
  auto subscription = std::make_shared<Subscription>();
  *subscription = ServiceMenuEvents::OnUpdateAvailableMenuClosed.Subscribe([subscription, closed] {
    subscription->Reset();
    closed();
  });
  menus->OpenUpdateAvailableMenu();
}

}  // namespace

void GameUpdateManager::SetClientMaker(ClientMaker maker) { CurrentMaker() = std::move(maker); }

void GameUpdateManager::Awake() {
  if (!ClaimInstance()) return;
  configurationReadySubscription = GameConfiguration::OnConfigurationReady([this] { OnGameConfigurationReady(); });
}

void GameUpdateManager::OnDestroy() { ReleaseInstance(); }

void GameUpdateManager::OnGameConfigurationReady() {
  if (GameConfiguration::IsNewerVersionPublished() && GameConfiguration::LatestUpdateRequired()) {
    ShowNewUpgradeNotification();
  }
  // Reset stands outside the condition: the first ready event settles the matter for this object,
  // whether or not it led to an update.
  configurationReadySubscription.Reset();
}

void GameUpdateManager::ShowNewUpgradeNotification() {
  AppUpdateInfo available{GameConfiguration::LatestVersion(), true};
  _appUpdateManager = CurrentMaker() ? CurrentMaker()(available)
                                     : std::make_unique<InGameUpdateService>(available, &PresentUpdateDialog);
  StartRoutine(UpdateRoutine());
}

Routine GameUpdateManager::UpdateRoutine() {
  updating = true;
  Log::Info("Checking for update");
  // Shared with the client's callbacks, which may come after this routine is gone.
  struct Flow {
    bool InfoDone = false, CompleteDone = false;
    std::optional<AppUpdateInfo> Info;
    UpdateErrorCode Error = UpdateErrorCode::NoError;
  };
  auto flow = std::make_shared<Flow>();
  // The waits see it through the routine's own reference: GCC 12 mishandles closures that own
  // a shared pointer inside a co_await expression.
  const Flow* state = flow.get();
  _appUpdateManager->GetAppUpdateInfo([flow](std::optional<AppUpdateInfo> info, UpdateErrorCode error) {
    flow->Info = std::move(info);
    flow->Error = error;
    flow->InfoDone = true;
  });
  co_await WaitUntil([state] { return state->InfoDone; });
  // An answer with neither an error nor any info also ends the flow, reported as ErrorUnknown.
  if (flow->Error != UpdateErrorCode::NoError || !flow->Info) {
    const UpdateErrorCode error = flow->Error != UpdateErrorCode::NoError ? flow->Error : UpdateErrorCode::ErrorUnknown;
    Log::Warning("Error: " + std::string(UpdateErrorCodeName(error)));
    updating = false;
    co_return;
  }
  AppUpdateOptions options;
  options.Flexible = true;
  options.AllowAssetPackDeletion = false;
  std::shared_ptr<AppUpdateRequest> request = _appUpdateManager->StartUpdate(*flow->Info, options);
  while (request && !request->IsDone()) co_await NextFrame();
  _appUpdateManager->CompleteUpdate([flow](UpdateErrorCode) { flow->CompleteDone = true; });
  co_await WaitUntil([state] { return state->CompleteDone; });
  request.reset();
  updating = false;
}

}  // namespace torvane
