/*
 * Keeps the selected locale and its string table in one process-wide state and answers text
 * lookups from it. Initialize loads the locale list, lets the instance pick the start-up locale,
 * installs the text source and then refreshes the texts collected from the scene. ChangeLocale
 * swaps selection, saved index and table before it tells listeners, who can then look their texts
 * up again. FormatText stands apart from the tables: it fills placeholders and passes those with a
 * formatter name to the registered formatters.
 */
#include "services/localization_language_manager.h"

#include <memory>
#include <sstream>

#include "core/custom_time_formatter.h"
#include "core/game_events.h"
#include "core/localized_text.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "services/localization_text_component.h"

namespace torvane {
namespace {

// Serves LocalizedText lookups for the code below the services layer.
class ManagerTextSource : public ILocalizedTextSource {
 public:
  std::string GetLocalizedText(const std::string& key) override {
    return LocalizationLanguageManager::GetLocalizedText(key);
  }
};

struct ManagerState {
  // The string-table side: where the tables are and which locale it has selected.
  std::string stringsFolder;
  std::optional<Locale> packageSelectedLocale;
  std::unique_ptr<LocalizationLanguageManager> instance;
  ManagerTextSource textSource;
  // Borrowed pointers; the formatter itself is owned by _timeFormatter, so the two are set
  // together.
  std::vector<IFormatterExtension*> formatters;

  // Unset means not loaded yet; a loaded table may still be empty, and is then not read again on
  // each lookup.
  std::optional<StringTable> _table;
  std::unique_ptr<CustomTimeFormatter> _timeFormatter;
  std::string m_PlayerPreferenceKey = LocalizationLanguageManager::DefaultPlayerPreferenceKey;
  int _selectedLocaleIndex = 0;
  std::vector<Locale> _supportedLocales;
};

ManagerState& State() {
  static ManagerState state;
  return state;
}

// Just the line for the type held writes anything. A duration gives its bare count of seconds, so
// 90 seconds becomes "90".
std::string PlainText(const FormatValue& value) {
  std::ostringstream text;
  if (const auto* v = std::get_if<int32_t>(&value)) text << *v;
  if (const auto* v = std::get_if<int64_t>(&value)) text << *v;
  if (const auto* v = std::get_if<double>(&value)) text << *v;
  if (const auto* v = std::get_if<std::chrono::duration<double>>(&value)) text << v->count();
  if (const auto* v = std::get_if<std::string>(&value)) text << *v;
  return text.str();
}

}  // namespace

void LocalizationLanguageManager::Initialize() {
  auto& s = State();
  if (s.instance) {
    Log::Warning("Localization is already initialised");
    return;
  }
  s.stringsFolder = LocalizationStringTables::Folder();
  s._table.reset();  // a lookup before now cached the empty table of no locale
  const std::vector<Locale> available = LocalizationStringTables::LoadLocales(s.stringsFolder);
  if (available.empty()) Log::Error("No locales in " + s.stringsFolder + "; every text stays empty");

  s._timeFormatter = std::make_unique<CustomTimeFormatter>();
  s.formatters = {s._timeFormatter.get()};
  s.instance = std::make_unique<LocalizationLanguageManager>();
  // Also fills _supportedLocales, which PostInitialization needs to find the index again.
  Locale startup = s.instance->GetStartupLocale(available);
  if (!available.empty()) s.packageSelectedLocale = startup;
  LocalizedText::SetSource(&s.textSource);
  s.instance->PostInitialization();
}

void LocalizationLanguageManager::Shutdown() {
  auto& s = State();
  LocalizedText::ClearSource(&s.textSource);
  // The key is carried over the reset, so a later Initialize reads the same preference.
  std::string key = std::move(s.m_PlayerPreferenceKey);
  s = ManagerState();
  s.m_PlayerPreferenceKey = std::move(key);
}

bool LocalizationLanguageManager::IsInitialized() { return State().instance != nullptr; }

Locale LocalizationLanguageManager::GetStartupLocale(const std::vector<Locale>& availableLocales) {
  auto& s = State();
  _localizeStringEvents.clear();
  for (auto* text : Engine::FindObjectsOfType<LocalizedTextComponent>()) _localizeStringEvents.emplace_back(text);

  s._supportedLocales = availableLocales;
  // -1 stands for nothing saved and becomes 0 before the range check. With 3 locales a saved 5
  // gives a warning and index 0.
  int index = Preferences::GetInt(s.m_PlayerPreferenceKey, -1);
  if (index == -1) index = 0;
  const int count = static_cast<int>(s._supportedLocales.size());
  if (index < 0 || index >= count) {
    // A locale removed since the index was saved, or a damaged preference.
    Log::Warning("Saved locale index " + std::to_string(index) + " is not one of the " + std::to_string(count) +
                 " locales; using the first");
    index = 0;
  }
  s._selectedLocaleIndex = index;
  if (s._supportedLocales.empty()) return Locale{};
  return s._supportedLocales[index];
}

void LocalizationLanguageManager::PostInitialization() {
  auto& s = State();
  if (s.packageSelectedLocale) {
    const int index = IndexOf(*s.packageSelectedLocale);
    if (index >= 0) {
      s._selectedLocaleIndex = index;
      StoreSelectedIndex();
    }
  }
  for (const auto& text : _localizeStringEvents) {
    if (text) text->RefreshString();
  }
}

std::string LocalizationLanguageManager::GetLocalizedText(const std::string& key) {
  auto& s = State();
  if (!s._table) {
    s._table = s._supportedLocales.empty()
                   ? StringTable()
                   : LocalizationStringTables::LoadTable(s.stringsFolder, GetLocale(), LocalizationTableName);
  }
  auto entry = s._table->find(key);
  if (entry != s._table->end()) return entry->second;
  Log::Error("Localization key not found: " + key);
  return "";
}

std::string LocalizationLanguageManager::GetLocalizedTime(int64_t seconds, bool doublePrecision, bool preciseSeconds,
                                                          bool spaced) {
  return CustomTimeFormatter::GetFormattedTimeFromSeconds(seconds, doublePrecision, preciseSeconds, spaced);
}

Locale LocalizationLanguageManager::GetLocale() {
  const auto& s = State();
  if (s._supportedLocales.empty()) return Locale{};
  // The index is in range whenever the list is not empty, as the places that set it take it from
  // the list or check it.
  return s._supportedLocales[s._selectedLocaleIndex];
}

void LocalizationLanguageManager::ChangeLocale(const Locale& locale) {
  auto& s = State();
  const int index = IndexOf(locale);
  if (index < 0) {
    Log::Warning("Locale \"" + locale.Code + "\" is not supported; keeping \"" + GetLocale().Code + "\"");
    return;
  }
  s.packageSelectedLocale = s._supportedLocales[index];
  s._selectedLocaleIndex = index;
  StoreSelectedIndex();
  // Loaded before the events, because listeners such as LocalizedTextComponent look up their text
  // at once and would otherwise get the old language.
  s._table = LocalizationStringTables::LoadTable(s.stringsFolder, s._supportedLocales[index], LocalizationTableName);
  OnLocaleChanged.Raise(s._supportedLocales[index]);
  GameEvents::OnLocaleChanged.RaiseCatching("GameEvents.OnLocaleChanged handler failed");
}

void LocalizationLanguageManager::RotateLanguage() {
  auto& s = State();
  if (s._supportedLocales.empty()) return;
  // With 3 locales index 2 gives 3 % 3 = 0, back to the first. The check above keeps the divisor
  // from being 0.
  const int next = (s._selectedLocaleIndex + 1) % static_cast<int>(s._supportedLocales.size());
  ChangeLocale(s._supportedLocales[next]);
}

const std::string& LocalizationLanguageManager::PlayerPreferenceKey() { return State().m_PlayerPreferenceKey; }

// Affects later reads and writes only: to influence the start-up locale it must be set before
// Initialize, and an index saved under the old key is not moved.
void LocalizationLanguageManager::SetPlayerPreferenceKey(const std::string& key) {
  State().m_PlayerPreferenceKey = key;
}

// Code and native name must both match, so a listed code with a different name gives -1.
int LocalizationLanguageManager::IndexOf(const Locale& locale) {
  const auto& locales = State()._supportedLocales;
  for (size_t i = 0; i < locales.size(); ++i) {
    if (locales[i] == locale) return static_cast<int>(i);
  }
  return -1;
}

void LocalizationLanguageManager::StoreSelectedIndex() {
  // What is saved is a position in the locale list, so the order of that list gives the number its
  // meaning.
  Preferences::SetInt(State().m_PlayerPreferenceKey, State()._selectedLocaleIndex);
  // The player's choice should survive a crash.
  if (!Preferences::Save()) Log::Warning("Could not write the selected locale to the preferences");
}

std::string LocalizationLanguageManager::FormatText(std::string_view text, const std::vector<FormatValue>& arguments) {
  std::string result;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t open = text.find('{', pos);
    const size_t close = open == std::string_view::npos ? open : text.find('}', open);
    // No complete placeholder is left, so the rest is copied as it stands, a lone opening brace
    // included.
    if (close == std::string_view::npos) {
      result.append(text.substr(pos));
      break;
    }
    result.append(text.substr(pos, open - pos));
    // In "Win {0} now" open is 4 and close is 6, so this takes 1 character from position 5: "0".
    const std::string_view placeholder = text.substr(open + 1, close - open - 1);
    if (auto formatted = FormatPlaceholder(placeholder, arguments)) {
      result += *formatted;
    } else {
      Log::Warning("Cannot fill the placeholder {" + std::string(placeholder) + "} of a localized text");
      result.append(text.substr(open, close - open + 1));
    }
    // Goes on behind the placeholder in the source text, so braces inside an inserted argument are
    // not filled in turn.
    pos = close + 1;
  }
  return result;
}

std::optional<std::string> LocalizationLanguageManager::FormatPlaceholder(std::string_view placeholder,
                                                                          const std::vector<FormatValue>& arguments) {
  const size_t colon = placeholder.find(':');
  const std::string_view indexText = placeholder.substr(0, colon);
  // At most 3 digits keep the index at 999 or below, so the sum cannot overflow.
  if (indexText.empty() || indexText.size() > 3) return std::nullopt;
  size_t index = 0;
  for (char c : indexText) {
    if (c < '0' || c > '9') return std::nullopt;
    index = index * 10 + static_cast<size_t>(c - '0');
  }
  if (index >= arguments.size()) return std::nullopt;
  if (colon == std::string_view::npos) return PlainText(arguments[index]);

  std::string_view name = placeholder.substr(colon + 1);
  std::string_view options;
  if (const size_t paren = name.find('('); paren != std::string_view::npos) {
    if (name.back() != ')') return std::nullopt;
    // For "fmt(ab)" paren is 3 and the size 7, so this takes 7 - 3 - 2 = 2 characters from
    // position 4: "ab". The check for the closing parenthesis keeps that length from going below
    // zero.
    options = name.substr(paren + 1, name.size() - paren - 2);
    name = name.substr(0, paren);
  }
  for (IFormatterExtension* formatter : State().formatters) {
    bool named = false;
    for (const auto& known : formatter->DefaultNames()) named = named || known == name;
    if (!named) continue;
    FormattingInfo info{arguments[index], options, ""};
    // A formatter that knows the name but declines the value leaves the turn to the next; if none
    // accepts, the caller keeps the placeholder as written.
    if (formatter->TryEvaluateFormat(info)) return info.Output;
  }
  return std::nullopt;
}

}  // namespace torvane
