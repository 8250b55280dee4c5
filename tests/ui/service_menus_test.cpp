/*
 * Builds the service menus on top of the interface hub and checks the rate, update and settings
 * dialogs, their translated labels and the choice of background. Launch sets up saves, hub and
 * menus in that order and steps once, after which the tests act through the ServiceMenus interface
 * or the hub and read the state back from the hub. The language test opens preferences and
 * localization before Launch and closes them itself.
 */
#include "ui/service_menus.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/preferences.h"
#include "engine/time.h"
#include "services/game_settings_menu_handler.h"
#include "services/localization_language_manager.h"
#include "services/service_menu_links.h"
#include "ui/interface_hub.h"
#include "ui/persistent_ui_manager.h"
#include "ui/ui_test_support.h"

namespace torvane {
namespace {

class ServiceMenusTest : public testing::UiTest {
 protected:
  PersistentUIManager& Launch() {
    LaunchSaves();
    PersistentUIManager* hub = CreateInterfaceHub();
    CreateServiceMenus(*hub);
    Engine::Step(Step);
    return *hub;
  }
};

TEST_F(ServiceMenusTest, TheRateDialogOpensAfterItsDelayInGameTime) {
  PersistentUIManager& hub = Launch();
  ASSERT_NE(ServiceMenus::Get(), nullptr);
  ServiceMenus::Get()->OpenRateOurGameMenu(2);
  const double asked = Time::GameTime();
  // Stops half a step early so that rounding in the summed game time cannot add one more pass, in
  // which the dialog might rightly be open. The extra step after the loop gives the delay room to
  // run out.
  while (Time::GameTime() < asked + 2 - Step / 2) {
    EXPECT_FALSE(hub.IsRateOurGameMenuOpen());
    Engine::Step(Step);
  }
  Engine::Step(Step);
  EXPECT_TRUE(hub.IsRateOurGameMenuOpen());
  EXPECT_TRUE(hub.IsAnyMenuOpen());
}

TEST_F(ServiceMenusTest, SettingsCloseTheOtherMenusAndTheUpdateDialogAnnouncesItsClose) {
  PersistentUIManager& hub = Launch();
  int closes = 0;
  Subscription counting = ServiceMenuEvents::OnUpdateAvailableMenuClosed.Subscribe([&] { ++closes; });
  hub.CloseUpdateAvailableMenu(false);
  EXPECT_EQ(closes, 0) << "a closed dialog closes nothing";
  ServiceMenus::Get()->OpenUpdateAvailableMenu();
  EXPECT_TRUE(hub.IsUpdateAvailableMenuOpen());
  // Opening the settings closes the update dialog on the way, and that close must be announced
  // exactly once.
  hub.OpenSettingsMenu();
  EXPECT_TRUE(hub.IsSettingsMenuOpen());
  EXPECT_FALSE(hub.IsUpdateAvailableMenuOpen());
  EXPECT_EQ(closes, 1);
  hub.CloseAllMenus(false);
  EXPECT_FALSE(hub.IsSettingsMenuOpen());
  EXPECT_FALSE(hub.IsAnyMenuOpen());
}

TEST_F(ServiceMenusTest, LabelsOfPanelsBuiltAsleepFollowTheLanguage) {
  Preferences::Open(TempDir() + "/preferences.json");
  LocalizationLanguageManager::Initialize();
  Launch();
  auto label = [](const char* button) {
    GameObject* object = Engine::Find(button);
    // The true argument includes inactive children, which is needed because these panels are still
    // closed. A missing button or text yields a readable placeholder instead of a crash.
    Text* text = object ? object->GetComponentInChildren<Text>(true) : nullptr;
    return text ? text->Value : std::string("(none)");
  };
  EXPECT_EQ(label("SettingsBackground"), "Background");
  EXPECT_EQ(label("RateYes"), "Yes!");
  LocalizationLanguageManager::RotateLanguage();
  EXPECT_EQ(label("SettingsBackground"), "Hintergrund");
  EXPECT_EQ(label("UpdateClose"), "Später");
  // Taken down in the reverse order of the set-up, localization before the preferences.
  LocalizationLanguageManager::Shutdown();
  Preferences::Close();
}

TEST_F(ServiceMenusTest, TheBackgroundsArePlacedWithTheSettingsHandler) {
  Launch();
  GameSettingsMenuHandler* handler = GameSettingsMenuHandler::Instance();
  ASSERT_NE(handler, nullptr);
  ASSERT_GE(handler->backgrounds.size(), 3u);
  // The count shows that a single background is on; the check at index 1 then says which. The size
  // assertion above keeps that index valid.
  int active = 0;
  for (const Ref<GameObject>& background : handler->backgrounds) active += background->ActiveSelf() ? 1 : 0;
  EXPECT_EQ(active, 1);
  EXPECT_TRUE(handler->backgrounds[1]->ActiveSelf());
}

}  // namespace
}  // namespace torvane
