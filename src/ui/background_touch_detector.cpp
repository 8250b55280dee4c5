/*
 * Reacts to presses in two independent ways. The detector raises OnTouchBoosted with true at each
 * tap and moves an end time forward, while a single routine watches that time and raises false
 * once it has passed. The wave component polls the input every frame and spawns a sprite that
 * grows at the pressed point and is then destroyed.
 */
#include "ui/background_touch_detector.h"

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/renderer_bitmap.h"
#include "engine/renderer_sprite.h"
#include "engine/time.h"
#include "engine/tweens.h"

namespace torvane {
namespace {

constexpr float WaveDistance = 10;
const Color WaveTint(1, 1, 1, 0.35f);

}  // namespace

void BackgroundTouchDetector::Start() {
  _clickCoroutine.Stop();
  // A stopped routine no longer raises its closing false, so it is raised here and listeners begin
  // unboosted.
  OnTouchBoosted.Raise(false);
}

void BackgroundTouchDetector::OnPointerDown(PointerEventData&) {
  OnTouchBoosted.Raise(true);
  // A running routine picks up the new end: taps at 0 and 0.2 s move it from 0.3 to 0.5 s without
  // a second routine.
  _clickEffectEndTime = Time::GameTime() + TouchSpeedEffectLength;
  if (!_clickCoroutine.IsRunning()) _clickCoroutine = StartRoutine(ClickCoroutine());
}

void BackgroundTouchDetector::OnPointerUp(PointerEventData&) {}

Routine BackgroundTouchDetector::ClickCoroutine() {
  while (Time::GameTime() < _clickEffectEndTime) co_await WaitForSeconds(EndWatchSeconds);
  OnTouchBoosted.Raise(false);
}

void CreateWavesWhereMouseClicked::Update() {
  if (!Input::GetPointerDown()) return;
  const Camera* camera = Camera::Main();
  if (!camera) return;
  const Vector2 screen = Input::PointerPosition(0);
  SpawnWave(camera->ScreenToWorldPoint({screen.X, screen.Y, WaveDistance}));
}

void CreateWavesWhereMouseClicked::SpawnWave(Vector3 position) {
  GameObject* wave = GameObject::Create("Wave");
  wave->GetTransform().SetParent(&GetTransform());
  wave->GetTransform().SetPosition(position);
  wave->GetTransform().LocalScale = Vector3::Zero();
  auto* sprite = wave->AddComponent<SpriteRenderer>();
  sprite->Sprite = Sprite::SoftCircle();
  sprite->Tint = WaveTint;
  sprite->SortingOrder = 100;
  // The wave can be destroyed before it is fully grown, for instance along with its parent, so the
  // end of the tween checks the Ref first.
  Ref<GameObject> ref(wave);
  Tweens::Scale(wave->GetTransform(), waveSize, waveDuration).SetEase(Ease::OutCirc).OnComplete([ref] {
    if (GameObject* w = ref.Get()) GameObject::Destroy(w);
  });
}

}  // namespace torvane
