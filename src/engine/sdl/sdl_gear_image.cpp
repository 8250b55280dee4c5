/*
 * Draws one gear with its label through an image-mode renderer that lives only for the call.
 */
#include "engine/sdl/sdl_gear_image.h"

#include "engine/sdl/sdl_renderer.h"

namespace torvane {

bool WriteGearImage(const GearLook& look, const std::string& label, int sizePixels, const std::string& path,
                    const std::string& fontPath) {
  auto renderer = SdlRenderer::ForImage(sizePixels, sizePixels, fontPath);
  if (!renderer) return false;
  renderer->BeginFrame(Color::Clear());
  float size = static_cast<float>(sizePixels);
  GearSprite::DrawWithLabel(*renderer, look, label, {0, 0, size, size});
  // SavePng reads the frame being drawn, so it comes between BeginFrame and EndFrame.
  bool saved = renderer->SavePng(path);
  renderer->EndFrame();
  return saved;
}

}  // namespace torvane
