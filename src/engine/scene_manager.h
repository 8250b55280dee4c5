#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/event.h"

namespace torvane {

struct SceneDefinition {
  std::string Name;
  // Creates the scene's objects; runs with the scene already active.
  std::function<void()> Build;
};

// The build list of scenes, each known by its build index from 0.
class SceneManager {
 public:
  static void SetBuildList(std::vector<SceneDefinition> scenes);
  static int SceneCount();
  static const std::string& SceneName(int index);

  // Replaces every object not marked to survive loads with the scene's, at the start of
  // the next frame. An unknown index is logged and ignored.
  static void LoadScene(int index);
  // The same, at once (start-up, tests).
  static void LoadSceneImmediately(int index);
  static int ActiveSceneIndex() { return activeIndex; }
  static bool LoadPending() { return pendingIndex >= 0; }

  static inline Event<int> OnSceneLoaded;

  static void ProcessPendingLoad();  // called by the engine each frame
  static void Reset();

 private:
  static inline int activeIndex = 0;
  static inline int pendingIndex = -1;
};

}  // namespace torvane
