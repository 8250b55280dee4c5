#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/save_conversions.h"
#include "core/save_system.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/wall_clock.h"
#include "platform/data_folder.h"
#include "platform/save_store.h"
#include "support/engine_fixture.h"

namespace torvane {
// Failure messages show save values as text.
inline void PrintTo(const SaveValue& value, std::ostream* out) { *out << FormatSaveValue(value); }
}  // namespace torvane

namespace torvane::testing {

// A data folder of its own, a wall clock that stands still, and launches of the save system
// as the game makes them at start-up.
class SaveTest : public EngineTest {
 public:
  static constexpr int64_t Now = 1'700'000'000;  // 2023-11-14, day 19675

 protected:
  void SetUp() override {
    EngineTest::SetUp();
    DataFolder::Configure(TempDir() + "/data");
    clock.emplace(Now);
  }
  void TearDown() override {
    Engine::Shutdown();
    clock.reset();
    DataFolder::Configure();
    EngineTest::TearDown();
  }

 public:
  SaveSystem* Launch() { return GameObject::Create("SaveSystem")->AddComponent<SaveSystem>(); }
  // Ends the run without any quit or pause (as a kill would) and starts again.
  SaveSystem* Relaunch() {
    Engine::Shutdown();
    return Launch();
  }

  static std::string GamePath() { return DataFolder::File(SaveSystem::GameSaveName); }
  static std::string BoardPath() { return DataFolder::File(SaveSystem::SaveName); }

  // The entries of a save file as they are on disk; empty (with a failure) when it does not load.
  static SaveEntries OnDisk(const std::string& path) {
    SaveReadResult read = SaveStore::ReadFile(path);
    EXPECT_EQ(read.State, SaveFileState::Loaded) << path << ": " << read.Error;
    return read.Entries.value_or(SaveEntries{});
  }
  static std::optional<SaveValue> DiskValue(const std::string& path, const std::string& key) {
    SaveEntries entries = OnDisk(path);
    auto it = entries.find(key);
    if (it == entries.end()) return std::nullopt;
    return it->second;
  }
  // Writes a save file as an earlier run (or an older game) would have left it.
  static void WriteSave(const std::string& path, const SaveEntries& entries) {
    EnsureFolder();
    SaveStore store(path);
    for (const auto& [key, value] : entries) store.Set(key, value);
    ASSERT_TRUE(store.Store(false));
  }
  static SaveValue BigValue(int64_t value) { return SaveConversions::FromBigInteger(value); }
  static void EnsureFolder() { ASSERT_TRUE(DataFolder::Ensure()); }

  std::optional<ManualWallClock> clock;
};

}  // namespace torvane::testing
