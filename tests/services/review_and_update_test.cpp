/*
 * Checks when the review manager asks for the rating menu, how its store flow ends, and which
 * builds start a required update. Both managers run as components in a real engine, while
 * RecordingMenus takes the hub's place and scripted store clients come in through makers. Frames
 * pass only through Engine::Step, so a test steps a few after an action before it checks the
 * outcome. UpdateTest builds on ReviewTest and adds a configuration fetched from a file in the
 * temporary folder. Makers, settings and configuration outlive a single object, so the fixtures
 * put them back after each test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/game_configuration.h"
#include "core/save_system.h"
#include "economy/player.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/ui_button.h"
#include "platform/data_folder.h"
#include "platform/settings.h"
#include "platform/store_review.h"
#include "platform/store_update.h"
#include "services/game_update_manager.h"
#include "services/rate_review_manager.h"
#include "services/service_menu_links.h"
#include "support/configuration_ready.h"
#include "support/engine_fixture.h"

namespace torvane {
namespace {

constexpr double Step = 1.0 / 64;

// Records what the services ask of the hub and when (in game time).
struct RecordingMenus : IServiceMenus {
  // Registered as the hub from construction to destruction. As a fixture member it outlives engine
  // shutdowns within a test, so its records span several runs.
  RecordingMenus() { ServiceMenus::Set(this); }
  ~RecordingMenus() override { ServiceMenus::Clear(this); }
  void OpenRateOurGameMenu(float delaySeconds) override { RateRequests.push_back({Time::GameTime(), delaySeconds}); }
  void OpenUpdateAvailableMenu() override { ++UpdateOpens; }
  struct Request {
    double At;
    float Delay;
  };
  std::vector<Request> RateRequests;
  int UpdateOpens = 0;
};

// A store review client that answers at once with the errors it is given.
struct ScriptedReview : IStoreReviewService {
  ReviewErrorCode RequestError = ReviewErrorCode::NoError;
  // Points at a counter in the test, because the client itself is handed over through a
  // unique_ptr. It must be set before a launch, which increments it unchecked.
  int* Launches = nullptr;
  void RequestReviewFlow(RequestDone done) override {
    if (RequestError == ReviewErrorCode::NoError) {
      done(ReviewInfo{1}, RequestError);
    } else {
      done(std::nullopt, RequestError);
    }
  }
  void LaunchReviewFlow(const ReviewInfo&, LaunchDone done) override {
    ++*Launches;
    done(ReviewErrorCode::NoError);
  }
};

class ReviewTest : public testing::EngineTest {
 protected:
  // The base goes first: TempDir() has no folder to name until it has run.
  void SetUp() override {
    EngineTest::SetUp();
    GameConfiguration::Reset();
    DataFolder::Configure(TempDir() + "/data");
  }
  // Undoes the set-up in reverse, with the temporary folder removed last, after the engine has
  // stopped and the data folder no longer points into it. The maker is dropped first because it
  // may hold references to a test's locals.
  void TearDown() override {
    StoreReviewServices::SetMaker(nullptr);
    Engine::Shutdown();
    GameConfiguration::Reset();
    DataFolder::Configure();
    EngineTest::TearDown();
  }
  RateReviewManager* Launch() {
    GameObject* object = GameObject::Create("PersistentComponents");
    object->AddComponent<SaveSystem>();
    RateReviewManager* review = object->AddComponent<RateReviewManager>();
    // One frame passes before the manager is handed back, so tests see it after its first step.
    Engine::Step(Step);
    return review;
  }
  // A clean quit (every file written), then a new run.
  RateReviewManager* Relaunch() {
    // The data folder is unchanged, so the new run reads what this one wrote. Pointers to the
    // earlier run's components must not be used after the shutdown; take the returned one.
    Engine::SendApplicationQuit();
    SaveSystem::SaveGameToDisk();
    Engine::Shutdown();
    return Launch();
  }
  // Raises the player's event directly, so no Player object or board is needed to report a new
  // highest power.
  static void Reach(int highestGearPower) { Player::OnHighestGearPowerChanged.Raise(highestGearPower); }
  RecordingMenus menus;
};

// Power 7 asks nothing, 8 asks once with a delay of 8 seconds, and 14 adds no second request.
TEST_F(ReviewTest, AsksOnceAtTheFirstThresholdPower) {
  Launch();
  Reach(7);
  EXPECT_TRUE(menus.RateRequests.empty());
  Reach(8);
  ASSERT_EQ(menus.RateRequests.size(), 1u);
  EXPECT_EQ(menus.RateRequests[0].Delay, 8.0f);
  Reach(14);
  EXPECT_EQ(menus.RateRequests.size(), 1u);
}

// Power jumps from below 8 straight to 9, then to 14; one request in total must stand, with the
// same 8 second delay.
TEST_F(ReviewTest, TheSecondThresholdAsksWhenTheFirstWasPassedBy) {
  Launch();
  Reach(9);
  Reach(14);
  ASSERT_EQ(menus.RateRequests.size(), 1u);
  EXPECT_EQ(menus.RateRequests[0].Delay, 8.0f);
}

TEST_F(ReviewTest, AnUnlocksRequestStandsForTheInstallation) {
  Launch();
  ASSERT_EQ(ReviewPrompt::Get(), RateReviewManager::Instance());
  ReviewPrompt::Get()->ShowRequestReviewPopup(10);
  ASSERT_EQ(menus.RateRequests.size(), 1u);
  EXPECT_EQ(menus.RateRequests[0].Delay, 10.0f);
  // The request made through ReviewPrompt already counts, so power 8 adds nothing in this run, nor
  // do 8 and 14 after the relaunch. The single record therefore covers both runs.
  Reach(8);
  RateReviewManager* again = Relaunch();
  EXPECT_TRUE(again->IsReviewRequested());
  Reach(8);
  Reach(14);
  EXPECT_EQ(menus.RateRequests.size(), 1u);
}

// The two counters differ by one: in the first run GameOpenedCount is 0 while GameLaunchCount is
// 1, in the second they are 1 and 2. The extra frame shows that the launch is counted per run, not
// per frame.
TEST_F(ReviewTest, EveryRunCountsOneLaunchBeforeItsFirstFrame) {
  EXPECT_EQ(Launch()->GameOpenedCount(), 0);
  EXPECT_EQ(SaveSystem::GameLaunchCount(), 1);
  Engine::Step(Step);
  EXPECT_EQ(SaveSystem::GameLaunchCount(), 1);
  EXPECT_EQ(Relaunch()->GameOpenedCount(), 1);
  EXPECT_EQ(SaveSystem::GameLaunchCount(), 2);
}

TEST_F(ReviewTest, ARequestErrorEndsTheFlowBeforeTheLaunch) {
  struct Case {
    ReviewErrorCode RequestError;
    int Launches;
    const char* Logged;
  };
  const Case cases[] = {
      {ReviewErrorCode::NoError, 1, "Review flow completed successfully"},
      {ReviewErrorCode::PlayStoreNotFound, 0, "Error: PlayStoreNotFound"},
  };
  RateReviewManager* review = Launch();
  for (const Case& c : cases) {
    SCOPED_TRACE(ReviewErrorCodeName(c.RequestError));
    int launches = 0;
    // The maker captures this case's counter and error by reference, so the flow has to finish
    // within the iteration. The four frames below give it time to.
    StoreReviewServices::SetMaker([&] {
      auto client = std::make_unique<ScriptedReview>();
      client->RequestError = c.RequestError;
      client->Launches = &launches;
      return client;
    });
    LogCapture log;
    review->ReviewAccepted();
    for (int i = 0; i < 4; ++i) Engine::Step(Step);
    EXPECT_TRUE(log.ContainsSubstring("Requesting review"));
    EXPECT_TRUE(log.ContainsSubstring(c.Logged));
    EXPECT_EQ(launches, c.Launches);
  }
}

// No maker is set here, so the flow uses the built-in card. One log capture covers both answers,
// which is why the decline is checked before the accept adds its lines.
TEST_F(ReviewTest, OnlyAYesRunsTheStandInCardWhichEndsTheLaunchWhenClosed) {
  RateReviewManager* review = Launch();
  LogCapture log;
  review->ReviewDeclined();
  for (int i = 0; i < 4; ++i) Engine::Step(Step);
  EXPECT_FALSE(log.ContainsSubstring("Requesting review")) << "a no asks the store nothing";
  review->ReviewAccepted();
  for (int i = 0; i < 4; ++i) Engine::Step(Step);
  GameObject* star = Engine::Find("Star4");
  ASSERT_NE(star, nullptr) << "the card shows";
  EXPECT_FALSE(log.ContainsSubstring("Review flow completed"));
  // Raising the click on the fourth star is what ends the flow: it logs 4 of 5 stars, reports
  // completion and removes the card.
  star->GetComponent<Button>()->OnClick.Raise();
  for (int i = 0; i < 3; ++i) Engine::Step(Step);
  EXPECT_TRUE(log.ContainsSubstring("Review card: 4 of 5 stars"));
  EXPECT_TRUE(log.ContainsSubstring("Review flow completed successfully"));
  EXPECT_EQ(Engine::Find("ReviewCard"), nullptr);
}

// A store update client that records the start it was asked for.
struct RecordingUpdate : IStoreUpdateService {
  void GetAppUpdateInfo(InfoDone done) override { done(AppUpdateInfo{"x", true}, UpdateErrorCode::NoError); }
  std::shared_ptr<AppUpdateRequest> StartUpdate(const AppUpdateInfo&, const AppUpdateOptions& options) override {
    ++Starts;
    Options = options;
    auto request = std::make_shared<AppUpdateRequest>();
    // The request is already done when it is returned, so the caller has no progress to wait for.
    request->MarkDone();
    return request;
  }
  void CompleteUpdate(CompleteDone done) override { done(UpdateErrorCode::NoError); }
  // Static because each client is made on demand and the test keeps no pointer to it. The values
  // survive from one case to the next, so the count is zeroed before each.
  static inline int Starts = 0;
  static inline AppUpdateOptions Options;
};

class UpdateTest : public ReviewTest {
 protected:
  void TearDown() override {
    Settings::Clear();
    GameUpdateManager::SetClientMaker(nullptr);
    ReviewTest::TearDown();
  }
  GameUpdateManager* LaunchUpdateCheck(const std::string& build, bool required) {
    // The build version is set before the components exist, so it is in place when the fetched
    // version arrives.
    GameConfiguration::SetApplicationVersion(build);
    GameObject* object = GameObject::Create("PersistentComponents");
    object->AddComponent<SaveSystem>();
    object->AddComponent<GameConfiguration>();
    GameUpdateManager* update = object->AddComponent<GameUpdateManager>();
    const std::string remote = TempDir() + "/remote_config.json";
    // The stream is a temporary, closed at the end of this statement, so the JSON is complete on
    // disk before the fetch below begins.
    std::ofstream(remote) << R"({"android_latest_version": "1.11.2", "android_latest_update_required": )"
                          << (required ? "true" : "false") << "}";
    Settings::SetString("remote_config_url", "file://" + remote);
    // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that returns
    // a value.
    EXPECT_TRUE(testing::WaitForConfigurationReady(Step));
    return update;
  }
};

// Against the published 1.11.2, only 1.11.1 with the required flag starts an update. The same
// build without the flag, an equal build and the newer 1.12.0 all leave the count at 0.
TEST_F(UpdateTest, OnlyAnOlderBuildWithARequiredUpdateStartsTheFlow) {
  struct Case {
    const char* Build;
    bool Required;
    int Starts;
  };
  // The published version is the default "1.11.2".
  const Case cases[] = {{"1.11.1", true, 1}, {"1.11.1", false, 0}, {"1.11.2", true, 0}, {"1.12.0", true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Build) + (c.Required ? " required" : " not required"));
    RecordingUpdate::Starts = 0;
    GameUpdateManager::SetClientMaker([](const AppUpdateInfo&) { return std::make_unique<RecordingUpdate>(); });
    LaunchUpdateCheck(c.Build, c.Required);
    for (int i = 0; i < 4; ++i) Engine::Step(Step);
    EXPECT_EQ(RecordingUpdate::Starts, c.Starts);
    // Options keeps the values of the last start, so it means something only in a case that
    // started one.
    if (c.Starts) {
      EXPECT_FALSE(RecordingUpdate::Options.AllowAssetPackDeletion);
    }
    // Each case is a run of its own: without the shutdown and reset, the next would meet this
    // one's objects and its already fetched configuration.
    Engine::Shutdown();
    GameConfiguration::Reset();
  }
}

TEST_F(UpdateTest, TheStandInsStartEndsWhenTheDialogCloses) {
  GameUpdateManager* update = LaunchUpdateCheck("1.11.1", true);
  for (int i = 0; i < 4; ++i) Engine::Step(Step);
  EXPECT_EQ(menus.UpdateOpens, 1);
  EXPECT_TRUE(update->IsUpdating());
  // The recording hub shows no dialog, so the test raises the closing event itself. Until then the
  // update stays in progress, however many frames pass.
  ServiceMenuEvents::OnUpdateAvailableMenuClosed.Raise();
  for (int i = 0; i < 4; ++i) Engine::Step(Step);
  EXPECT_FALSE(update->IsUpdating());
}

}  // namespace
}  // namespace torvane
