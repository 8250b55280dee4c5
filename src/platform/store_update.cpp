/*
 * Answers the store update interface from data held in the game: the update given at construction,
 * and a prompt shown through present. Queries and completion report through MainThread::Post,
 * while a start returns a request whose flag the caller polls.
 */
#include "platform/store_update.h"

#include "engine/log.h"
#include "engine/main_thread.h"

namespace torvane {

std::string_view UpdateErrorCodeName(UpdateErrorCode code) {
  switch (code) {
    case UpdateErrorCode::NoError:
      return "NoError";
    case UpdateErrorCode::ErrorUpdateUnavailable:
      return "ErrorUpdateUnavailable";
    case UpdateErrorCode::ErrorUpdateNotAllowed:
      return "ErrorUpdateNotAllowed";
    case UpdateErrorCode::ErrorUnknown:
      return "ErrorUnknown";
  }
  return "Unknown";
}

void InGameUpdateService::GetAppUpdateInfo(InfoDone done) {
  MainThread::Post([done = std::move(done), info = available] {
    if (done) done(info, UpdateErrorCode::NoError);
  });
}

std::shared_ptr<AppUpdateRequest> InGameUpdateService::StartUpdate(const AppUpdateInfo& info, const AppUpdateOptions&) {
  auto request = std::make_shared<AppUpdateRequest>();
  // Without a prompt to show, nothing could end the request later, so it is returned already done.
  if (!info.UpdateAvailable || !present) {
    request->MarkDone();
    return request;
  }
  // The prompt holds the request weakly: if the caller has dropped it, closing the prompt does
  // nothing.
  std::weak_ptr<AppUpdateRequest> weak = request;
  present([weak] {
    if (auto started = weak.lock()) started->MarkDone();
  });
  return request;
}

void InGameUpdateService::CompleteUpdate(CompleteDone done) {
  Log::Info("Update: nothing to install here; the new version comes from the store page");
  MainThread::Post([done = std::move(done)] {
    if (done) done(UpdateErrorCode::NoError);
  });
}

}  // namespace torvane
