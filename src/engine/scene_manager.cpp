/*
 * Holds the build list and swaps scenes by index. LoadScene only notes the index, and
 * ProcessPendingLoad later carries it out, so the caller's objects are not destroyed under its
 * running code.
 */
#include "engine/scene_manager.h"

#include <string>

#include "engine/engine.h"
#include "engine/log.h"

namespace torvane {
namespace {
std::vector<SceneDefinition> buildList;
const std::string emptyName;
}  // namespace

void SceneManager::SetBuildList(std::vector<SceneDefinition> scenes) { buildList = std::move(scenes); }

int SceneManager::SceneCount() { return static_cast<int>(buildList.size()); }

const std::string& SceneManager::SceneName(int index) {
  if (index < 0 || index >= SceneCount()) return emptyName;
  return buildList[index].Name;
}

void SceneManager::LoadScene(int index) {
  if (index < 0 || index >= SceneCount()) {
    Log::Error("Scene with build index " + std::to_string(index) + " is not in the build list");
    return;
  }
  // The last request before the swap wins: asking for 1, then 2, loads only 2.
  pendingIndex = index;
}

void SceneManager::LoadSceneImmediately(int index) {
  if (index < 0 || index >= SceneCount()) {
    Log::Error("Scene with build index " + std::to_string(index) + " is not in the build list");
    return;
  }
  // Cleared before the build: a LoadScene called by Build or a listener then stays pending for the
  // next ProcessPendingLoad.
  pendingIndex = -1;
  Engine::DestroySceneObjects();
  activeIndex = index;
  if (buildList[index].Build) buildList[index].Build();
  OnSceneLoaded.Raise(index);
}

void SceneManager::ProcessPendingLoad() {
  if (pendingIndex < 0) return;
  int index = pendingIndex;
  LoadSceneImmediately(index);
}

void SceneManager::Reset() {
  buildList.clear();
  activeIndex = 0;
  pendingIndex = -1;
}

}  // namespace torvane
