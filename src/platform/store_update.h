#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace torvane {

enum class UpdateErrorCode { NoError, ErrorUpdateUnavailable, ErrorUpdateNotAllowed, ErrorUnknown };

// The code's name for the log ("ErrorUpdateUnavailable").
std::string_view UpdateErrorCodeName(UpdateErrorCode code);

struct AppUpdateInfo {
  std::string AvailableVersion;
  bool UpdateAvailable = false;
};

// A flexible update, and whether the store may drop asset packs to make room.
struct AppUpdateOptions {
  bool Flexible = true;
  bool AllowAssetPackDeletion = false;
};

// A started update; the caller polls IsDone each frame.
class AppUpdateRequest {
 public:
  bool IsDone() const { return done; }
  void MarkDone() { done = true; }

 private:
  bool done = false;
};

// The store's in-app update flow. Every call ends asynchronously on the main thread.
class IStoreUpdateService {
 public:
  using InfoDone = std::function<void(std::optional<AppUpdateInfo> info, UpdateErrorCode error)>;
  using CompleteDone = std::function<void(UpdateErrorCode error)>;
  virtual ~IStoreUpdateService() = default;
  virtual void GetAppUpdateInfo(InfoDone done) = 0;
  virtual std::shared_ptr<AppUpdateRequest> StartUpdate(const AppUpdateInfo& info, const AppUpdateOptions& options) = 0;
  virtual void CompleteUpdate(CompleteDone done) = 0;
};

// The stand-in: it answers with the update it was made with (the game knows the published
// version from its configuration). A start of an available update shows the game's update
// prompt through present, which calls its argument once the prompt is closed; that ends the
// start. A start with nothing to update is done at once. Completing has nothing to install on
// this platform: the prompt's store link is the way to the new version.
class InGameUpdateService : public IStoreUpdateService {
 public:
  using Present = std::function<void(std::function<void()> closed)>;
  InGameUpdateService(AppUpdateInfo available, Present present)
      : available(std::move(available)), present(std::move(present)) {}
  void GetAppUpdateInfo(InfoDone done) override;
  std::shared_ptr<AppUpdateRequest> StartUpdate(const AppUpdateInfo& info, const AppUpdateOptions& options) override;
  void CompleteUpdate(CompleteDone done) override;

 private:
  AppUpdateInfo available;
  Present present;
};

}  // namespace torvane
