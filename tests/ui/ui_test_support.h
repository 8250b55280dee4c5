#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/localized_text.h"
#include "core/save_system.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/renderer.h"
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
