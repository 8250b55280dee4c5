// Purchases killed at any moment. The game boots once, headless, in a child that then forks a
// copy of itself for each round; the copy buys one kind of item again and again and reports each
// purchase once the game has confirmed it. The test kills the copy (SIGKILL) right after its
// K-th confirmed purchase or a little later, reads the two save files, starts the save system on
// them as the next launch does, and checks that every payment on disk has what it bought: both,
// neither, or (across the two files) what was bought without its payment; never the payment
// alone, never an item twice.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "board/blocker.h"
#include "core/save_conversions.h"
#include "core/save_keys.h"
#include "core/save_system.h"
#include "economy/level_manager.h"
#include "economy/player.h"
#include "economy/upgrade_manager.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/random.h"
#include "platform/data_folder.h"
#include "platform/save_store.h"
#include "platform/save_writer.h"
#include "support/game_scenario.h"
#include "ui/achievement_manager.h"
#include "ui/board_tier_manager.h"
#include "ui/iap_entry.h"
#include "ui/market_manager.h"
#include "ui/persistent_ui_manager.h"
#include "ui/player_level_menu_panel.h"
#include "ui/wheel_of_fortune_menu_panel.h"

namespace torvane::testing {
namespace {

enum class Kind {
  MarketCoins, UpgradeCoins, UpgradeGems, Tier, LevelUpGems, StoreGear, TimeWarp, BlockerGems, BlockerCoins, Wheel,
  Achievement
};
constexpr Kind Kinds[] = {Kind::MarketCoins, Kind::UpgradeCoins, Kind::UpgradeGems, Kind::Tier,
                          Kind::LevelUpGems, Kind::StoreGear,    Kind::TimeWarp,    Kind::BlockerGems,
                          Kind::BlockerCoins, Kind::Wheel,       Kind::Achievement};
const char* Name(Kind kind) {
  static const char* names[] = {"market gear for coins", "upgrade for coins", "upgrade for gems", "board tier",
                                "level-up gem claim",    "store gem gear",    "time warp",        "gem blocker",
                                "coin blocker",          "wheel spin",        "achievement claim"};
  return names[static_cast<int>(kind)];
}
// Where what is bought shows: in the game file with its payment, or in the board file.
bool AcrossFiles(Kind kind) {
  return kind == Kind::MarketCoins || kind == Kind::Tier || kind == Kind::BlockerGems || kind == Kind::BlockerCoins;
}
// The coin blocker's payment and opening are both deferred: a kill may take both back.
bool Critical(Kind kind) { return kind != Kind::BlockerCoins; }
int MostPurchases(Kind kind) {
  switch (kind) {
    case Kind::MarketCoins: return 4;  // the stalls of the board
    case Kind::Tier: return 4;
    case Kind::BlockerGems:
    case Kind::BlockerCoins: return 1;
    case Kind::Wheel: return 3;
    default: return 5;
  }
}

constexpr int Board = 4;       // the board the game stands on: its stalls, tier and gem blocker
constexpr int CoinBoard = 3;   // the board of the coin blocker
constexpr int64_t OtherBoardEarnings = 1000;  // the first board's, earned while off screen

enum class Type : int32_t { Ready, Started, Confirmed, Reaped };
struct Message {
  Type What = Type::Ready;
  int32_t Kind = 0;
  int64_t Value = 0;  // the pid, the exit status, or the price paid (coins or gems)
  int64_t Extra = 0;  // the income per second that a time warp multiplies
};
struct Command {
  int32_t Kind = -1;  // below 0: the boot ends
  uint32_t Seed = 0;
};

BigInteger Big(const SaveEntries& e, const std::string& key, int64_t fallback = 0) {
  auto it = e.find(key);
  if (it == e.end()) return fallback;
  return SaveConversions::ToBigInteger(it->second).value_or(BigInteger(fallback));
}
int64_t Whole(const SaveEntries& e, const std::string& key) {
  auto it = e.find(key);
  if (it == e.end()) return 0;
  if (const int32_t* v = it->second.AsInt32()) return *v;
  if (const int64_t* v = it->second.AsInt64()) return *v;
  return 0;
}

struct Files {
  SaveEntries Game, Board;
};

class PurchaseKillTest : public GameScenarioTest {
 protected:
  PurchaseKillTest() : GameScenarioTest(0.1) {}

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(GameScenarioTest::SetUp());
    AlwaysOnline();
    FixStoreReminderDraw(0.99);
    std::ofstream(DataFolder::File("settings.json")) << R"({"board_tier_gem_costs": "10,10,20,30,40"})";
  }

  // A rich player past the tutorial, with five boards open; the first board earns while away.
  static void PrepareSave() {
    SaveStore game(DataFolder::File(SaveSystem::GameSaveName));
    game.Set(SaveKeys::TutorialState, SaveConversions::FromTutorialState(TutorialState::Finished));
    game.Set(SaveKeys::RateReviewPopupShown, SaveValue::Bool(true));
    const BigInteger coins = BigInteger(1'000'000'000) * BigInteger(1'000'000'000);
    game.Set(SaveKeys::Coins, SaveConversions::FromBigInteger(coins));
    game.Set(SaveKeys::LifetimeCoins, SaveConversions::FromBigInteger(coins));
    game.Set(SaveKeys::Gems, SaveConversions::FromBigInteger(100'000));
    game.Set(SaveKeys::UnlockedLevels, SaveValue::IntList({0, 1, 2, 3, 4}));
    game.Set(SaveKeys::HighestLevelGear, SaveValue::Int32(10));
    game.Set(SaveKeys::PlayerLevel, SaveValue::Int32(3));
    game.Set(SaveKeys::AfkRewardPlayerLeftAt, SaveValue::Int64(Now));
    ASSERT_TRUE(game.Store(false));
    SaveStore board(DataFolder::File(SaveSystem::SaveName));
    board.Set("level0_earningsPerSecond", SaveConversions::FromBigInteger(OtherBoardEarnings));
    ASSERT_TRUE(board.Store(false));
  }

  static std::string Prefix(int board) { return "level" + std::to_string(board) + "_"; }

  // --- The booted game and its copies ---

  [[noreturn]] void Boot(int commands, int reports) {
    Log::SetStderrEnabled(false);
    Launch();
    LevelManager::LoadLevel(Board);
    Run(3);
    // What this boot holds is what each copy starts from: on disk, and nothing left to write.
    SaveSystem::SaveRegularToDisk();
    SaveSystem::SaveGameToDisk();
    SaveWriter::WaitIdle();
    Send(reports, {Type::Ready});
    for (Command command; ::read(commands, &command, sizeof command) == sizeof command && command.Kind >= 0;) {
      const pid_t copy = ::fork();
      if (copy == 0) {
        ::close(commands);
        // The copy says it started itself: sent from here, no purchase it confirms can come first.
        Send(reports, {Type::Started, command.Kind, ::getpid()});
        Play(static_cast<Kind>(command.Kind), command.Seed, reports);
      }
      int status = 0;
      ::waitpid(copy, &status, 0);
      Send(reports, {Type::Reaped, command.Kind, status});
    }
    ::_exit(0);
  }

  static void Send(int fd, Message message) {
    if (::write(fd, &message, sizeof message) != sizeof message) ::_exit(3);
  }

  // Buys the kind again and again; each purchase the game confirmed is reported at once.
  [[noreturn]] void Play(Kind kind, uint32_t seed, int reports) {
    Random::Seed(seed);
    auto confirm = [&](BigInteger price, int64_t extra = 0) {
      Send(reports, {Type::Confirmed, static_cast<int32_t>(kind), price.ToInt64(), extra});
    };
    Player& player = ThePlayer();
    UpgradeManager& upgrades = *UpgradeManager::Instance();
    WheelOfFortuneMenuPanel& wheel = *Hub()._wheelOfFortuneMenuPanel;
    wheel.Seed(seed);
    if (kind == Kind::BlockerCoins) {
      LevelManager::LoadLevel(CoinBoard);
      Run(1);
    }
    if (kind == Kind::Wheel) {
      Hub().OpenWheelOfFortuneMenu();
      Run(0.5);
    }
    for (int n = 0;; ++n) {
      switch (kind) {
        case Kind::MarketCoins: {
          const BigInteger price = Market().GetGearBuyPrice();
          if (Market().BuyItemWithCoinsIfSuccess()) confirm(price);
          break;
        }
        case Kind::UpgradeCoins:
        case Kind::UpgradeGems: {
          const bool gems = kind == Kind::UpgradeGems;
          Upgrade* records[] = {&upgrades.IncomeUpgrade, &upgrades.GearSpeedUpgrade, &upgrades.AFKEarnUpgrade,
                                &upgrades.LuckUpgrade};
          Upgrade& upgrade = *records[n % 4];
          const BigInteger price = gems ? BigInteger(UpgradeManager::UpgradeGemCost) : upgrade.NextLevelCost;
          const int before = upgrade.CurrentLevel;
          void (UpgradeManager::*buy[])(bool) = {&UpgradeManager::IncomeUpgradeBuy, &UpgradeManager::GearSpeedUpgradeBuy,
                                                 &UpgradeManager::AFKEarnUpgradeBuy, &UpgradeManager::LuckUpgradeBuy};
          (upgrades.*buy[n % 4])(gems);
          if (upgrade.CurrentLevel == before + 1) confirm(price);
          break;
        }
        case Kind::Tier: {
          BoardTierManager& tiers = *BoardTierManager::Instance();
          const int tier = tiers.CurrentBoardTier();
          if (tier >= tiers.HighestTier()) break;
          const int cost = tiers.boardTiersGemCosts[std::min<size_t>(tier + 1, tiers.boardTiersGemCosts.size() - 1)];
          tiers.OnBoardTierIncreaseClicked();
          if (tiers.CurrentBoardTier() == tier + 1) confirm(cost);
          break;
        }
        case Kind::LevelUpGems: {
          player.AddExperience(player.GetNextLevelExp());
          Hub().OpenPlayerLevelUpMenu();
          Run(Step);
          const int64_t before = player.GetLevel();
          Engine::FindObjectsOfType<PlayerLevelMenuPanel>().at(0)->ClickPlayerLevelUpCashReward();
          if (player.GetLevel() == before + 1) confirm(Player::levelUpCashMultiplierGemCost);
          break;
        }
        case Kind::StoreGear:
        case Kind::TimeWarp: {
          const char* id = kind == Kind::StoreGear ? "gem_gear_8" : "gem_time_warp_1h";
          for (GemIAPEntry* entry : Engine::FindObjectsOfType<GemIAPEntry>()) {
            if (entry->productId != id) continue;
            const BigInteger gems = player.GetGems();
            const int64_t income = player.MoneyEarnedPerSecondAllLevels.ToInt64();
            entry->PurchaseConfirmed();
            if (player.GetGems() == gems - BigInteger(entry->gemCost)) confirm(entry->gemCost, income);
          }
          break;
        }
        case Kind::BlockerGems:
        case Kind::BlockerCoins: {
          std::vector<Blocker*> blockers = Engine::FindObjectsOfType<Blocker>();
          if (blockers.empty() || blockers[0]->WasOpened()) break;
          const BigInteger price = blockers[0]->UnlockCost();
          blockers[0]->Unblock();
          if (SaveSystem::LoadBlockerActiveStatus(blockers[0]->GetGameObject().Name) == false) confirm(price);
          break;
        }
        case Kind::Achievement: {
          // The claim is the payment here, its gems what it buys.
          GearLevelAchievementEntry& row = *AchievementManager::Instance()->_gearLevelAchievementEntry;
          const int before = SaveSystem::LoadAchievementCompletedCount("GearLevel");
          const BigInteger gems = player.GetGems();
          row.UnlockAchievement();
          if (SaveSystem::LoadAchievementCompletedCount("GearLevel") == before + 1) {
            confirm((player.GetGems() - gems).ToInt64());
          }
          break;
        }
        case Kind::Wheel: {
          if (n == 0) wheel.OnClickSpinWithBonusFree();
          if (n == 1) wheel.OnClickSpinWithDailyFree();
          if (n >= 2) wheel.OnClickSpinWithGems();
          if (wheel.IsSpinning()) confirm(n >= 2 ? WheelOfFortuneMenuPanel::GemSpinCost : 0);
          Run(7.2);
          break;
        }
      }
      Run(kind == Kind::StoreGear ? 1.3 : 0.3);
    }
  }

  // --- What the files say ---

  // How many purchases the payment on disk stands for, by the prices reported in order: one
  // more than reported when it is past them all (the purchase the kill cut), -1 when it fits none.
  static int PaidOf(const BigInteger& spent, const std::vector<int64_t>& prices) {
    BigInteger sum = 0;
    for (size_t j = 0; j <= prices.size(); ++j) {
      if (spent == sum) return static_cast<int>(j);
      if (j < prices.size()) sum += BigInteger(prices[j]);
    }
    return spent > sum ? static_cast<int>(prices.size()) + 1 : -1;
  }

  static int GearsOn(const SaveEntries& board, int index, int power = 0) {
    int count = 0;
    const std::string prefix = Prefix(index);
    for (const auto& [key, value] : board) {
      if (key.rfind(prefix, 0) != 0) continue;
      std::optional<GearProperty> gear = SaveConversions::ToGear(value);
      if (gear && gear->GearPower > 0 && (power == 0 || gear->GearPower == power)) ++count;
    }
    return count;
  }

  static int Queued(const SaveEntries& game, int power) {
    auto it = game.find(SaveKeys::PurchasedGearsWaitingPlacement);
    if (it == game.end() || !it->second.AsMap()) return 0;
    int count = 0;
    for (const SaveMapEntry& entry : it->second.AsMap()->Entries) {
      std::optional<GearProperty> gear = SaveConversions::ToGear(entry.Key);
      if (gear && gear->GearPower == power && entry.Value.AsIntList()) count += entry.Value.AsIntList()->size();
    }
    return count;
  }

  // Payments and items of the kind on disk.
  std::pair<int, int> Count(Kind kind, const Files& now, const std::vector<Message>& confirmed) const {
    const SaveEntries& g = now.Game;
    const SaveEntries& b = now.Board;
    std::vector<int64_t> prices;
    for (const Message& m : confirmed) prices.push_back(m.Value);
    const BigInteger gemsSpent = Big(pristine.Game, SaveKeys::Gems) - Big(g, SaveKeys::Gems);
    // Earnings add to the lifetime coins too; spending does not.
    const BigInteger coinsSpent = Big(pristine.Game, SaveKeys::Coins) - Big(g, SaveKeys::Coins) +
                                  Big(g, SaveKeys::LifetimeCoins) - Big(pristine.Game, SaveKeys::LifetimeCoins);
    int levels = 0;
    for (const char* name : {"Income", "Gear Speed", "AFK Earn", "Luck"}) {
      auto it = g.find(name);
      if (it != g.end()) levels += SaveConversions::ToUpgrade(it->second).value().CurrentLevel;
    }
    switch (kind) {
      case Kind::MarketCoins:
        return {PaidOf(coinsSpent, prices), GearsOn(b, Board)};
      case Kind::UpgradeCoins:
        return {PaidOf(coinsSpent, prices), levels};
      case Kind::UpgradeGems:
        return {PaidOf(gemsSpent, prices), levels};
      case Kind::Tier:
        return {PaidOf(gemsSpent, prices), static_cast<int>(Whole(b, Prefix(Board) + "board" + std::to_string(Board)))};
      case Kind::LevelUpGems:
        return {PaidOf(gemsSpent, prices),
                static_cast<int>(Whole(g, SaveKeys::PlayerLevel) - Whole(pristine.Game, SaveKeys::PlayerLevel))};
      case Kind::StoreGear:
        return {PaidOf(gemsSpent, prices), Queued(g, 8) + GearsOn(b, Board, 8)};
      case Kind::TimeWarp: {
        const int64_t income = confirmed.empty() ? OtherBoardEarnings : confirmed.front().Extra;
        const BigInteger earned = Big(g, SaveKeys::LifetimeCoins) - Big(pristine.Game, SaveKeys::LifetimeCoins);
        return {PaidOf(gemsSpent, prices), static_cast<int>((earned / BigInteger(3600 * income)).ToInt64())};
      }
      case Kind::BlockerGems:
      case Kind::BlockerCoins: {
        const int board = kind == Kind::BlockerGems ? Board : CoinBoard;
        auto it = b.find(Prefix(board) + "blocker_1");
        const bool opened = it != b.end() && it->second == SaveValue::Bool(false);
        return {PaidOf(kind == Kind::BlockerGems ? gemsSpent : coinsSpent, prices), opened ? 1 : 0};
      }
      case Kind::Achievement: {
        const int claims = static_cast<int>(Whole(g, "achievementCompletedCountGearLevel"));
        return {claims, PaidOf(Big(g, SaveKeys::Gems) - Big(pristine.Game, SaveKeys::Gems), prices)};
      }
      case Kind::Wheel: {
        const int spins = (Whole(g, SaveKeys::WheelOfFortuneBonusFreeLastSpin) != 0) +
                          (Whole(g, SaveKeys::WheelOfFortuneFreeDailyLastSpin) != 0) +
                          static_cast<int>((Big(g, SaveKeys::WheelOfFortuneTotalGemSpent) / BigInteger(250)).ToInt64());
        const int prizes = static_cast<int>(Whole(g, SaveKeys::WheelOfFortuneTotalSpinCount)) +
                           (g.count("wheelOfFortunePendingPrize") ? 1 : 0);
        return {spins, prizes};
      }
    }
    return {-1, -1};
  }

  static std::optional<Files> Read() {
    Files files;
    for (auto [path, into] : {std::pair{GamePath(), &files.Game}, std::pair{BoardPath(), &files.Board}}) {
      SaveReadResult read = SaveStore::ReadFile(path);
      if (read.State != SaveFileState::Loaded) return std::nullopt;
      *into = std::move(*read.Entries);
    }
    return files;
  }
  static std::string GamePath() { return DataFolder::File(SaveSystem::GameSaveName); }
  static std::string BoardPath() { return DataFolder::File(SaveSystem::SaveName); }

  // Puts back the files the boot left, each under a new inode as a fresh run would find it.
  void Restore() {
    for (const char* name : {SaveSystem::GameSaveName, SaveSystem::SaveName}) {
      const std::string path = DataFolder::File(name);
      for (const char* extra : {".bak", ".unreadable", ".tmp"}) std::filesystem::remove(path + extra);
      std::ofstream(path + ".new", std::ios::binary) << snapshot.at(name);
      std::filesystem::rename(path + ".new", path);
    }
  }

  Files pristine;
  std::map<std::string, std::string> snapshot;
};

TEST_F(PurchaseKillTest, EveryPurchaseKilledAtAnyMomentKeepsItsPaymentAndItsItemTogether) {
  PrepareSave();
  int commands[2], reports[2];
  ASSERT_EQ(::pipe(commands), 0);
  ASSERT_EQ(::pipe(reports), 0);
  const pid_t boot = ::fork();
  ASSERT_GE(boot, 0);
  if (boot == 0) {
    ::close(commands[1]);
    ::close(reports[0]);
    Boot(commands[0], reports[1]);
  }
  ::close(commands[0]);
  ::close(reports[1]);
  // Every wait on the game is bounded: a copy that hangs fails the test instead of holding it.
  auto receive = [&](Message& message) {
    pollfd p{reports[0], POLLIN, 0};
    return ::poll(&p, 1, 30000) == 1 && ::read(reports[0], &message, sizeof message) == sizeof message;
  };
  auto finish = [&] {
    Command stop;
    static_cast<void>(::write(commands[1], &stop, sizeof stop));
    ::close(commands[1]);
    ::kill(boot, SIGKILL);
    ::waitpid(boot, nullptr, 0);
    ::close(reports[0]);
  };
  Message message;
  if (!receive(message) || message.What != Type::Ready) {
    finish();
    FAIL() << "the game did not boot";
  }
  for (const char* name : {SaveSystem::GameSaveName, SaveSystem::SaveName}) {
    std::ostringstream bytes;
    bytes << std::ifstream(DataFolder::File(name), std::ios::binary).rdbuf();
    snapshot[name] = bytes.str();
  }
  pristine = Read().value();

  std::mt19937 random(26);
  const int rounds = 24 * static_cast<int>(std::size(Kinds));
  int kills = 0;
  std::vector<std::string> violations;
  std::map<std::string, int> faultyRounds;  // by kind
  for (int round = 0; round < rounds; ++round) {
    const Kind kind = Kinds[round % std::size(Kinds)];
    const std::string where = std::string(Name(kind)) + ", round " + std::to_string(round);
    Restore();
    Command command{static_cast<int32_t>(kind), static_cast<uint32_t>(random())};
    ASSERT_EQ(::write(commands[1], &command, sizeof command), static_cast<ssize_t>(sizeof command));
    ASSERT_TRUE(receive(message) && message.What == Type::Started) << where;
    const pid_t copy = static_cast<pid_t>(message.Value);

    // The K-th confirmed purchase, then at once or up to 4 ms later: inside the next purchase.
    const int k = 1 + static_cast<int>(random() % MostPurchases(kind));
    std::vector<Message> confirmed;
    bool died = false;
    while (static_cast<int>(confirmed.size()) < k) {
      if (!receive(message)) {
        ::kill(copy, SIGKILL);
        violations.push_back(where + ": no purchase confirmed in 30 s");
        break;
      }
      if (message.What == Type::Reaped) {
        died = true;
        break;
      }
      confirmed.push_back(message);
    }
    const auto spin = std::chrono::microseconds(random() % 3 == 0 ? 0 : random() % 4000);
    for (auto until = std::chrono::steady_clock::now() + spin; std::chrono::steady_clock::now() < until;) {
    }
    ::kill(copy, SIGKILL);
    while (!died && receive(message)) {
      if (message.What == Type::Reaped) break;
      confirmed.push_back(message);
    }
    if (died) violations.push_back(where + ": the copy stopped by itself");
    ++kills;

    // The files as the kill left them, then as the next start makes them.
    for (bool relaunched : {false, true}) {
      if (relaunched) {
        GameObject::Create("SaveSystem")->AddComponent<SaveSystem>();
        Engine::Shutdown();
        SaveWriter::WaitIdle();
      }
      const std::string when = where + (relaunched ? ", after the next start" : ", as the kill left it");
      std::optional<Files> files = Read();
      if (!files) {
        violations.push_back(when + ": a save file does not load");
        break;
      }
      const auto [paid, items] = Count(kind, *files, confirmed);
      const int done = static_cast<int>(confirmed.size());
      std::string fault;
      if (paid < 0) {
        fault = "the payment matches no count of purchases";
      } else if (items < paid) {
        fault = "payment without its item";
      } else if (items > paid + 1 || (relaunched && !AcrossFiles(kind) && items != paid)) {
        fault = "an item without its payment, or twice";
      } else if (Critical(kind) && paid < done) {
        fault = "a confirmed purchase was lost";
      }
      if (!fault.empty()) {
        if (!relaunched || violations.empty() || violations.back().rfind(where + ",", 0) != 0) ++faultyRounds[Name(kind)];
        violations.push_back(when + ": " + fault + " (" + std::to_string(done) + " confirmed, " +
                             std::to_string(paid) + " paid, " + std::to_string(items) + " on disk)");
      }
    }
  }
  finish();
  EXPECT_GE(kills, 200);
  EXPECT_TRUE(violations.empty()) << [&] {
    std::string all;
    for (const auto& [name, count] : faultyRounds) all += name + ": " + std::to_string(count) + " faulty rounds\n";
    for (size_t i = 0; i < violations.size() && i < 20; ++i) all += violations[i] + "\n";
    return all;
  }();
}

}  // namespace
}  // namespace torvane::testing
