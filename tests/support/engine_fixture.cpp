#include "support/engine_fixture.h"

#include <unistd.h>

#include "engine/engine.h"
#include "engine/random.h"

namespace torvane::testing {

void EngineTest::SetUp() {
  Engine::Shutdown();
  Random::Seed(12345);
  auto base = std::filesystem::temp_directory_path() / "torvane-tests";
  std::filesystem::create_directories(base);
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "test";
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  tempDir = (base / (name + "-" + std::to_string(::getpid()))).string();
  std::filesystem::remove_all(tempDir);
  std::filesystem::create_directories(tempDir);
}

void EngineTest::TearDown() {
  Engine::Shutdown();
  std::error_code ignored;
  std::filesystem::remove_all(tempDir, ignored);
}

}  // namespace torvane::testing
