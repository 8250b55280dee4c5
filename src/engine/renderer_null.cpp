/*
 * Tallies draw calls and, on request, keeps their texts, in state that BeginFrame starts afresh.
 */
#include "engine/renderer_null.h"

#include "engine/log.h"

namespace torvane {

void NullRenderer::BeginFrame(Color) {
  // The frame count survives the reset; the other counts start again at 0.
  int frames = stats.Frames + 1;
  stats = FrameStats{};
  stats.Frames = frames;
  texts.clear();
}

void NullRenderer::DrawTriangles(const Sprite*, std::span<const RenderVertex>, std::span<const int> indices) {
  ++stats.TriangleCalls;
  // Three indices make a triangle, so a quad's 6 add 2.
  stats.Triangles += static_cast<int>(indices.size() / 3);
}

void NullRenderer::DrawText(std::string_view text, const TextStyle&, const Rect&) {
  ++stats.TextCalls;
  if (RecordTexts) texts.emplace_back(text);
}

bool NullRenderer::SavePng(const std::string& path) {
  Log::Warning("No picture to save to " + path + ": the null renderer draws nothing");
  return false;
}

}  // namespace torvane
