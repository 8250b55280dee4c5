#pragma once

#include <vector>

#include "board/board_layout.h"
#include "engine/component.h"
#include "engine/scene_manager.h"

namespace torvane {

// Keeps a board in view between the interface's bars (the hub and the travel buttons at the
// top, the market at the foot), whatever the window's shape; refits when the window changes.
class BoardViewport : public Component {
 public:
  // The board's extent in the board plane.
  float MinX = -1, MaxX = 1, MinY = -1, MaxY = 1;
  // Canvas units of a 1080 x 1920 reference screen kept free at the top and at the foot.
  static constexpr float TopBarUnits = 540;
  static constexpr float BottomBarUnits = 300;

  void Fit();

 protected:
  void Awake() override { Fit(); }
  void LateUpdate() override;

 private:
  int fittedWidth = 0, fittedHeight = 0;
};

// The game's board scenes: each board of the list as the board code builds it, plus what the
// game adds to it: its market stalls handed to the market, its next- and previous-board
// buttons and title, and the viewport that keeps it clear of the interface.
std::vector<SceneDefinition> GameBoardScenes(const std::vector<BoardLayout>& boards);

}  // namespace torvane
