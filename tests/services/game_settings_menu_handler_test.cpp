/*
 * Exercises the settings menu handler: the choice of background and its saving, the language
 * label, the feedback mail link and the links that come from settings. Two recorders, for opened
 * links and for offered interstitials, register themselves for the life of the fixture, so no link
 * is really opened. A restart is played by writing the save, shutting the engine down and
 * launching again. The handler is set up on an inactive object and only then switched on.
 */
#include "services/game_settings_menu_handler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/save_system.h"
#include "economy/ads_link.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/ui_text.h"
#include "platform/data_folder.h"
#include "platform/link_opener.h"
#include "platform/settings.h"
#include "services/localization_language_manager.h"
#include "support/engine_fixture.h"

namespace torvane {
namespace {

constexpr double Step = 1.0 / 64;

// Registers itself when built and leaves on destruction. As a fixture member it is in place before
// SetUp and until after TearDown. It reports success for any address, so a refusal seen in a test
// comes from the handler.
struct RecordingOpener : ILinkOpener {
  RecordingOpener() { LinkOpener::SetOpener(this); }
  ~RecordingOpener() override { LinkOpener::SetOpener(nullptr); }
  bool OpenLink(const std::string& address) override {
    Opened.push_back(address);
    return true;
  }
  std::vector<std::string> Opened;
};

struct CountingInterstitials : IInterstitialAds {
  CountingInterstitials() { InterstitialAds::Set(this); }
  ~CountingInterstitials() override { InterstitialAds::Clear(this); }
  void InterstitialAdOpportunity() override { ++Offers; }
  int Offers = 0;
};

class SettingsHandlerTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    DataFolder::Configure(TempDir() + "/data");
    Preferences::Open(TempDir() + "/preferences.json");
  }
  void TearDown() override {
    // The engine's objects go first, while the language manager, the preferences and the data
    // folder are still there.
    Engine::Shutdown();
    LocalizationLanguageManager::Shutdown();
    Preferences::Close();
    Settings::Clear();
    DataFolder::Configure();
    EngineTest::TearDown();
  }
  // The save system, then the handler over that many backgrounds, and the first frame.
  GameSettingsMenuHandler* Launch(int backgroundCount) {
    GameObject::Create("SaveSystem")->AddComponent<SaveSystem>();
    GameObject* root = GameObject::Create("PersistentBackground");
    // Stays inactive until the backgrounds and the label are filled in, so that the handler does
    // not start with an empty list.
    root->SetActive(false);
    auto* handler = root->AddComponent<GameSettingsMenuHandler>();
    for (int i = 0; i < backgroundCount; ++i) {
      handler->backgrounds.push_back(GameObject::Create("Background" + std::to_string(i), root));
    }
    handler->_settingsPanelLocaleText = GameObject::Create("LocaleName", root)->AddComponent<Text>();
    root->SetActive(true);
    Engine::Step(Step);
    return handler;
  }
  // The positions of the active backgrounds.
  static std::vector<int> Shown(const GameSettingsMenuHandler& handler) {
    // A list and not a single index, so that no background or two at once shows up as a failure.
    std::vector<int> shown;
    for (size_t i = 0; i < handler.backgrounds.size(); ++i) {
      if (handler.backgrounds[i]->ActiveSelf()) shown.push_back(static_cast<int>(i));
    }
    return shown;
  }
  RecordingOpener opener;
  CountingInterstitials ads;
};

TEST_F(SettingsHandlerTest, StartsOnTheSavedBackgroundOrTheFirst) {
  struct Case {
    const char* Name;
    int Count;
    // Empty means that no save is written before the launch, as in a fresh game.
    std::optional<int> Saved;
    std::vector<int> Shown;
  };
  // A fresh game starts on the second background, index 1, when there are three and on index 0
  // when there is only one. A saved 5 or -1 with three backgrounds falls back to index 0.
  const Case cases[] = {
      {"FirstStartOfThree", 3, std::nullopt, {1}},
      {"FirstStartOfOne", 1, std::nullopt, {0}},
      {"SavedIndexPastTheList", 3, 5, {0}},
      {"SavedNegativeIndex", 3, -1, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    if (c.Saved) {
      GameObject::Create("SaveSystem")->AddComponent<SaveSystem>();
      SaveSystem::SaveBackgroundIndex(*c.Saved);
      SaveSystem::SaveGameToDisk();
      // Ends the run that wrote the save, so that the launch below has to load the index from
      // disk.
      Engine::Shutdown();
    }
    GameSettingsMenuHandler* handler = Launch(c.Count);
    EXPECT_EQ(Shown(*handler), c.Shown);
    Engine::Shutdown();
    // Removes the save, so that one case cannot pass its index on to the next.
    SaveSystem::DeleteAllSaves();
  }
}

// With three backgrounds the start is index 1, so the first toggle gives 2 and the second wraps
// round to 0. The index can be read back after each toggle without a separate save call. Two
// offers in total mean one per toggle and none from the launch.
TEST_F(SettingsHandlerTest, ToggleWrapsSavesAndOffersAnInterstitial) {
  GameSettingsMenuHandler* handler = Launch(3);
  handler->ToggleBackground();
  EXPECT_EQ(Shown(*handler), std::vector<int>{2});
  EXPECT_EQ(SaveSystem::LoadBackgroundIndex(), 2);
  handler->ToggleBackground();
  EXPECT_EQ(Shown(*handler), std::vector<int>{0});
  EXPECT_EQ(SaveSystem::LoadBackgroundIndex(), 0);
  EXPECT_EQ(ads.Offers, 2);
}

TEST_F(SettingsHandlerTest, ASavedIndexOutsideTheListTogglesOnFromTheFirst) {
  // Past the end the next tap shows the first; below 0 the first shows, so the next is the second.
  for (const auto& [saved, next] : {std::pair{7, 0}, std::pair{-3, 1}}) {
    SCOPED_TRACE(saved);
    GameObject::Create("SaveSystem")->AddComponent<SaveSystem>();
    // The saves are not deleted between the two rounds; the second index simply replaces the
    // first.
    SaveSystem::SaveBackgroundIndex(saved);
    SaveSystem::SaveGameToDisk();
    Engine::Shutdown();
    GameSettingsMenuHandler* handler = Launch(3);
    handler->ToggleBackground();
    EXPECT_EQ(handler->CurrentBackgroundIndex(), next);
    EXPECT_EQ(Shown(*handler), std::vector<int>{next});
    Engine::Shutdown();
  }
}

TEST_F(SettingsHandlerTest, ShowsTheLanguageAndFollowsItsRotation) {
  // Done before the launch, so that the handler finds a current language when it fills its label.
  LocalizationLanguageManager::Initialize();
  GameSettingsMenuHandler* handler = Launch(3);
  Text* name = handler->_settingsPanelLocaleText.Get();
  EXPECT_EQ(name->Value, "English");
  handler->ToggleLocale();
  // The label changes within the toggle call itself, as no frame runs in between.
  EXPECT_EQ(name->Value, "Deutsch");
}

TEST_F(SettingsHandlerTest, TheFeedbackMailIsEncoded) {
  // Characters with a meaning in a link are percent-encoded: a space is %20, the apostrophe %27,
  // the comma %2C and a line break the pair %0D%0A. With value_or a refused address shows up as a
  // plain mismatch and not as an exception.
  EXPECT_EQ(GameSettingsMenuHandler::FeedbackMailLink("help@example.org").value_or(""),
            "mailto:help@example.org?subject=Feedback%20for%20Torvane"
            "&body=Hey%20y%27all%2C%0D%0A%0D%0AI%20have%20some%20feedback%20for%20your%20game...%0D%0A%0D%0A");
  // The setting may be written as a mail link.
  EXPECT_EQ(GameSettingsMenuHandler::FeedbackMailLink("mailto:help@example.org"),
            GameSettingsMenuHandler::FeedbackMailLink("help@example.org"));
  // Refused are characters that would end the address or start another part of the link (space, ?,
  // &, %, #, line feed), a missing or second @, an empty side, and a repeated mailto:. The last
  // two hold U+202E, which reverses the text after it, and U+200B, which has no width, so the
  // address would not read as it is.
  for (const char* refused : {"", "help me@example.org", "help@example.org?cc=x", "a&b@example.org", "a%40@x.org",
                              "a#b@x.org", "a\n@x.org", "help", "@example.org", "help@", "a@b@example.org",
                              "mailto:", "mailto:mailto:help@example.org", "help@exa\xE2\x80\xAEgro.elpmaxe",
                              "he\xE2\x80\x8Blp@example.org"}) {
    SCOPED_TRACE(refused);
    EXPECT_FALSE(GameSettingsMenuHandler::FeedbackMailLink(refused));
  }
}

TEST_F(SettingsHandlerTest, LinksOpenTheirSettingAndNothingWhenItIsEmpty) {
  GameSettingsMenuHandler* handler = Launch(3);
  struct Case {
    const char* Key;
    void (GameSettingsMenuHandler::*Open)();
    const char* Address;
    // The start of the expected link, or null when nothing may be opened and one warning must be
    // logged instead.
    const char* Opened;
  };
  // Pages open over http and https; file and mailto addresses are refused for them. In the address
  // with U+202E the literal is split after the escape, because the f that follows is a hex digit
  // and would be read as part of it.
  const Case cases[] = {
      {GameSettingsMenuHandler::StorePageUrlKey, &GameSettingsMenuHandler::OpenStorePage, "https://example.org/store",
       "https://example.org/store"},
      {GameSettingsMenuHandler::TermsOfServiceUrlKey, &GameSettingsMenuHandler::OpenTermsOfServicePage,
       "https://example.org/terms", "https://example.org/terms"},
      {GameSettingsMenuHandler::PrivacyPolicyUrlKey, &GameSettingsMenuHandler::OpenPrivacyPolicyPage,
       "http://example.org/privacy", "http://example.org/privacy"},
      {GameSettingsMenuHandler::SupportMailAddressKey, &GameSettingsMenuHandler::SendEmail, "help@example.org",
       "mailto:help@example.org?subject="},
      {GameSettingsMenuHandler::StorePageUrlKey, &GameSettingsMenuHandler::OpenStorePage, "", nullptr},
      {GameSettingsMenuHandler::TermsOfServiceUrlKey, &GameSettingsMenuHandler::OpenTermsOfServicePage,
       "file:///etc/passwd", nullptr},
      {GameSettingsMenuHandler::StorePageUrlKey, &GameSettingsMenuHandler::OpenStorePage, "mailto:me@example.org",
       nullptr},
      {GameSettingsMenuHandler::PrivacyPolicyUrlKey, &GameSettingsMenuHandler::OpenPrivacyPolicyPage,
       "https://example.org/\xE2\x80\xAE" "fdp.ycavirp", nullptr},
      {GameSettingsMenuHandler::SupportMailAddressKey, &GameSettingsMenuHandler::SendEmail, "", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Key) + " = " + c.Address);
    opener.Opened.clear();
    // Set after the launch, so each method has to read its setting when it is called and not keep
    // a copy from start-up.
    Settings::SetString(c.Key, c.Address);
    LogCapture log;
    (handler->*c.Open)();
    if (c.Opened) {
      ASSERT_EQ(opener.Opened.size(), 1u);
      // Searching backwards from position 0 can match only at the start, so this tests for a
      // prefix. The mail link needs that, since its subject and body follow the part given in the
      // table.
      EXPECT_EQ(opener.Opened[0].rfind(c.Opened, 0), 0u) << opener.Opened[0];
    } else {
      EXPECT_TRUE(opener.Opened.empty());
      EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    }
  }
}

}  // namespace
}  // namespace torvane
