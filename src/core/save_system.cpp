#include "core/save_system.h"

#include <algorithm>

#include "core/game_events.h"
#include "core/save_keys.h"
#include "core/save_reads.h"
#include "engine/log.h"
#include "platform/data_folder.h"
#include "platform/save_store.h"
#include "platform/save_writer.h"

namespace torvane {
namespace {

// A file that cannot be decoded counts as missing: it is moved aside (for a maintainer) and
// the backup, if it decodes, takes its place.
void BuildOneCache(SaveStore& store, const char* notFoundLine, const char* label) {
  SaveReadResult first = store.Load();
  if (first.State == SaveFileState::Loaded) return;
  if (first.State == SaveFileState::Damaged) {
    Log::Warning(std::string(label) + " could not be read (" + first.Error + "). Restoring from backup.");
    if (!store.SetAside()) Log::Warning(std::string(label) + " could not be moved aside.");
  } else {
    Log::Info(notFoundLine);
  }
  store.RestoreBackup();
  store.MakeBackup();
  store.Load();
}

}  // namespace

SaveStore& SaveSystem::BoardFile() {
  static SaveStore store;
  return store;
}

SaveStore& SaveSystem::GameFile() {
  static SaveStore store;
  return store;
}

void SaveSystem::Awake() {
  if (!ClaimInstance()) return;
  _hardSaveAfterSeconds = HardSaveAfterSeconds;
  _settingsInitialized = false;
  isLoaded = false;

  if (!DataFolder::Ensure()) Log::Error("The data folder cannot be created; progress will not be kept.");
  BoardFile() = SaveStore(DataFolder::File(SaveName));
  GameFile() = SaveStore(DataFolder::File(GameSaveName));
  BuildAllCache();
  _settingsInitialized = true;
  saveRequired = false;
  gameSaveRequired = false;

  ValidateSaveFileVersion();
  SaveSaveFileVersion(SaveFileVersion);

  try {
    currentLevelKey = CreateCurrentLevelKey(GameQueries::CurrentBoardIndex());
  } catch (...) {
    currentLevelKey = CreateCurrentLevelKey(0);
  }
  levelChanging = GameEvents::OnLevelChanging.Subscribe([](int level) { LevelChanged(level); });

  GetTutorialState();
  FinishNotedPlacements();

  if (LoadFirstLoginDate() == WallClock::TimePoint::min()) SaveFirstLoginDate(WallClock::Now());

  gemPurchased = GameEvents::OnGemIAPPurchased.Subscribe(
      [](std::string productId, int64_t gemCost) { OnGemIAPPurchased(productId, gemCost); });
  minutePlayed = GameEvents::OnMinutePlayed.Subscribe([] { TotalMinutePlayedIncrement(); });
  dayPlayed = GameEvents::OnDayPlayed.Subscribe([] { TotalDaysPlayedUpdate(); });
  isLoaded = true;
}

void SaveSystem::Start() {
  if (!IsInstance()) return;
  StartRoutine(SaveToDisk());
}

void SaveSystem::OnDestroy() {
  SaveWriter::WaitIdle();  // quitting waits for the files
  ReleaseInstance();
}

Routine SaveSystem::SaveToDisk() {
  double period = _hardSaveAfterSeconds;
  if (!(period > 0)) {
    Log::Warning("HardSaveAfterSeconds must be positive; using 3.");
    period = 3;
  }
  double backupSeconds = BackupSaveAfterSeconds;
  if (!(backupSeconds >= 0)) {
    Log::Warning("BackupSaveAfterSeconds must not be negative; using 10.");
    backupSeconds = 10;
  }
  // An interval of a billion ticks is never reached; anything larger (up to infinity) is that.
  const int backupEvery = static_cast<int>(std::min(backupSeconds / period, 1e9));
  int ticksUntilBackup = backupEvery;
  for (;;) {
    co_await WaitForSeconds(period);
    // The tick's writes go to the save writer: a frame only encodes. A failed write asks
    // for the next tick again.
    if (saveRequired && _settingsInitialized) {
      saveRequired = false;
      BoardFile().StoreInBackground(true, [] { saveRequired = true; });
    }
    if (gameSaveRequired && _settingsInitialized) {
      gameSaveRequired = false;
      GameFile().StoreInBackground(true, [] { gameSaveRequired = true; });
    }
    // The backup comes when the count has run down past zero: every backupEvery + 1 ticks.
    if (ticksUntilBackup-- <= 0) {
      BoardFile().MakeBackupInBackground();
      GameFile().MakeBackupInBackground();
      ticksUntilBackup = backupEvery;
    }
  }
}

void SaveSystem::WriteBothNow() {
  if (!IsInstance()) return;
  SaveRegularToDisk();
  SaveGameToDisk();
}

void SaveSystem::OnApplicationPause(bool) { WriteBothNow(); }
void SaveSystem::OnApplicationFocus(bool) { WriteBothNow(); }
void SaveSystem::OnApplicationQuit() { WriteBothNow(); }

SaveSystem::Purchase::~Purchase() {
  if (--purchaseDepth > 0) return;
  const bool board = boardWriteHeld, game = gameWriteHeld, gameChanged = heldGameChanged;
  boardWriteHeld = gameWriteHeld = heldGameChanged = false;
  if (board) SaveRegularToDisk();
  if (game) WriteGameCritically(gameChanged);
}

void SaveSystem::Save(bool critical) {
  if (!critical) {
    saveRequired = true;
  } else if (purchaseDepth > 0) {
    saveRequired = true;
    boardWriteHeld = true;
  } else {
    SaveRegularToDisk();
  }
}

void SaveSystem::GameSave(bool critical) {
  // Values the file already holds (the start stores much of what it loaded) need no write:
  // a critical save of them only needs that file durable.
  const bool changesTheFile = GameFile().TakeWhetherSetsChangedTheFile();
  if (changesTheFile) gameSaveRequired = true;
  if (!critical) return;
  if (purchaseDepth > 0) {
    gameWriteHeld = true;
    heldGameChanged = heldGameChanged || changesTheFile;
  } else {
    WriteGameCritically(changesTheFile);
  }
}

void SaveSystem::WriteGameCritically(bool changesTheFile) {
  if (!changesTheFile && GameFile().MakeDurable()) return;
  // The board file goes first: a kill between the two writes then keeps what a payment bought
  // without the payment, never the payment without it. While the board file cannot be written
  // (a full disk), the game file waits with it.
  if (saveRequired) SaveRegularToDisk();
  if (saveRequired) {
    gameSaveRequired = true;
    return;
  }
  SaveGameToDisk();
}

void SaveSystem::SaveRegularToDisk() {
  if (!_settingsInitialized) return;  // the cache is not the file yet
  saveRequired = !BoardFile().Store();
}

void SaveSystem::SaveGameToDisk() {
  if (!_settingsInitialized) return;
  gameSaveRequired = !GameFile().Store();
}

void SaveSystem::BuildAllCache() {
  detail::ForgetMistypedWarnings();
  BuildOneCache(GameFile(), "Game save file not found. Restoring from backup.", "Game save file");
  BuildOneCache(BoardFile(), "Save file not found. Restoring from backup.", "Save file");
}

void SaveSystem::BuildCache() {
  SaveReadResult result = BoardFile().Load();
  if (result.State == SaveFileState::Damaged) Log::Warning("Save file could not be read (" + result.Error + ").");
}

void SaveSystem::DeleteSave() {
  BoardFile().DeleteFile();
  BoardFile().DropCache();
}

void SaveSystem::DeleteAllSaves() {
  GameFile().DeleteFile();
  GameFile().DropCache();
  DeleteSave();
}

std::string SaveSystem::CreateCurrentLevelKey(int level) { return "level" + std::to_string(level) + "_"; }

void SaveSystem::LevelChanged(int newLevel) { currentLevelKey = CreateCurrentLevelKey(newLevel); }

TutorialState SaveSystem::GetTutorialState() {
  TutorialState state = detail::ReadTutorialState(GameFile(), SaveKeys::TutorialState, TutorialState::Prep);
  if (state != TutorialState::Prep) return TutorialState::Finished;
  DeleteSave();
  BuildCache();
  // Not marked dirty: the removals reach the disk with the next write of the game file.
  for (const char* key : {SaveKeys::Coins, SaveKeys::LifetimeCoins, SaveKeys::AfkRewardPlayerLeftAt,
                          SaveKeys::AfkEarnPerMinute, SaveKeys::UnlockedLevels, SaveKeys::NextBuyPrice,
                          SaveKeys::ItemPriceInflation, SaveKeys::InflationSlowdownFactor, SaveKeys::TotalBoosts,
                          SaveKeys::TutorialState}) {
    GameFile().Remove(key);
  }
  return TutorialState::Prep;
}

}  // namespace torvane
