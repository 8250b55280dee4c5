#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/localized_text.h"
#include "core/save_system.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/renderer.h"
#include "engine/renderer_bitmap.h"
#include "engine/ui_image.h"
#include "engine/ui_rect_transform.h"
#include "engine/ui_system.h"
#include "engine/ui_text.h"
#include "engine/time.h"
#include "platform/data_folder.h"
#include "services/audio_manager.h"
#include "support/engine_fixture.h"

namespace torvane::testing {

// Texts that show their key, so a test can tell which text was looked up.
class KeyTexts : public ILocalizedTextSource {
 public:
  std::string GetLocalizedText(const std::string& key) override { return "<" + key + ">"; }
};

// Whether a shown element of the amount's own button or row, on the same line as the amount,
// passes the test: what a player reads beside a number.
template <typename T>
bool ShownBeside(const Text& amount, const std::function<bool(const T&)>& test) {
  UiSystem::UpdateLayout();
  const GameObject* row = amount.GetGameObject().Parent();
  if (!row || !amount.GetGameObject().ActiveInHierarchy()) return false;
  const Rect line = amount.GetGameObject().GetComponent<RectTransform>()->ScreenBounds();
  std::vector<T*> elements;
  row->GetComponentsInChildren(elements);
  for (const T* element : elements) {
    if (static_cast<const Component*>(element) == &amount) continue;
    const Rect box = element->GetGameObject().template GetComponent<RectTransform>()->ScreenBounds();
    if (box.Y < line.YMax() && line.Y < box.YMax() && test(*element)) return true;
  }
  return false;
}

// A gold coin, as the top bar shows beside the coin balance.
inline bool CoinBeside(const Text& amount) {
  return ShownBeside<Image>(amount, [](const Image& image) {
    return image.Sprite == Sprite::SoftCircle() && image.Tint.R > 0.9f && image.Tint.G > 0.6f && image.Tint.B < 0.4f;
  });
}

// A text mark such as the gem's "\xE2\x99\xA6" or the video's "\xE2\x96\xB6".
inline bool MarkBeside(const Text& amount, const std::string& mark) {
  return ShownBeside<Text>(amount, [&mark](const Text& text) { return text.Value.find(mark) != std::string::npos; });
}

// A clean engine with a data folder of its own, a phone-sized screen and texts by key.
class UiTest : public EngineTest {
 public:
  // Exact in binary, so the clock reaches whole and half seconds on a frame.
  static constexpr double Step = 1.0 / 64;

 protected:
  void SetUp() override {
    EngineTest::SetUp();
    DataFolder::Configure(TempDir() + "/data");
    LocalizedText::SetSource(&texts);
    Screen::SetSize(1080, 1920);
  }
  void TearDown() override {
    Engine::Shutdown();
    LocalizedText::ClearSource(&texts);
    DataFolder::Configure();
    EngineTest::TearDown();
  }

  static SaveSystem* LaunchSaves() { return GameObject::Create("SaveSystem")->AddComponent<SaveSystem>(); }
  static AudioManager* LaunchAudio() { return GameObject::Create("AudioManager")->AddComponent<AudioManager>(); }

  // Adds T to a new object that wakes only after configure has set T's fields, as a scene
  // object would.
  template <typename T>
  static T* AddAwake(const std::string& name, std::function<void(GameObject&, T&)> configure,
                     GameObject* parent = nullptr) {
    GameObject* object = GameObject::Create(name, parent);
    object->SetActive(false);
    T* component = object->AddComponent<T>();
    configure(*object, *component);
    object->SetActive(true);
    return component;
  }

  static void RunUntil(double gameTime) {
    while (Time::GameTime() < gameTime - 1e-9) Engine::Step(Step);
  }
  static void RunFor(double seconds) { RunUntil(Time::GameTime() + seconds); }

  KeyTexts texts;
};

}  // namespace torvane::testing
