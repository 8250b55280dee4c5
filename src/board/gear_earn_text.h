#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ease.h"
#include "engine/object.h"
#include "engine/renderer_sprite.h"
#include "engine/tween.h"
#include "engine/vector3.h"

namespace torvane {

// One floating text of a turn's coins: invisible until shown, then it slides and fades.
class GearEarnText : public Component {
 public:
  Vector3 slideTo;  // local position the text slides to
  float slideDuration = 0.5f;
  float fadeDuration = 0.5f;
  Ease slideEase = Ease::OutElastic;
  Ease fadeEase = Ease::InQuad;
  std::string LastText;

  void Setup(Vector3 slideTo, float slideDuration, float fadeDuration, Ease slideEase, Ease fadeEase);
  void SetupSequences();
  // Writes the text only when it differs from the last one.
  void UpdateText(const std::string& text);
  // Shows the text from the start of its animation.
  void ShowText(const std::string& text);
  const Sequence& Animation() const { return _sequence; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Ref<WorldText> textMesh;
  Vector3 startPos;
  Sequence _sequence;
};

// A tile's pool of earn texts, used in turn so one can still fade while the next shows.
class GearEarnTextHandler : public Component {
 public:
  Vector3 slideTo{0, 0.9f, 0};
  float fadeDuration = 0.5f;
  float slideDuration = 0.5f;
  Ease slideEase = Ease::OutElastic;
  Ease fadeEase = Ease::InQuad;

  void ShowText(const std::string& text);
  int ActiveIndex() const { return activeGearEarnTextIndex; }
  // Valid while the pool's texts live.
  const std::vector<GearEarnText*>& Texts() const { return gearEarnTexts; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  std::vector<GearEarnText*> gearEarnTexts;  // children: they go with the pool
  int activeGearEarnTextIndex = 0;
};

}  // namespace torvane
