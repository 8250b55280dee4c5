// The typed save and load operations of SaveSystem, one pair per persisted value.
#include <algorithm>
#include <limits>

#include "core/game_events.h"
#include "core/save_conversions.h"
#include "core/save_keys.h"
#include "core/save_reads.h"
#include "core/save_system.h"
#include "core/time_utils.h"
#include "engine/log.h"
#include "platform/save_store.h"

namespace torvane {

using namespace detail;

namespace {

// These name the bool argument of Save and GameSave, so a call shows whether its file should reach
// disk at once or wait for the store tick.
constexpr bool Critical = true;
constexpr bool Deferred = false;

// Counts that the game adds one to, and time stamps it takes differences of: bounded, so
// neither sum can overflow.
int32_t ReadCount32(const SaveStore& store, std::string_view key, int32_t fallback) {
  // The fallback covers an absent key. The limits are symmetric, so a negative stored count is
  // accepted as well; callers that need zero or more must check for themselves.
  return ReadBoundedInt32(store, key, fallback, -SavedValueBounds::Count32, SavedValueBounds::Count32);
}
int64_t ReadCount64(const SaveStore& store, std::string_view key) {
  return ReadBoundedInt64(store, key, 0, -SavedValueBounds::Count64, SavedValueBounds::Count64);
}
int64_t ReadTime(const SaveStore& store, std::string_view key, int64_t fallback) {
  return ReadBoundedInt64(store, key, fallback, -SavedValueBounds::TimeStamp, SavedValueBounds::TimeStamp);
}

// With no current board to ask about, the query's exception becomes board 0, so a purchased gear
// still gets queued instead of the exception leaving AddPurchasedGearWaitingPlacement halfway.
int CurrentBoardIndexOrZero() {
  try {
    return GameQueries::CurrentBoardIndex();
  } catch (...) {
    return 0;
  }
}

}  // namespace

// --- Game file ---

int SaveSystem::GetSaveFileVersion() { return ReadInt32(GameFile(), SaveKeys::SaveFileVersion, SaveFileVersion); }

void SaveSystem::SaveSaveFileVersion(int version) {
  GameFile().Set(SaveKeys::SaveFileVersion, SaveValue::Int32(version));
  GameSave(Critical);
}

WallClock::TimePoint SaveSystem::LoadFirstLoginDate() {
  return ReadDateTime(GameFile(), SaveKeys::FirstLoginDate, WallClock::TimePoint::min());
}

void SaveSystem::SaveFirstLoginDate(WallClock::TimePoint date) {
  GameFile().Set(SaveKeys::FirstLoginDate, SaveConversions::FromDateTime(date));
  GameSave(Critical);
}

void SaveSystem::SaveTutorialState(TutorialState state) {
  GameFile().Set(SaveKeys::TutorialState, SaveConversions::FromTutorialState(state));
  GameSave(Deferred);
}

// Until the first SavePlayerCoins this default is the player's balance, so a new player owns 100
// coins without anything having been written. Changing it also changes the balance of every save
// that lacks the key.
BigInteger SaveSystem::LoadPlayerCoins() { return ReadBigInteger(GameFile(), SaveKeys::Coins, 100); }

// Coins are deferred, unlike gems: a kill may lose the coins earned since the last store tick. Any
// critical game save in between carries them along, because the whole file is written.
void SaveSystem::SavePlayerCoins(const BigInteger& coins) {
  GameFile().Set(SaveKeys::Coins, SaveConversions::FromBigInteger(coins));
  GameSave(Deferred);
}

BigInteger SaveSystem::LoadPlayerLifetimeCoins() { return ReadBigInteger(GameFile(), SaveKeys::LifetimeCoins, 100); }

void SaveSystem::SavePlayerLifetimeCoins(const BigInteger& coins) {
  GameFile().Set(SaveKeys::LifetimeCoins, SaveConversions::FromBigInteger(coins));
  GameSave(Deferred);
}

BigInteger SaveSystem::LoadPlayerGems() { return ReadBigInteger(GameFile(), SaveKeys::Gems, 100); }

void SaveSystem::SavePlayerGems(const BigInteger& gems) {
  GameFile().Set(SaveKeys::Gems, SaveConversions::FromBigInteger(gems));
  GameSave(Critical);
}

BigInteger SaveSystem::LoadPlayerLifetimeGems() { return ReadBigInteger(GameFile(), SaveKeys::LifetimeGems, 200); }

void SaveSystem::SavePlayerLifetimeGems(const BigInteger& gems) {
  GameFile().Set(SaveKeys::LifetimeGems, SaveConversions::FromBigInteger(gems));
  GameSave(Critical);
}

BigInteger SaveSystem::LoadPlayerLifetimeSpentGems() {
  return ReadBigInteger(GameFile(), SaveKeys::LifetimeSpentGems, 0);
}

void SaveSystem::SavePlayerLifetimeSpentGems(const BigInteger& gems) {
  GameFile().Set(SaveKeys::LifetimeSpentGems, SaveConversions::FromBigInteger(gems));
  GameSave(Deferred);
}

// Adds to the stored total, so calling it twice for one purchase counts the cost twice: from 0,
// two calls with 50 give 100.
void SaveSystem::OnGemIAPPurchased(const std::string&, int64_t gemCost) {
  SavePlayerLifetimeSpentGems(LoadPlayerLifetimeSpentGems() + BigInteger(gemCost));
}

// Time and rate describe one moment, so both are set before the single GameSave; saving between
// them could leave a new departure time on disk with an old rate.
void SaveSystem::SavePlayerAFKStarted(int64_t playerLeftAt, const BigInteger& earnPerMinute) {
  GameFile().Set(SaveKeys::AfkRewardPlayerLeftAt, SaveValue::Int64(playerLeftAt));
  GameFile().Set(SaveKeys::AfkEarnPerMinute, SaveConversions::FromBigInteger(earnPerMinute));
  GameSave(Critical);
}

AfkRewardStart SaveSystem::LoadPlayerAFKStarted() {
  AfkRewardStart start;
  // Falling back to the current time makes the absence about zero seconds long, so a player
  // without a saved departure is owed nothing. The rate's fallback of 0 leads to the same result.
  start.PlayerLeftAt = ReadTime(GameFile(), SaveKeys::AfkRewardPlayerLeftAt, TimeUtils::GetSecondsSinceEpoch());
  start.EarnPerMinute = ReadBigInteger(GameFile(), SaveKeys::AfkEarnPerMinute, 0);
  return start;
}

// Only the top is bounded: the lower limit is the smallest int32, so a stored zero or negative
// level is returned as it is. An absent key gives level 1.
int SaveSystem::LoadPlayerLevel() {
  // Each level's requirement is built by a loop over the levels before it.
  return ReadBoundedInt32(GameFile(), SaveKeys::PlayerLevel, 1, std::numeric_limits<int32_t>::min(),
                          SavedValueBounds::PlayerLevel);
}

void SaveSystem::SavePlayerLevel(int level) {
  GameFile().Set(SaveKeys::PlayerLevel, SaveValue::Int32(level));
  GameSave(Critical);
}

BigInteger SaveSystem::LoadPlayerLevelProgress() {
  return ReadBigInteger(GameFile(), SaveKeys::PlayerLevelProgress, 0);
}

void SaveSystem::SavePlayerLevelProgress(const BigInteger& progress) {
  GameFile().Set(SaveKeys::PlayerLevelProgress, SaveConversions::FromBigInteger(progress));
  GameSave(Deferred);
}

int SaveSystem::GetHighestLevelGear() {
  // Callers may ask before start-up has filled the caches; this check answers them without
  // touching the game file's store.
  if (!_settingsInitialized) return 0;
  return ReadInt32(GameFile(), SaveKeys::HighestLevelGear, 0);
}

void SaveSystem::SaveHighestLevelGear(int power) {
  GameFile().Set(SaveKeys::HighestLevelGear, SaveValue::Int32(power));
  GameSave(Deferred);
}

// The default list holds board 0, so the first board counts as unlocked before anything has been
// saved.
std::vector<int32_t> SaveSystem::LoadUnlockedLevels() {
  return ReadBoundedIntList(GameFile(), SaveKeys::UnlockedLevels, {0}, SavedValueBounds::UnlockedBoards);
}

void SaveSystem::SaveUnlockedLevels(const std::vector<int32_t>& levels) {
  GameFile().Set(SaveKeys::UnlockedLevels, SaveValue::IntList(levels));
  GameSave(Critical);
}

// The search keeps the list free of duplicates: from {0}, unlocking 2 gives {0, 2}, and unlocking
// 2 again leaves it unchanged.
void SaveSystem::UnlockLevel(int level) {
  std::vector<int32_t> levels = LoadUnlockedLevels();
  if (std::find(levels.begin(), levels.end(), level) == levels.end()) {
    levels.push_back(level);
    SaveUnlockedLevels(levels);
  }
  // Runs for an already unlocked board too, so deferred changes waiting in either cache reach disk
  // here. The board file goes first, the same order in which a Purchase ends.
  SaveRegularToDisk();
  SaveGameToDisk();
}

BigInteger SaveSystem::GetCurrentMarketGearPrice() {
  return ReadBigInteger(GameFile(), SaveKeys::CurrentMarketGearPrice, 2);
}

void SaveSystem::SaveCurrentMarketGearPrice(const BigInteger& price) {
  GameFile().Set(SaveKeys::CurrentMarketGearPrice, SaveConversions::FromBigInteger(price));
  GameSave(Critical);
}

int64_t SaveSystem::LoadPurchasedGearCount() { return ReadCount64(GameFile(), SaveKeys::PurchasedGearCount); }

// Reads, adds and stores in the cache. The load bounds the old count, not the amount, so the
// amount itself has to be reasonable for the sum to stay in range.
void SaveSystem::IncreasePurchasedGearCount(int64_t amount) { SetPurchaseGearCount(LoadPurchasedGearCount() + amount); }

void SaveSystem::SetPurchaseGearCount(int64_t count) {
  GameFile().Set(SaveKeys::PurchasedGearCount, SaveValue::Int64(count));
  GameSave(Deferred);
}

int64_t SaveSystem::LoadTotalGearCount() { return ReadCount64(GameFile(), SaveKeys::TotalGearCount); }

void SaveSystem::IncreaseTotalGearCount(int64_t amount) { SetTotalGearCount(LoadTotalGearCount() + amount); }

void SaveSystem::SetTotalGearCount(int64_t count) {
  GameFile().Set(SaveKeys::TotalGearCount, SaveValue::Int64(count));
  GameSave(Deferred);
}

int64_t SaveSystem::LoadNextHustleGearReadyTimestamp() {
  return ReadTime(GameFile(), SaveKeys::NextHustleGearReadyTimestamp, 0);
}

void SaveSystem::SaveNextHustleGearReadyTimestamp(int64_t timestamp) {
  GameFile().Set(SaveKeys::NextHustleGearReadyTimestamp, SaveValue::Int64(timestamp));
  GameSave(Deferred);
}

// The upgrade's name is the whole key, with no prefix. It must differ from every other key in the
// game file, and renaming an upgrade makes its saved level unreachable.
void SaveSystem::SaveUpgrade(const Upgrade& upgrade) {
  GameFile().Set(upgrade.Name, SaveConversions::FromUpgrade(upgrade));
  GameSave(Critical);
}

std::optional<Upgrade> SaveSystem::LoadUpgrade(const std::string& upgradeName) {
  // An absent key is normal, for an upgrade not saved yet, and returns nullopt silently. A value
  // that is present but cannot be converted also returns nullopt, with a warning, so callers
  // cannot tell the two apart.
  const SaveValue* value = GameFile().Find(upgradeName);
  if (!value) return std::nullopt;
  std::optional<Upgrade> upgrade = SaveConversions::ToUpgrade(*value);
  if (!upgrade) Log::Warning("Save key " + QuoteSaveText(upgradeName) + " does not hold an upgrade.");
  // Its price is built by a loop over every level below it.
  if (upgrade && upgrade->CurrentLevel > SavedValueBounds::UpgradeLevel) {
    WarnBeyondBound(upgradeName, "upgrade level " + std::to_string(upgrade->CurrentLevel),
                    std::to_string(SavedValueBounds::UpgradeLevel));
    // Only the returned copy is lowered. The store keeps the higher level until the next
    // SaveUpgrade of that name.
    upgrade->CurrentLevel = SavedValueBounds::UpgradeLevel;
  }
  return upgrade;
}

int SaveSystem::GetTotalBoostsUsed() { return ReadCount32(GameFile(), SaveKeys::TotalBoosts, 0); }

void SaveSystem::SaveTotalBoostsUsed(int count) {
  GameFile().Set(SaveKeys::TotalBoosts, SaveValue::Int32(count));
  GameSave(Deferred);
}

bool SaveSystem::GetAudioState() { return ReadBool(GameFile(), SaveKeys::AudioState, true); }

void SaveSystem::SaveAudioState(bool on) {
  GameFile().Set(SaveKeys::AudioState, SaveValue::Bool(on));
  GameSave(Critical);
}

int SaveSystem::LoadBackgroundIndex() { return ReadInt32(GameFile(), SaveKeys::BackgroundIndex, 1); }

void SaveSystem::SaveBackgroundIndex(int index) {
  GameFile().Set(SaveKeys::BackgroundIndex, SaveValue::Int32(index));
  GameSave(Deferred);
}

int SaveSystem::LoadShopReminderShownCount() { return ReadCount32(GameFile(), SaveKeys::ShopReminderShownCount, 0); }

void SaveSystem::SaveShopReminderShownCount(int count) {
  GameFile().Set(SaveKeys::ShopReminderShownCount, SaveValue::Int32(count));
  GameSave(Deferred);
}

// Each product has its own key, the shared prefix followed by its id. The caller supplies the
// default, so a product with no saved value starts with its full allowance: with a default of 3,
// the first load gives 3.
int SaveSystem::LoadFreeIAPAllowanceRemaining(const std::string& productId, int defaultAllowance) {
  return ReadCount32(GameFile(), SaveKeys::FreeIAPAllowanceRemaining + productId, defaultAllowance);
}

void SaveSystem::SaveFreeIAPAllowanceRemaining(const std::string& productId, int remaining) {
  GameFile().Set(SaveKeys::FreeIAPAllowanceRemaining + productId, SaveValue::Int32(remaining));
  GameSave(Deferred);
}

int64_t SaveSystem::LoadFreeIAPLastClaimedTime(const std::string& productId) {
  return ReadTime(GameFile(), SaveKeys::FreeIAPLastClaimedTime + productId, 0);
}

void SaveSystem::SaveFreeIAPLastClaimedTime(const std::string& productId, int64_t timestamp) {
  GameFile().Set(SaveKeys::FreeIAPLastClaimedTime + productId, SaveValue::Int64(timestamp));
  GameSave(Deferred);
}

// This pair shares the key constant named for a reset time, and the number comes back exactly as
// counted when stored, with no conversion. Both sides must keep counting in days.
int64_t SaveSystem::LoadFreeIAPAllowanceLastResetDay(const std::string& productId) {
  return ReadTime(GameFile(), SaveKeys::FreeIAPAllowanceLastResetTime + productId, 0);
}

void SaveSystem::SaveFreeIAPAllowanceLastResetDay(const std::string& productId, int64_t day) {
  GameFile().Set(SaveKeys::FreeIAPAllowanceLastResetTime + productId, SaveValue::Int64(day));
  GameSave(Deferred);
}

int64_t SaveSystem::LoadTotalPlayedMinutes() { return ReadCount64(GameFile(), SaveKeys::TotalPlayedMinutes); }

void SaveSystem::SaveTotalPlayedMinutes(int64_t minutes) {
  GameFile().Set(SaveKeys::TotalPlayedMinutes, SaveValue::Int64(minutes));
  GameSave(Deferred);
}

void SaveSystem::TotalMinutePlayedIncrement() { SaveTotalPlayedMinutes(LoadTotalPlayedMinutes() + 1); }

int64_t SaveSystem::LoadTotalPlayedDays() { return ReadCount64(GameFile(), SaveKeys::TotalPlayedDays); }

void SaveSystem::SaveTotalPlayedDays(int64_t days) {
  GameFile().Set(SaveKeys::TotalPlayedDays, SaveValue::Int64(days));
  GameSave(Critical);
}

// Adds one without comparing today with the stored day, so the caller must make sure it runs once
// per new day.
void SaveSystem::TotalDaysPlayedUpdate() {
  // The day first: the critical write of the count then carries both to disk together.
  SaveLastPlayedDay(TimeUtils::GetDayNumberSinceEpoch());
  SaveTotalPlayedDays(LoadTotalPlayedDays() + 1);
}

// The fallback 0 is the epoch's own day number, so for a player with no saved day, today always
// looks like a new day.
int64_t SaveSystem::LoadLastPlayedDay() { return ReadTime(GameFile(), SaveKeys::LastPlayedDay, 0); }

void SaveSystem::SaveLastPlayedDay(int64_t day) {
  GameFile().Set(SaveKeys::LastPlayedDay, SaveValue::Int64(day));
  GameSave(Deferred);
}

int SaveSystem::LoadGigaMergeMasterConfigurationSelected() {
  return ReadInt32(GameFile(), SaveKeys::GigaMergeMasterConfiguration, 2);
}

void SaveSystem::SaveGigaMergeMasterConfigurationSelected(int configuration) {
  GameFile().Set(SaveKeys::GigaMergeMasterConfiguration, SaveValue::Int32(configuration));
  GameSave(Critical);
}

int SaveSystem::LoadAchievementCompletedCount(const std::string& achievementName) {
  return ReadCount32(GameFile(), SaveKeys::AchievementCompletedCount + achievementName, 0);
}

void SaveSystem::SaveAchievementCompletedCount(const std::string& achievementName, int count) {
  GameFile().Set(SaveKeys::AchievementCompletedCount + achievementName, SaveValue::Int32(count));
  GameSave(Critical);
}

// The waiting-placement queue is kept as the store's ordered map, gear record to list of
// board indices, and changed on a copy so entries this game cannot read are kept as they are.
namespace {

// Each placement walks and rewrites the whole queue: past the bound only its first gears stay.
SaveMap WithinBound(const SaveMap& map) {
  // Counts gears, not entries. An entry whose value is not a list adds nothing here but still
  // counts towards the entry limit below.
  size_t gears = 0;
  for (const SaveMapEntry& entry : map.Entries) {
    if (const std::vector<int32_t>* list = entry.Value.AsIntList()) gears += list->size();
  }
  constexpr size_t bound = SavedValueBounds::WaitingGears;
  // Entries are limited as well as gears because TakeOffQueue leaves entries with empty lists
  // behind; a long run of those holds no gears and would pass a limit on gears alone. A queue
  // within both limits is returned unchanged.
  if (gears <= bound && map.Entries.size() <= bound) return map;
  WarnBeyondBound(SaveKeys::PurchasedGearsWaitingPlacement,
                  "queue of " + std::to_string(gears) + " gears in " + std::to_string(map.Entries.size()) + " entries",
                  "its first " + std::to_string(bound) + " gears");
  SaveMap kept;
  size_t keptGears = 0;
  // Copies from the front, so the gears queued under the earliest entries survive. If the bound
  // were 100 and the lists held 60, 30 and 20 gears, the first two would be copied whole (90), the
  // third cut to its first 10, and the loop would stop.
  for (const SaveMapEntry& entry : map.Entries) {
    if (kept.Entries.size() == bound || keptGears == bound) break;
    const std::vector<int32_t>* list = entry.Value.AsIntList();
    // Unreadable entries are copied whole and count as zero gears. The remaining room is compared
    // by subtraction, which cannot wrap because keptGears stays at or below the bound.
    if (!list || list->size() <= bound - keptGears) {
      kept.Entries.push_back(entry);
      keptGears += list ? list->size() : 0;
      continue;
    }
    // Here the list is longer than the room left, and the check at the top of the loop ensures
    // that room is at least one, so the end iterator stays inside the list. The key is kept, so
    // the shortened entry is still found by its power.
    kept.Entries.push_back(
        {entry.Key, SaveValue::IntList(std::vector<int32_t>(list->begin(), list->begin() + (bound - keptGears)))});
    keptGears = bound;
  }
  // The store itself is untouched. The shortened queue replaces the stored one only when a caller
  // changes it and sets it back.
  return kept;
}

// Returns a copy, so callers can edit it freely but must set it back for a change to count. An
// absent key is simply an empty queue; a value that is not a map gives an empty queue too, and the
// next Set replaces it.
SaveMap LoadWaitingMap(const SaveStore& store) {
  const SaveValue* value = store.Find(SaveKeys::PurchasedGearsWaitingPlacement);
  if (!value) return {};
  if (const SaveMap* map = value->AsMap()) return WithinBound(*map);
  Log::Warning("The queue of gears waiting for placement is unreadable and starts empty.");
  return {};
}

// Only the power is compared, so gears that differ in other fields share an entry. An entry whose
// key is not a readable gear matches no power.
bool HoldsPower(const SaveMapEntry& entry, int32_t power) {
  std::optional<GearProperty> gear = SaveConversions::ToGear(entry.Key);
  return gear && gear->GearPower == power;
}

// True also guarantees that the value is a list containing the board, which TakeOffQueue relies on
// when it dereferences the list and erases from it.
bool ListHolds(const SaveMapEntry& entry, int level) {
  const std::vector<int32_t>* list = entry.Value.AsIntList();
  return list && std::find(list->begin(), list->end(), level) != list->end();
}

}  // namespace

void SaveSystem::AddPurchasedGearWaitingPlacement(const GearProperty& gear) {
  SaveMap map = LoadWaitingMap(GameFile());
  // One entry serves each power: a later gear of the same power joins the existing entry and takes
  // on the record of the first one queued.
  auto it = std::find_if(map.Entries.begin(), map.Entries.end(),
                         [&](const SaveMapEntry& e) { return HoldsPower(e, gear.GearPower); });
  if (it == map.Entries.end()) {
    map.Entries.push_back({SaveConversions::FromGear(gear), SaveValue::IntList({})});
    // push_back invalidates the iterator found above, so it is taken again, now pointing at the
    // new last entry.
    it = map.Entries.end() - 1;
  }
  std::vector<int32_t> list;
  if (const auto* old = it->Value.AsIntList()) list = *old;
  // Repeats are meant: two gears waiting on board 1 give {1, 1}, one index per gear.
  list.push_back(CurrentBoardIndexOrZero());
  it->Value = SaveValue::IntList(std::move(list));
  GameFile().Set(SaveKeys::PurchasedGearsWaitingPlacement, SaveValue::Map(std::move(map)));
  GameSave(Critical);
}

// Looks without removing, so repeated calls return the same gear until
// PlacePurchasedGearWaitingPlacementAtLevel takes it off. An entry with an unreadable key is
// passed over and the search goes on.
GearProperty SaveSystem::GetPurchasedGearWaitingPlacementAtLevel(int level) {
  const SaveMap map = LoadWaitingMap(GameFile());
  for (const SaveMapEntry& entry : map.Entries) {
    if (!ListHolds(entry, level)) continue;
    if (std::optional<GearProperty> gear = SaveConversions::ToGear(entry.Key)) return *gear;
  }
  return GearProperty{};
}

namespace {

// Takes the first gear of that power waiting on that board off the queue; false when none is.
bool TakeOffQueue(SaveStore& store, int32_t power, int level) {
  SaveMap map = LoadWaitingMap(store);
  for (SaveMapEntry& entry : map.Entries) {
    if (!HoldsPower(entry, power) || !ListHolds(entry, level)) continue;
    std::vector<int32_t> list = *entry.Value.AsIntList();
    // Erases a single occurrence, so other gears on the same board keep waiting: taking board 1
    // from {1, 0, 1} leaves {0, 1}.
    list.erase(std::find(list.begin(), list.end(), level));
    // A list that becomes empty stays with its entry, so the power keeps its place in the queue
    // and the next gear of that power reuses it.
    entry.Value = SaveValue::IntList(std::move(list));
    // The map is moved away while the loop still refers to it, so the return must follow at once.
    // This changes the cache only; the caller has to save the game file.
    store.Set(SaveKeys::PurchasedGearsWaitingPlacement, SaveValue::Map(std::move(map)));
    return true;
  }
  return false;
}

}  // namespace

void SaveSystem::PlacePurchasedGearWaitingPlacementAtLevel(const GearProperty& gear, int level) {
  // Without a queued gear nothing is counted or noted, so a mistaken call cannot leave a note that
  // a later start would act on.
  if (!TakeOffQueue(GameFile(), gear.GearPower, level)) {
    Log::Warning("Gear property not found in purchased gears waiting placement. " + gear.ToString());
    return;
  }
  // The note goes with the stall's gear in the board file, which is written first.
  const int64_t placed = ReadCount64(GameFile(), SaveKeys::PlacedWaitingGearCount) + 1;
  // The count sits in the same file as the shortened queue, so one write brings both to disk. A
  // game file showing count 5 therefore already lacks the fifth placed gear.
  GameFile().Set(SaveKeys::PlacedWaitingGearCount, SaveValue::Int64(placed));
  // The note pairs the new count with the power. If the game file had counted 4, placing a gear of
  // power 3 on board 2 notes {5, 3} under that board's prefix. After a kill between the writes the
  // game file still says 4, and 5 > 4 tells FinishNotedPlacements to take the gear off.
  BoardFile().Set(CreateCurrentLevelKey(level) + SaveKeys::LastPlacedWaitingGear,
                  SaveValue::IntList({static_cast<int32_t>(placed), gear.GearPower}));
  // Holds both critical saves until this object is destroyed on return, when the board file is
  // written before the game file. Inside an outer Purchase they wait for that one to end.
  Purchase together;
  Save(Critical);
  GameSave(Critical);
}

void SaveSystem::FinishNotedPlacements() {
  const int64_t recorded = ReadCount64(GameFile(), SaveKeys::PlacedWaitingGearCount);
  // The recorded count stays fixed while this one rises. Comparing notes with the rising value
  // would lose some: with 4 recorded and notes 6 and 5 met in that order, 5 would be skipped. As
  // written, both are handled and the count ends at 6.
  int64_t placed = recorded;
  const std::string suffix = std::string("_") + SaveKeys::LastPlacedWaitingGear;
  bool changed = false;
  // The loop changes only the game file's cache, so walking the board file's entries stays valid.
  for (const auto& [key, value] : BoardFile().Entries()) {
    // The size test comes first because the subtraction after it is unsigned and would wrap for a
    // key shorter than the suffix.
    if (key.size() <= suffix.size() || key.compare(key.size() - suffix.size(), suffix.size(), suffix) != 0 ||
        key.rfind("level", 0) != 0) {
      continue;
    }
    const std::vector<int32_t>* note = value.AsIntList();
    // A count at or below the recorded one means the game file was written after that placement,
    // so its queue is already right.
    if (!note || note->size() != 2 || (*note)[0] <= recorded) continue;
    int level = -1;
    try {
      // Cuts the five letters of "level" and the suffix, leaving the digits: "level12_" plus the
      // note's name gives 12. The two cannot overlap, as the suffix starts with an underscore.
      // stoi throws when no number is there or it is too large, and the key is then skipped.
      level = std::stoi(key.substr(5, key.size() - suffix.size() - 5));
    } catch (const std::exception&) {
      continue;
    }
    // Placed before the last kill, and still queued in the game file.
    Log::Info("A queued gear of power " + std::to_string((*note)[1]) + " placed on board index " +
              std::to_string(level) + " leaves the queue now.");
    // The result is not needed: a note counts as settled even if the queue holds no such gear, so
    // the next start does not try it again.
    TakeOffQueue(GameFile(), (*note)[1], level);
    placed = std::max<int64_t>(placed, (*note)[0]);
    changed = true;
  }
  if (!changed) return;
  // Set after the loop, so the shortened queue and the raised count go to disk in one write.
  GameFile().Set(SaveKeys::PlacedWaitingGearCount, SaveValue::Int64(placed));
  GameSave(Critical);
}

int64_t SaveSystem::GetWheelOfFortuneBonusFreeLastSpinTS() {
  return ReadTime(GameFile(), SaveKeys::WheelOfFortuneBonusFreeLastSpin, 0);
}

void SaveSystem::SaveWheelOfFortuneBonusFreeLastSpinTS(int64_t timestamp) {
  GameFile().Set(SaveKeys::WheelOfFortuneBonusFreeLastSpin, SaveValue::Int64(timestamp));
  GameSave(Critical);
}

int64_t SaveSystem::GetWheelOfFortuneFreeDailyLastSpinTS() {
  return ReadTime(GameFile(), SaveKeys::WheelOfFortuneFreeDailyLastSpin, 0);
}

void SaveSystem::SaveWheelOfFortuneFreeDailyLastSpinTS(int64_t timestamp) {
  GameFile().Set(SaveKeys::WheelOfFortuneFreeDailyLastSpin, SaveValue::Int64(timestamp));
  GameSave(Critical);
}

int SaveSystem::LoadWheelOfFortuneTotalSpinCount() {
  return ReadCount32(GameFile(), SaveKeys::WheelOfFortuneTotalSpinCount, 0);
}

void SaveSystem::SaveWheelOfFortuneTotalSpinCount(int count) {
  GameFile().Set(SaveKeys::WheelOfFortuneTotalSpinCount, SaveValue::Int32(count));
  GameSave(Critical);
}

BigInteger SaveSystem::LoadWheelOfFortuneTotalGemSpent() {
  return ReadBigInteger(GameFile(), SaveKeys::WheelOfFortuneTotalGemSpent, 0);
}

void SaveSystem::SaveWheelOfFortuneTotalGemSpent(const BigInteger& gems) {
  GameFile().Set(SaveKeys::WheelOfFortuneTotalGemSpent, SaveConversions::FromBigInteger(gems));
  GameSave(Critical);
}

std::optional<WheelPrize> SaveSystem::LoadWheelOfFortunePendingPrize() {
  const SaveValue* value = GameFile().Find(SaveKeys::WheelOfFortunePendingPrize);
  if (!value) return std::nullopt;
  const std::vector<int32_t>* list = value->AsIntList();
  // Exactly two numbers are required, since both are read by position below. The stored value
  // stays until it is replaced or removed.
  if (!list || list->size() != 2) {
    Log::Warning("The wheel's unpaid prize is unreadable; it is dropped.");
    return std::nullopt;
  }
  return WheelPrize{(*list)[0], (*list)[1]};
}

void SaveSystem::SaveWheelOfFortunePendingPrize(const WheelPrize& prize) {
  // The order, slot type and then amount, must match the load. The write is critical so that a
  // prize still owed survives a kill during the spin.
  GameFile().Set(SaveKeys::WheelOfFortunePendingPrize, SaveValue::IntList({prize.SlotType, prize.Amount}));
  GameSave(Critical);
}

void SaveSystem::DeleteWheelOfFortunePendingPrize() {
  GameFile().Remove(SaveKeys::WheelOfFortunePendingPrize);
  // Critical, so that a prize already paid does not return as pending after a kill.
  GameSave(Critical);
}

int SaveSystem::GameLaunchCount() { return ReadCount32(GameFile(), SaveKeys::GameLaunchCount, 0); }

void SaveSystem::SaveGameLaunchCount(int count) {
  GameFile().Set(SaveKeys::GameLaunchCount, SaveValue::Int32(count));
  GameSave(Deferred);
}

bool SaveSystem::GetRateReviewPopupShown() { return ReadBool(GameFile(), SaveKeys::RateReviewPopupShown, false); }

void SaveSystem::SaveRateReviewPopupShown(bool shown) {
  GameFile().Set(SaveKeys::RateReviewPopupShown, SaveValue::Bool(shown));
  GameSave(Deferred);
}

int64_t SaveSystem::LoadLeaderboardLastNameChangeTS() {
  return ReadTime(GameFile(), SaveKeys::LeaderboardLastNameChange, 0);
}

void SaveSystem::SaveLeaderboardLastNameChangeTS(int64_t timestamp) {
  GameFile().Set(SaveKeys::LeaderboardLastNameChange, SaveValue::Int64(timestamp));
  GameSave(Deferred);
}

int64_t SaveSystem::LoadLeaderboardLastRefreshTS() { return ReadTime(GameFile(), SaveKeys::LeaderboardLastRefresh, 0); }

void SaveSystem::SaveLeaderboardLastRefreshTS(int64_t timestamp) {
  GameFile().Set(SaveKeys::LeaderboardLastRefresh, SaveValue::Int64(timestamp));
  GameSave(Deferred);
}

// Each value falls back on its own, so a file holding only one of the two keys mixes the saved
// value with the other's default.
MarketplaceState SaveSystem::LoadMarketplace() {
  MarketplaceState market;
  market.NextBuyPrice = ReadBigInteger(GameFile(), SaveKeys::NextBuyPrice, 2);
  market.ItemPriceInflation = ReadFloat(GameFile(), SaveKeys::ItemPriceInflation, 0.0015f);
  return market;
}

void SaveSystem::SaveMarketplace(const BigInteger& nextBuyPrice, float itemPriceInflation) {
  GameFile().Set(SaveKeys::NextBuyPrice, SaveConversions::FromBigInteger(nextBuyPrice));
  GameFile().Set(SaveKeys::ItemPriceInflation, SaveValue::Float(itemPriceInflation));
  GameSave(Deferred);
}

// --- Board file ---

void SaveSystem::SaveGear(const GearProperty& gear, const std::string& stallName) {
  // The prefix is that of the board current at this moment, so on board 1 a stall's gear lands
  // under "level1_" plus its name. Saving for another board needs the current level switched
  // first.
  BoardFile().Set(currentLevelKey + stallName, SaveConversions::FromGear(gear));
  Save(Deferred);
}

GearProperty SaveSystem::LoadGear(const std::string& stallName) { return ReadGear(BoardFile(), currentLevelKey + stallName); }

// Stores the all-zero gear and keeps the key; LoadGear then returns the same as for a stall that
// was never filled.
void SaveSystem::DeleteGear(const std::string& stallName) { SaveGear(GearProperty{}, stallName); }

void SaveSystem::SaveEarningsPerSecond(const BigInteger& earnings) {
  BoardFile().Set(currentLevelKey + SaveKeys::EarningsPerSecond, SaveConversions::FromBigInteger(earnings));
  Save(Deferred);
}

// Reads any board's earnings, while the save writes only the current board's. A board without a
// saved value earns 0.
BigInteger SaveSystem::LoadEarningsPerSecond(int level) {
  return ReadBigInteger(BoardFile(), CreateCurrentLevelKey(level) + SaveKeys::EarningsPerSecond, 0);
}

void SaveSystem::SaveBoardTier(int boardIdx, int tier) {
  // The index appears twice, in the prefix and at the end: board 2 uses "level2_", the tier key
  // and then "2". LoadBoardTier builds the same key, so change both together or saved tiers read
  // as 0.
  BoardFile().Set(CreateCurrentLevelKey(boardIdx) + SaveKeys::BoardTier + std::to_string(boardIdx),
                  SaveValue::Int32(tier));
  Save(Deferred);
}

int SaveSystem::LoadBoardTier(int boardIdx) {
  return ReadInt32(BoardFile(), CreateCurrentLevelKey(boardIdx) + SaveKeys::BoardTier + std::to_string(boardIdx), 0);
}

void SaveSystem::SaveBlockerActiveStatus(const std::string& blockerName, bool active) {
  // Blockers and stalls share the board's prefix with nothing to tell them apart, so a blocker and
  // a stall on one board must not have the same name.
  BoardFile().Set(currentLevelKey + blockerName, SaveValue::Bool(active));
  Save(Deferred);
}

bool SaveSystem::LoadBlockerActiveStatus(const std::string& blockerName) {
  // A blocker with no saved status counts as active, so new blockers start closed and only an
  // opened one needs an entry.
  return ReadBool(BoardFile(), currentLevelKey + blockerName, true);
}

}  // namespace torvane
