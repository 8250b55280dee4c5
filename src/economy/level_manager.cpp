/*
 * Switches boards by swapping scenes. LoadLevel raises OnLevelChanging and requests the scene;
 * once it has loaded, the instance's subscription starts a routine that raises OnLevelChanged some
 * frames later.
 */
#include "economy/level_manager.h"

#include <string>

#include "engine/log.h"
#include "engine/scene_manager.h"

namespace torvane {

void LevelManager::LoadLevel(int level) {
  if (level < 0 || level >= SceneManager::SceneCount()) {
    Log::Error("No board with index " + std::to_string(level) + " to load");
    return;
  }
  OnLevelChanging.Raise(level);
  SceneManager::LoadScene(level);
}

void LevelManager::Awake() { ClaimInstance(); }

void LevelManager::Start() {
  // A later copy must not subscribe, or each load would be announced twice.
  if (!IsInstance()) return;
  // Made at the first frame, after the launch board has loaded: that board announces nothing.
  sceneLoaded = SceneManager::OnSceneLoaded.Subscribe([this](int index) { StartRoutine(AnnounceLevelChanged(index)); });
}

void LevelManager::OnDestroy() {
  sceneLoaded.Reset();
  ReleaseInstance();
}

Routine LevelManager::AnnounceLevelChanged(int level) {
  for (int i = 0; i < FramesBeforeLevelChanged; ++i) co_await NextFrame();
  OnLevelChanged.Raise(level);
}

}  // namespace torvane
