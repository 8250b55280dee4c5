/*
 * Signs the player in, sends the level as a score and keeps the player's entry, the top page and
 * the page around the player for the menu. A routine makes a back-end call through a shared result
 * object and waits until the callback marks it done. Sign-in comes first, because score calls made
 * before it end without reaching the back end. Fresh data is stored in playerScore, topScores and
 * playerScorePage and then announced through the static events. A rename drops the stored entry
 * and player page, then loads them again.
 */
#include "leaderboard/leaderboard_manager.h"

#include <algorithm>
#include <ctime>

#include "board/gear_properties.h"
#include "core/big_integer_utils.h"
#include "core/save_system.h"
#include "core/time_utils.h"
#include "economy/player.h"
#include "engine/log.h"
#include "engine/utf8.h"
#include "leaderboard/leaderboard_values.h"
#include "leaderboard/player_name_rules.h"
#include "platform/data_folder.h"
#include "platform/hosted_services_local.h"
#include "ui/market_manager.h"

namespace torvane {

namespace {

// Makes the callback for a back-end call. The callback shares ownership of pending, so an answer
// that arrives after the waiting routine has ended still has a valid place to write.
template <typename T>
auto Store(const std::shared_ptr<T>& pending) {
  return [pending](auto result) {
    // The result is stored before Done is set, because waiting routines test Done and read Result
    // as soon as it is true.
    pending->Result = std::move(result);
    pending->Done = true;
  };
}

// The general date-and-time text: short date, then long time.
std::string DateTimeText(WallClock::TimePoint time) {
  // The minimum time point stands for no date and gives an empty text. Other times are written in
  // UTC, so the device's time zone has no effect: five past two in the afternoon UTC on 9 March
  // 2024 gives "03/09/2024 14:05:00".
  if (time == WallClock::TimePoint::min()) return "";
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char buffer[40];
  std::strftime(buffer, sizeof buffer, "%m/%d/%Y %H:%M:%S", &utc);
  return buffer;
}

}  // namespace

// The back end must be in place and the rank text subscribed before Create starts, since that
// routine uses Services and leads to the first score event.
void LeaderboardManager::Awake() {
  if (!ClaimInstance()) return;
  if (!Services) Services = std::make_shared<LocalHostedServices>(DataFolder::Path());
  if (Text* text = _mainScreenPlayerRankText.Get()) text->Value = "...";
  rankText = OnLeaderboardPlayerScoreReady.Subscribe([this](const HostedLeaderboardEntry& entry) { ShowRank(entry); });
  StartRoutine(Create());
}

// This call does nothing if sign-in is still running; the sign-in handler then starts
// LeaderboardInit itself. Whichever comes first after sign-in does the work.
void LeaderboardManager::Start() {
  if (!IsInstance()) return;
  StartRoutine(LeaderboardInit());
}

// An object that did not claim the instance made no subscriptions in Awake and must not release
// the claim of the one that did. Both handlers capture this, so they are dropped here.
void LeaderboardManager::OnDestroy() {
  if (!IsInstance()) return;
  rankText.Reset();
  signedIn.Reset();
  ReleaseInstance();
}

void LeaderboardManager::ShowRank(const HostedLeaderboardEntry& entry) {
  if (Text* text = _mainScreenPlayerRankText.Get()) {
    text->Value = "#" + std::to_string(LeaderboardValues::ShownRank(entry.Rank));
  }
}

int64_t LeaderboardManager::PlayerLevel() {
  // Before the player object is up, its saved level is the level.
  const Player* player = Player::Instance();
  return player ? player->GetLevel() : SaveSystem::LoadPlayerLevel();
}

// The flag is shared with the callback rather than kept on the routine's frame, so a late answer
// does not write to a frame that is gone. Sign-in starts once initialisation has answered,
// whatever the answer was.
Routine LeaderboardManager::Create() {
  auto initialised = std::make_shared<bool>(false);
  // A failure of the initialisation is of no consequence: sign-in reports its own.
  Services->Initialize("production", [initialised](bool) { *initialised = true; });
  WaitUntil answered([initialised] { return *initialised; });
  co_await answered;
  Routine step = SignInAnonymously(0);
  co_await step;
}

Routine LeaderboardManager::SignInAnonymously(int tryCount) {
  // The handler is attached before the first sign-in call so its event cannot be missed, and the
  // flag keeps a second run from attaching another one.
  if (!signedInSubscribed) {
    signedInSubscribed = true;
    signedIn = Services->OnSignedIn.Subscribe([this] {
      Log::Info("Signed in as: " + utf8::EscapeForLog(Services->PlayerId()));
      signInComplete = true;
      // A repeated sign-in event also gets here, but LeaderboardInit returns at once when
      // leaderboardInitialized is set.
      StartRoutine(LeaderboardInit());
    });
  }
  for (int attempt = tryCount;; ++attempt) {
    struct Answer {
      bool Done = false;
      std::string Error;
    };
    // Each attempt needs its own answer object: a Done left over from the attempt before would end
    // the wait at once. An empty error text means success.
    auto answer = std::make_shared<Answer>();
    Services->SignInAnonymously([answer](std::string error) {
      answer->Error = std::move(error);
      answer->Done = true;
    });
    WaitUntil answered([answer] { return answer->Done; });
    co_await answered;
    if (answer->Error.empty()) co_return;
    Log::Error("Sign in error: " + utf8::EscapeForLog(answer->Error));
    if (attempt > 2) {
      Log::Error("Sign in failed after 3 attempts. Please check your internet connection.");
      co_return;
    }
    co_await WaitForSeconds(SignInRetrySeconds);
  }
}

Routine LeaderboardManager::LeaderboardInit() {
  // This guard lets both Start and the sign-in handler start the routine while one run gets
  // through.
  if (!signInComplete || leaderboardInitialized) co_return;
  // Set before the first wait, so a second start during the wait returns above. CanPollLeaderboard
  // also refuses while this flag is false, so it has to be set before the next line.
  leaderboardInitialized = true;
  if (!CanPollLeaderboard()) {
    const int64_t now = TimeUtils::GetSecondsSinceEpoch();
    // A saved time ahead of the clock counts as now, which keeps the wait at 60 seconds or less.
    // With a refresh 10 seconds ago the wait is -10 + 60 = 50 seconds.
    const int64_t last = std::min(SaveSystem::LoadLeaderboardLastRefreshTS(), now);
    co_await WaitForSeconds(static_cast<double>(last - now) + 60.0);
  }
  Routine step = InitLevelLeaderboard();
  co_await step;
  // Reached without an entry when the player has none yet or the earlier steps failed. One more
  // fetch is made, and its error is just logged.
  if (!playerScore) {
    EntryResult own = std::make_shared<Pending<HostedLeaderboardEntry>>();
    Routine step = LGetPlayerScore(LevelLeaderboardId, own);
    co_await step;
    if (!own->Result.Ok()) {
      Log::Error(utf8::EscapeForLog(own->Result.Error));
      co_return;
    }
  }
  Log::Info("Leaderboard initialized.");
}

// Uploads when the player has no entry or the level is above the stored score: level 12 against a
// score of 11 uploads, against 12 it does not.
Routine LeaderboardManager::InitLevelLeaderboard() {
  EntryResult own = std::make_shared<Pending<HostedLeaderboardEntry>>();
  Routine step = LGetPlayerScore(LevelLeaderboardId, own);
  co_await step;
  bool failed = !own->Result.Ok();
  if (!failed) {
    const double level = static_cast<double>(PlayerLevel());
    if (!own->Result.Value || level > own->Result.Value->Score) {
      auto outcome = std::make_shared<Outcome>();
      Routine step = UploadLevelLeaderboardScore(outcome);
      co_await step;
      failed = outcome->Failed;
    }
  }
  // One more try after a failed fetch or upload. It runs on its own and its result object is
  // dropped, but a success still updates playerScore and raises the event inside LAddScore.
  if (failed)
    StartRoutine(LAddScore(LevelLeaderboardId, PlayerLevel(), std::make_shared<Pending<HostedLeaderboardEntry>>()));
}

// outcome may be null when the caller does not care about failure. Skipping the upload leaves
// Failed false, so it counts as success.
Routine LeaderboardManager::UploadLevelLeaderboardScore(std::shared_ptr<Outcome> outcome) {
  const int64_t level = PlayerLevel();
  // An equal score is skipped too. Without a stored entry there is nothing to compare with, and
  // the score is sent.
  if (playerScore && playerScore->Score >= static_cast<double>(level)) {
    Log::Info("No score upload is needed for level " + std::to_string(level) + " as playerScore.Score " +
              LeaderboardValues::ScoreText(playerScore->Score) + " is greater than or equal to it.");
    co_return;
  }
  EntryResult added = std::make_shared<Pending<HostedLeaderboardEntry>>();
  Routine step = LAddScore(LevelLeaderboardId, level, added);
  co_await step;
  if (!added->Result.Ok()) {
    Log::Error(utf8::EscapeForLog(added->Result.Error));
    if (outcome) outcome->Failed = true;
    co_return;
  }
  playerScore = added->Result.Value;
}

// Mixes live objects with saved values. Coins, gems, earnings and the gear price are sent as 0
// while the player or market object does not exist, whereas the other entries come from the save
// system or the gear rules. Amounts travel as text, so big integers are not cut to a number type.
HostedMetadata LeaderboardManager::BuildStatistics() {
  const Player* player = Player::Instance();
  const int highest = Player::GetHighestGearPower();
  const auto [lowGear, highGear] = GearProperties::GetLowerUpperGearsPossibleForCoinPurchase(highest);
  const MarketManager* market = MarketManager::Instance();
  auto amount = [](const BigInteger& value) { return BigIntegerUtils::bigIntegerToString(value); };
  return {
      {"TopGear", std::to_string(highest)},
      {"Boards", std::to_string(SaveSystem::LoadUnlockedLevels().size())},
      {"Coins", amount(player ? player->GetCoins() : BigInteger(0))},
      {"Gems", amount(player ? player->GetGems() : BigInteger(0))},
      {"Earnings", amount(player ? player->MoneyEarnedPerSecondAllLevels : BigInteger(0))},
      {"BuyGLow", std::to_string(lowGear)},
      {"BuyGHigh", std::to_string(highGear)},
      {"Gears", std::to_string(SaveSystem::LoadTotalGearCount())},
      {"GearCost", amount(market ? market->GetGearBuyPrice() : BigInteger(0))},
      {"LifeGems", SaveSystem::LoadPlayerLifetimeGems().ToString()},
      {"SpentGems", SaveSystem::LoadPlayerLifetimeSpentGems().ToString()},
      {"FirstDate", DateTimeText(SaveSystem::LoadFirstLoginDate())},
      {"LoginAch", std::to_string(SaveSystem::LoadAchievementCompletedCount("DailyLogin"))},
      {"GearAch", std::to_string(SaveSystem::LoadAchievementCompletedCount("GearLevel"))},
      {"MapAch", std::to_string(SaveSystem::LoadAchievementCompletedCount("UnlockedMap"))},
      {"WOFSpin", std::to_string(SaveSystem::LoadWheelOfFortuneTotalSpinCount())},
      {"WOFGemSpent", SaveSystem::LoadWheelOfFortuneTotalGemSpent().ToString()},
  };
}

// Every path sets out->Done, since a caller may wait on it. On success the new entry replaces
// playerScore and the event updates the rank on the main screen.
Routine LeaderboardManager::LAddScore(std::string leaderboardId, int64_t score, EntryResult out) {
  if (!signInComplete || score < 0) {
    Log::Info(!signInComplete ? "Sign in not complete" : "Score cannot be negative");
    // A score that is not sent hands back the entry already held, with no error text, so
    // UploadLevelLeaderboardScore stores the same entry again.
    out->Result = HostedResult<HostedLeaderboardEntry>{playerScore, {}};
    out->Done = true;
    co_return;
  }
  auto pending = std::make_shared<Pending<HostedLeaderboardEntry>>();
  Services->AddPlayerScore(leaderboardId, static_cast<double>(score), BuildStatistics(), Store(pending));
  WaitUntil answered([pending] { return pending->Done; });
  co_await answered;
  // An answer without an entry is passed on as it came, leaving playerScore alone and raising no
  // event.
  if (pending->Result.Ok() && pending->Result.Value) {
    playerScore = pending->Result.Value;
    OnLeaderboardPlayerScoreReady.Raise(*playerScore);
    out->Result = HostedResult<HostedLeaderboardEntry>{playerScore, {}};
  } else {
    out->Result = pending->Result;
  }
  out->Done = true;
}

// Fetches the player's own entry. A successful answer replaces playerScore even when it holds no
// entry, which clears the old one; a failed answer leaves it untouched.
Routine LeaderboardManager::LGetPlayerScore(std::string leaderboardId, EntryResult out) {
  if (!signInComplete) {
    Log::Info("Sign in not complete");
    out->Done = true;
    co_return;
  }
  auto pending = std::make_shared<Pending<HostedLeaderboardEntry>>();
  Services->GetPlayerScore(leaderboardId, Store(pending));
  WaitUntil answered([pending] { return pending->Done; });
  co_await answered;
  if (pending->Result.Ok()) {
    playerScore = pending->Result.Value;
    if (playerScore) OnLeaderboardPlayerScoreReady.Raise(*playerScore);
  }
  out->Result = pending->Result;
  out->Done = true;
}

// Unlike the two calls above, this one lets the callback write straight into the caller's result
// and changes no member. Storing and announcing the page is left to the caller.
Routine LeaderboardManager::LGetScores(std::string leaderboardId, int offset, int limit, PageResult out) {
  if (!signInComplete) {
    Log::Info("Sign in not complete");
    out->Done = true;
    co_return;
  }
  Services->GetScores(leaderboardId, offset, limit, Store(out));
  WaitUntil answered([out] { return out->Done; });
  co_await answered;
}

Routine LeaderboardManager::PullTopScores(int limit) {
  // A page already held is raised again without a back-end call, so a menu that has just
  // subscribed still gets it.
  if (!topScores) {
    PageResult page = std::make_shared<Pending<HostedScoresPage>>();
    Routine step = LGetScores(LevelLeaderboardId, 0, limit, page);
    co_await step;
    if (!page->Result.Ok()) {
      Log::Error(utf8::EscapeForLog(page->Result.Error));
      co_return;
    }
    topScores = page->Result.Value;
  }
  if (topScores) OnLeaderboardTopScoresReady.Raise(*topScores);
}

// Loads the page around the player, which needs the rank from playerScore; the entry is therefore
// fetched first if it is missing or force is set. A player without an entry has no page, and that
// is not reported as a failure.
Routine LeaderboardManager::PullPlayerScores(int limit, bool force, std::shared_ptr<Outcome> outcome) {
  if (force || !playerScore) {
    EntryResult own = std::make_shared<Pending<HostedLeaderboardEntry>>();
    Routine step = LGetPlayerScore(LevelLeaderboardId, own);
    co_await step;
    if (!own->Result.Ok()) {
      Log::Error(utf8::EscapeForLog(own->Result.Error));
      if (outcome) outcome->Failed = true;
      co_return;
    }
  }
  if (!playerScore) co_return;
  const int64_t offset = LeaderboardValues::CentredOffset(playerScore->Rank, limit);
  PageResult page = std::make_shared<Pending<HostedScoresPage>>();
  // The offset is 64 bits wide but the call takes an int, so it is capped at INT32_MAX before the
  // cast to keep it from wrapping.
  Routine step = LGetScores(LevelLeaderboardId, static_cast<int>(std::min<int64_t>(offset, INT32_MAX)), limit, page);
  co_await step;
  if (!page->Result.Ok()) {
    Log::Error(utf8::EscapeForLog(page->Result.Error));
    if (outcome) outcome->Failed = true;
    co_return;
  }
  if (!page->Result.Value) co_return;
  playerScorePage = page->Result.Value;
  // An offset of 0 means the page around the player starts at the top of the board, so it also
  // serves as the top page and spares a second fetch.
  if (offset == 0) {
    topScores = playerScorePage;
    OnLeaderboardTopScoresReady.Raise(*topScores);
  }
  OnLeaderboardPlayerScoresReady.Raise(*playerScorePage);
}

// A refresh 29 seconds ago refuses and one 30 seconds ago allows. The check records nothing; the
// caller has to call LeaderboardPolled.
bool LeaderboardManager::CanPollLeaderboard() {
  if (!leaderboardInitialized) {
    Log::Info("Leaderboard not initialized");
    return false;
  }
  const int64_t now = TimeUtils::GetSecondsSinceEpoch();
  const int64_t last = std::min(SaveSystem::LoadLeaderboardLastRefreshTS(), now);
  if (now - last >= PollIntervalSeconds) return true;
  Log::Info("Too many requests. Please wait.");
  return false;
}

// The time goes into the save, so the interval also holds across a restart.
void LeaderboardManager::LeaderboardPolled() {
  SaveSystem::SaveLeaderboardLastRefreshTS(TimeUtils::GetSecondsSinceEpoch());
}

void LeaderboardManager::PlayerInterestedInScore() { StartRoutine(PlayerInterestedInScoreRoutine()); }

Routine LeaderboardManager::PlayerInterestedInScoreRoutine() {
  // Read once and kept, so the steps below follow the same decision even though the upload takes
  // time.
  const bool poll = CanPollLeaderboard();
  if (poll) {
    // The upload is awaited before the pulls start, so the pages are asked for after the new score
    // was sent.
    Routine step = UploadLevelLeaderboardScore(nullptr);
    co_await step;
  }
  // Inside the poll interval a page is still pulled if it is missing; otherwise the menu would
  // have nothing to show.
  if (poll || !topScores) StartRoutine(PullTopScores(100));
  if (poll || !playerScorePage || !playerScore) StartRoutine(PullPlayerScores(100, false, nullptr));
  if (poll) LeaderboardPolled();
}

std::optional<std::string> LeaderboardManager::GetPlayerName() const {
  if (!playerScore) return std::nullopt;
  return TrimPlayerName(playerScore->PlayerName);
}

std::optional<std::string> LeaderboardManager::TrimPlayerName(const std::optional<std::string>& name) {
  return PlayerNameRules::StripSuffix(name);
}

// Returns an empty text for an acceptable name, or else the localization key of the warning to
// show. The current name is part of the check.
std::string LeaderboardManager::VetPlayerName(const std::string& name) {
  return PlayerNameRules::VetForHosted(name, GetPlayerName());
}

void LeaderboardManager::SetPlayerName(const std::string& name, bool force) {
  if (renaming) {
    Log::Warning("A rename is already running");
    return;
  }
  StartRoutine(Rename(name, force));
}

// The name is vetted before playerScore is reset, because VetPlayerName reads the current name
// from it. force skips both the vetting and the cooldown.
Routine LeaderboardManager::Rename(std::string name, bool force) {
  name = TrimPlayerName(name).value_or("");
  if (!force && !VetPlayerName(name).empty()) co_return;
  renaming = true;
  // The held entry and page carry the old name, so they are dropped before the update and loaded
  // again after it.
  playerScore.reset();
  playerScorePage.reset();
  auto outcome = std::make_shared<Outcome>();
  Routine step = LUpdatePlayerName(name, outcome);
  co_await step;
  // Failed means the entry could not be loaded again, while Accepted means the back end took the
  // name. A refused name sets neither, so the page is still pulled but no cooldown starts.
  if (!outcome->Failed) {
    Routine step = PullPlayerScores(100, false, outcome);
    co_await step;
  }
  renaming = false;
  // Only a name the back end took costs the player the cooldown.
  if (!force && !outcome->Failed && outcome->Accepted) {
    SaveSystem::SaveLeaderboardLastNameChangeTS(TimeUtils::GetSecondsSinceEpoch());
  }
}

// Sends the name, then reloads the entry. Leaving early before sign-in keeps both outcome flags
// false.
Routine LeaderboardManager::LUpdatePlayerName(std::string name, std::shared_ptr<Outcome> outcome) {
  if (!signInComplete) {
    Log::Info("Sign in not complete");
    co_return;
  }
  auto update = std::make_shared<Pending<std::optional<std::string>>>();
  Services->UpdatePlayerName(name, Store(update));
  WaitUntil answered([update] { return update->Done; });
  co_await answered;
  if (!update->Result.Ok()) {
    Log::Error("Failed to update player name: " + utf8::EscapeForLog(update->Result.Error));
  } else if (!update->Result.Value || !*update->Result.Value) {
    Log::Error("Failed to update player name");
  } else {
    Log::Info("Player name updated");
    outcome->Accepted = true;
  }
  // Reloaded even when the name was refused, because Rename has already dropped the entry.
  EntryResult own = std::make_shared<Pending<HostedLeaderboardEntry>>();
  Routine step = LGetPlayerScore(LevelLeaderboardId, own);
  co_await step;
  if (!own->Result.Ok()) {
    Log::Error(utf8::EscapeForLog(own->Result.Error));
    outcome->Failed = true;
  }
}

}  // namespace torvane
