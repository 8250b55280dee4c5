#pragma once

#include <memory>

#include "engine/event.h"
#include "engine/routine.h"
#include "engine/singleton.h"
#include "platform/store_update.h"

namespace torvane {

// Compares this build with the published version once the configuration is ready, and runs
// the store's flexible update flow when an update is required.
class GameUpdateManager : public Singleton<GameUpdateManager> {
 public:
  // Makes the store update client for the published version; tests replace it (nullptr: the
  // in-game stand-in, whose prompt is the hub's update dialog).
  using ClientMaker = std::function<std::unique_ptr<IStoreUpdateService>(const AppUpdateInfo& available)>;
  static void SetClientMaker(ClientMaker maker);

  // The update routine runs.
  bool IsUpdating() const { return updating; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnGameConfigurationReady();
  void ShowNewUpgradeNotification();
  Routine UpdateRoutine();

  std::unique_ptr<IStoreUpdateService> _appUpdateManager;
  Subscription configurationReadySubscription;
  bool updating = false;
};

}  // namespace torvane
