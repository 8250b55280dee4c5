#pragma once

#include <string>
#include <vector>

#include "engine/renderer.h"

namespace torvane {

// Draws nothing: headless runs and tests. It counts what it was asked to draw, so tests
// can see what reached the renderer.
class NullRenderer : public Renderer {
 public:
  NullRenderer(int width = Screen::Width(), int height = Screen::Height()) : width(width), height(height) {}

  struct FrameStats {
    int Frames = 0;
    int TriangleCalls = 0;
    int Triangles = 0;
    int TextCalls = 0;
  };
  // Counts of the frame in progress (reset by BeginFrame).
  const FrameStats& Stats() const { return stats; }
  // With recording on, the texts drawn since BeginFrame, in order (tests).
  bool RecordTexts = false;
  const std::vector<std::string>& Texts() const { return texts; }

  int Width() const override { return width; }
  int Height() const override { return height; }
  void BeginFrame(Color clearColor) override;
  void DrawTriangles(const Sprite* sprite, std::span<const RenderVertex> vertices,
                     std::span<const int> indices) override;
  void DrawText(std::string_view text, const TextStyle& style, const Rect& box) override;
  void SetClip(const PixelRect*) override {}
  bool SavePng(const std::string& path) override;
  void EndFrame() override {}

 private:
  int width;
  int height;
  FrameStats stats;
  std::vector<std::string> texts;
};

}  // namespace torvane
