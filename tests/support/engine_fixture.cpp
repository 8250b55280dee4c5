/*
 * Gives each test a stopped engine, a fixed random seed and its own folder, and turns a
 * world-space drag into queued pointer input.
 */
#include "support/engine_fixture.h"

#include <unistd.h>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/random.h"

namespace torvane::testing {

void EngineTest::SetUp() {
  Engine::Shutdown();
  Random::Seed(12345);
  auto base = std::filesystem::temp_directory_path() / "torvane-tests";
  std::filesystem::create_directories(base);
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "test";
  // Parameterised test names contain slashes, which would otherwise create nested folders.
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  tempDir = (base / (name + "-" + std::to_string(::getpid()))).string();
  std::filesystem::remove_all(tempDir);
  std::filesystem::create_directories(tempDir);
}

void EngineTest::TearDown() {
  Engine::Shutdown();
  // The error_code overload keeps a failed removal from throwing during tear-down.
  std::error_code ignored;
  std::filesystem::remove_all(tempDir, ignored);
}

void DragFinger(Vector3 from, Vector3 to, const std::function<void()>& frame) {
  auto onScreen = [](Vector3 world) { return Camera::Main()->WorldToScreenPoint(world).XY(); };
  Input::PushPointerDown(0, onScreen(from));
  frame();
  for (int i = 1; i <= 10; ++i) {
    Input::PushPointerMove(0, onScreen(Vector3::Lerp(from, to, static_cast<float>(i) / 10)));
    frame();
  }
  // No frame follows the release; it stays queued until the caller steps one.
  Input::PushPointerUp(0, onScreen(to));
}

}  // namespace torvane::testing
