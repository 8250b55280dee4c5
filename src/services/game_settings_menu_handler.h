#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/singleton.h"
#include "engine/ui_text.h"
#include "services/localization_string_tables.h"

namespace torvane {

// The actions of the settings menu: the game's background, the display language and the
// outside links (store page, feedback mail, terms of service, privacy policy). Every address
// is an installation setting; an empty one is logged and nothing opens.
class GameSettingsMenuHandler : public Singleton<GameSettingsMenuHandler> {
 public:
  static constexpr const char* StorePageUrlKey = "store_page_url";
  static constexpr const char* TermsOfServiceUrlKey = "terms_of_service_url";
  static constexpr const char* PrivacyPolicyUrlKey = "privacy_policy_url";
  static constexpr const char* SupportMailAddressKey = "support_mail_address";
  static constexpr const char* FeedbackSubject = "Feedback for Torvane";
  static constexpr const char* FeedbackBody = "Hey y'all,\n\nI have some feedback for your game...\n\n";

  // Scene.
  Ref<Text> _settingsPanelLocaleText;
  // In order; exactly one is active.
  std::vector<Ref<GameObject>> backgrounds;

  void ToggleBackground();
  void SetBackground(int index);
  void ToggleLocale();
  void RefreshActiveLocale();
  void OpenStorePage();
  void SendEmail();
  void OpenTermsOfServicePage();
  void OpenPrivacyPolicyPage();

  int CurrentBackgroundIndex() const { return _currentBackgroundIndex; }

  // The feedback mail link for that address, its parts percent-encoded (line breaks as
  // %0D%0A); nothing unless the setting is a plain mail address (LinkOpener::IsPlainMailAddress),
  // written alone or after "mailto:".
  static std::optional<std::string> FeedbackMailLink(const std::string& address);
  // Opens the address of a link setting; false (logged) when the setting is empty.
  static bool OpenLinkSetting(const char* key);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnLocaleChanged(const Locale& locale);

  int _currentBackgroundIndex = 0;
  Subscription localeSubscription;
};

}  // namespace torvane
