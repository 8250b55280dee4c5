#pragma once

#include <string>

#include "engine/renderer.h"
#include "engine/transform.h"
#include "engine/ui_geometry.h"

namespace torvane {

// Draws a frame of the game: what the main camera sees of the world (sprites, world
// texts and particles, see renderer_sprite.h), then every canvas on top.
class SceneRenderer {
 public:
  // The draws of one frame, between the renderer's BeginFrame and EndFrame.
  static void DrawFrame(Renderer& renderer);
  // What the main camera sees of the world alone, without the canvases.
  static void DrawWorld(Renderer& renderer);
  // BeginFrame with the main camera's background, DrawFrame, then (with a path) the PNG
  // of the frame, then EndFrame. False when a PNG was asked for and not written.
  static bool RenderFrame(Renderer& renderer, const std::string& pngPath = "");
  // The same for the main camera alone (DrawWorld) into the PNG of pngPath.
  static bool RenderCamera(Renderer& renderer, const std::string& pngPath);

  // The object's own units to world units in the board plane (parents included).
  static Affine2 WorldMatrix(const Transform& transform);

 private:
  // Transform::PositionZ within a draw pass, sharing the parents' part.
  static float PassPositionZ(const Transform& transform);
  static bool LeavesDepthAlone(const Transform& transform);
};

}  // namespace torvane
