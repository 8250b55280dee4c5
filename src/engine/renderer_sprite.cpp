/*
 * Keeps one list of the enabled sprites and one of the enabled world texts. Enabling appends and
 * disabling erases in place, so the rest keep their enable order, which breaks ties when drawing.
 */
#include "engine/renderer_sprite.h"

#include <algorithm>

namespace torvane {
namespace {
std::vector<SpriteRenderer*>& Sprites() {
  static std::vector<SpriteRenderer*> all;
  return all;
}
std::vector<WorldText*>& Texts() {
  static std::vector<WorldText*> all;
  return all;
}
}  // namespace

const std::vector<SpriteRenderer*>& SpriteRenderer::All() { return Sprites(); }
void SpriteRenderer::OnEnable() { Sprites().push_back(this); }
void SpriteRenderer::OnDisable() { std::erase(Sprites(), this); }

const std::vector<WorldText*>& WorldText::All() { return Texts(); }
void WorldText::OnEnable() { Texts().push_back(this); }
void WorldText::OnDisable() { std::erase(Texts(), this); }

}  // namespace torvane
