#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "board/board_layout.h"
#include "board/board_links.h"
#include "board/board_scene.h"
#include "board/gear_handler.h"
#include "board/gear_syncer.h"
#include "board/main_gear_rotation_handler.h"
#include "board/playground.h"
#include "board/playground_playable_moves_handler.h"
#include "board/stall.h"
#include "board/tile.h"
#include "board/trash_can.h"
#include "core/game_configuration.h"
#include "core/game_events.h"
#include "core/save_system.h"
#include "economy/player.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/wall_clock.h"
#include "platform/data_folder.h"
#include "support/engine_fixture.h"

namespace torvane::testing {

// Stand-ins for the board's neighbours, registered while they live. None pretends to be the
// real neighbour: they answer with the values a test gives them and record what they were asked.
struct FakeGearUpgrades : IGearUpgradeEffects {
  FakeGearUpgrades() { GearUpgradeEffects::Set(this); }
  ~FakeGearUpgrades() override { GearUpgradeEffects::Clear(this); }
  float GetIncomeUpgradeEffect() const override { return Income; }
  float GetGearSpeedUpgradeEffect() const override { return GearSpeed; }
  float GetLuckUpgradeEffect() const override { return Luck; }
  float Income = 0, GearSpeed = 0, Luck = 0;
};

struct FakeTier : IBoardTierBonus {
  FakeTier() { BoardTierBonus::Set(this); }
  ~FakeTier() override { BoardTierBonus::Clear(this); }
  int GetCurrentBoardTierBonus() const override { return Percent; }
  int Percent = 0;
};

struct FakeBoosts : IBoostEffects {
  FakeBoosts() { BoostEffects::Set(this); }
  ~FakeBoosts() override { BoostEffects::Clear(this); }
  float GetIncomeBoostEffect() const override { return Income; }
  float GetRotationSpeedBoostEffect() const override { return RotationSpeed; }
  float Income = 1, RotationSpeed = 1;
};

// Keeps the request so the test can answer as the player would.
struct RecordingDeleteDialog : IDeleteGearDialog {
  RecordingDeleteDialog() { DeleteGearDialog::Set(this); }
  ~RecordingDeleteDialog() override { DeleteGearDialog::Clear(this); }
  void OpenDeleteGearMenu(TrashCan& localTrash, GearHandler& gear) override {
    Trash = &localTrash;
    Gear = &gear;
    ++Opened;
  }
  Ref<TrashCan> Trash;
  Ref<GearHandler> Gear;
  int Opened = 0;
};

struct RecordingSounds : IBoardSounds {
  RecordingSounds() { BoardSounds::Set(this); }
  ~RecordingSounds() override { BoardSounds::Clear(this); }
  void PlayGearClickSound() override { ++Clicks; }
  void PlayGearMergedSound() override { ++Merges; }
  void PlayGearPlacedOnPlayableSound() override { ++Placed; }
  int Clicks = 0, Merges = 0, Placed = 0;
};

// A board made from a layout, with the save system (and, when asked, the player) of a real
// start-up in a data folder of its own.
class BoardTest : public EngineTest {
 public:
  static constexpr int64_t Now = 1'700'000'000;

 protected:
  void SetUp() override {
    EngineTest::SetUp();
    DataFolder::Configure(TempDir() + "/data");
    clock.emplace(Now);
    LaunchSaves();
  }
  void TearDown() override {
    Engine::Shutdown();
    clock.reset();
    DataFolder::Configure();
    EngineTest::TearDown();
  }

  void LaunchSaves() {
    GameObject* saves = GameObject::Create("SaveSystem");
    saves->AddComponent<SaveSystem>();
    GameObject::DontDestroyOnLoad(saves);
  }
  Player* LaunchPlayer() { return GameObject::Create("Player")->AddComponent<Player>(); }
  // Ends the run as a kill would and starts the save system again.
  void Relaunch() {
    Engine::Shutdown();
    LaunchSaves();
  }

  static BoardLayout Layout(const std::string& json) {
    std::string error;
    std::optional<BoardLayout> layout = BoardLayout::Parse(json, "test board", error);
    EXPECT_TRUE(layout) << error;
    return layout.value_or(BoardLayout{});
  }
  // Builds the board and runs its first frame (every location starts).
  void Build(const BoardLayout& layout) {
    BuildBoardScene(layout, GearProperties::Asset());
    Engine::Step(1.0 / 60);
  }
  static void Run(double seconds) { Engine::RunFor(seconds, 1.0 / 60); }

  template <typename T>
  static T* Named(const std::string& name) {
    GameObject* object = Engine::Find(name);
    return object ? object->GetComponent<T>() : nullptr;
  }
  static Tile* TileNamed(const std::string& name) { return Named<Tile>(name); }
  static GearHandler* GearOn(const std::string& location) {
    auto* place = Named<IPlayableLocation>(location);
    return place ? place->GetGear() : nullptr;
  }
  static int SavedPower(const std::string& location) { return SaveSystem::LoadGear(location).GearPower; }
  static void SaveGearAt(const std::string& location, int power) {
    GearProperty gear;
    gear.GearPower = power;
    SaveSystem::SaveGear(gear, location);
  }

  std::optional<ManualWallClock> clock;
};

}  // namespace torvane::testing
