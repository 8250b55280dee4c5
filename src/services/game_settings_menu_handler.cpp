/*
 * Carries out the settings menu's actions: cycling the background, rotating the language, opening
 * pages and composing the feedback mail. Start restores the saved background and fills the
 * language label, which afterwards follows the locale event subscribed to in Awake. Page addresses
 * and the support address are read from the settings at each tap, and an empty one ends in a
 * logged warning with nothing opened.
 */
#include "services/game_settings_menu_handler.h"

#include <algorithm>
#include <cstdio>

#include "core/save_system.h"
#include "economy/ads_link.h"
#include "engine/log.h"
#include "platform/link_opener.h"
#include "platform/settings.h"
#include "services/localization_language_manager.h"

namespace torvane {
namespace {

// RFC 3986's unreserved characters stay; everything else, line breaks as CR LF, is escaped.
std::string PercentEncoded(const std::string& text) {
  std::string out;
  for (char c : text) {
    // Unsigned, so that bytes above 127 give two hex digits: the UTF-8 bytes of é become %C3%A9.
    // As a negative char the value would be sign-extended to eight digits and cut off by the
    // buffer.
    const auto u = static_cast<unsigned char>(c);
    if (c == '\n') {
      out += "%0D%0A";
    } else if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || c == '-' || c == '.' ||
               c == '_' || c == '~') {
      out += c;
    } else {
      // Room for the percent sign, two digits and the terminating null.
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", u);
      out += escaped;
    }
  }
  return out;
}

}  // namespace

void GameSettingsMenuHandler::Awake() {
  if (!ClaimInstance()) return;
  localeSubscription =
      LocalizationLanguageManager::OnLocaleChanged.Subscribe([this](const Locale& locale) { OnLocaleChanged(locale); });
}

void GameSettingsMenuHandler::Start() {
  if (!IsInstance()) return;
  // A negative index (a damaged file) shows the first background, and the next tap the second.
  _currentBackgroundIndex = std::max(SaveSystem::LoadBackgroundIndex(), 0);
  SetBackground(_currentBackgroundIndex);
  RefreshActiveLocale();
}

void GameSettingsMenuHandler::Update() { LinkOpener::ReapFinished(); }

void GameSettingsMenuHandler::OnDestroy() { ReleaseInstance(); }

void GameSettingsMenuHandler::SetBackground(int index) {
  const int count = static_cast<int>(backgrounds.size());
  // Only the display falls back to the first background; the stored index is left as it is. With
  // three backgrounds, index 7 shows number 0.
  const int shown = index >= 0 && index < count ? index : 0;
  for (int i = 0; i < count; ++i) {
    // Empty slots are skipped, and with an empty list nothing happens.
    if (GameObject* background = backgrounds[i].Get()) background->SetActive(i == shown);
  }
}

void GameSettingsMenuHandler::ToggleBackground() {
  // At or past the end (a saved index from a longer list) the next one is the first.
  if (++_currentBackgroundIndex >= static_cast<int>(backgrounds.size())) _currentBackgroundIndex = 0;
  SetBackground(_currentBackgroundIndex);
  SaveSystem::SaveBackgroundIndex(_currentBackgroundIndex);
  // Comes after the save, so the new choice is stored before an ad may appear; without a
  // registered ad provider this step is skipped.
  if (IInterstitialAds* ads = InterstitialAds::Get()) ads->InterstitialAdOpportunity();
}

void GameSettingsMenuHandler::ToggleLocale() { LocalizationLanguageManager::RotateLanguage(); }

// Fetches the locale directly, since it may have been loaded before this handler subscribed to
// changes.
void GameSettingsMenuHandler::RefreshActiveLocale() {
  // Without a loaded locale the text keeps what it had.
  if (!LocalizationLanguageManager::IsInitialized()) return;
  const Locale locale = LocalizationLanguageManager::GetLocale();
  if (locale.NativeName.empty()) return;
  OnLocaleChanged(locale);
}

void GameSettingsMenuHandler::OnLocaleChanged(const Locale& locale) {
  if (Text* text = _settingsPanelLocaleText.Get()) text->Value = locale.NativeName;
}

// Returns false when the setting is empty, otherwise whatever the link opener reports; the three
// page methods below ignore the result.
bool GameSettingsMenuHandler::OpenLinkSetting(const char* key) {
  const std::string address = Settings::GetString(key, "");
  if (address.empty()) {
    Log::Warning(std::string("Setting ") + key + " is empty; nothing to open");
    return false;
  }
  return LinkOpener::OpenWebPage(address);
}

void GameSettingsMenuHandler::OpenStorePage() { OpenLinkSetting(StorePageUrlKey); }
void GameSettingsMenuHandler::OpenTermsOfServicePage() { OpenLinkSetting(TermsOfServiceUrlKey); }
void GameSettingsMenuHandler::OpenPrivacyPolicyPage() { OpenLinkSetting(PrivacyPolicyUrlKey); }

std::optional<std::string> GameSettingsMenuHandler::FeedbackMailLink(const std::string& setting) {
  // The setting may be written as a mail link itself.
  const std::string_view address =
      std::string_view(setting).starts_with("mailto:") ? std::string_view(setting).substr(7) : setting;
  // The address enters the link unescaped, unlike the subject and body, so it has to pass this
  // check first: a ? or & in it would be read as the start of further mail fields.
  if (!LinkOpener::IsPlainMailAddress(address)) return std::nullopt;
  return "mailto:" + std::string(address) + "?subject=" + PercentEncoded(FeedbackSubject) +
         "&body=" + PercentEncoded(FeedbackBody);
}

void GameSettingsMenuHandler::SendEmail() {
  const std::string address = Settings::GetString(SupportMailAddressKey, "");
  if (address.empty()) {
    Log::Warning(std::string("Setting ") + SupportMailAddressKey + " is empty; no feedback mail opens");
    return;
  }
  // Empty and malformed addresses are told apart so that each gets its own warning.
  std::optional<std::string> link = FeedbackMailLink(address);
  if (!link) {
    Log::Warning(std::string("Setting ") + SupportMailAddressKey +
                 " is not a plain mail address (one @, no spaces, controls, hidden characters or ?&%#); no feedback mail opens");
    return;
  }
  LinkOpener::Open(*link);
}

}  // namespace torvane
