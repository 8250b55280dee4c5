#pragma once

#include "core/game_events.h"
#include "economy/board_events.h"
#include "engine/event.h"
#include "engine/routine.h"
#include "engine/singleton.h"

namespace torvane {

// Loads boards as scenes and announces each change: OnLevelChanging before the scene is
// replaced (the save system switches its board prefix on it), OnLevelChanged three frames
// after the new board has loaded, so the board's own objects have woken and started before
// anyone reacts. The board shown at launch raises neither. One object that survives board
// loads; a later copy destroys itself. Main thread.
class LevelManager : public Singleton<LevelManager> {
 public:
  using LevelChanging = Event<int>;  // the new board's index
  using LevelChanged = Event<int>;

  static inline LevelChanging& OnLevelChanging = GameEvents::OnLevelChanging;
  static inline LevelChanged& OnLevelChanged = BoardEvents::OnLevelChanged;

  // Frames between a board's load and OnLevelChanged.
  static constexpr int FramesBeforeLevelChanged = 3;

  // Announces the change, then asks for the scene with that build index at the start of the
  // next frame. An index outside the build list is refused (logged) before anything is
  // announced, so the save prefix never points at a board that does not exist.
  static void LoadLevel(int level);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Routine AnnounceLevelChanged(int level);

  Subscription sceneLoaded;
};

}  // namespace torvane
