/*
 * Shows the leaderboard rows, the menu with its player and global tabs, and the panel that renames
 * the player after a rewarded video. Opening the menu or choosing a tab clears the rows, draws the
 * page LeaderboardManager already holds and then waits for one page event to redraw them. The
 * player's own row is found by player id; it opens the rename panel and is the row the player tab
 * scrolls to. After the video the new name goes to both leaderboard managers and the open tab is
 * refreshed.
 */
#include "leaderboard/leaderboard_menu_panel.h"

#include "core/localization_keys.h"
#include "core/localized_text.h"
#include "engine/ui_system.h"
#include "engine/utf8.h"
#include "leaderboard/grpc_leaderboard_manager.h"
#include "leaderboard/leaderboard_manager.h"
#include "leaderboard/leaderboard_values.h"
#include "services/ad_manager.h"
#include "ui/persistent_ui_manager.h"

namespace torvane {

namespace {

// Without an interface hub the warning is dropped silently.
void Warn(const std::string& key) {
  const std::string text = LocalizedText::Get(key);
  if (PersistentUIManager* hub = PersistentUIManager::Instance()) hub->ShowMessageWarningToUser(text, 0);
}

// Gives an empty text until the player is signed in. SetEntry must not take that as a match.
std::string OwnPlayerId() {
  const LeaderboardManager* manager = LeaderboardManager::Instance();
  if (!manager || !manager->Services || !manager->Services->IsSignedIn()) return "";
  return manager->Services->PlayerId();
}

}  // namespace

// --- Rows ---

void LeaderboardEntryUI::ClearEntry() {
  // A row that shows no entry is nobody's: a tap on it opens nothing.
  isPlayer = false;
  if (MenuButton* button = entryButton.Get()) button->OnButtonClickScaleEnabled(false);
  if (Text* text = rankText.Get()) text->Value = "??";
  if (Text* text = nameText.Get()) text->Value = "Loading...";
  if (Text* text = scoreText.Get()) text->Value = "0000";
  if (Image* image = backgroundSprite.Get()) image->Tint = otherColor;
  if (GameObject* icon = nameChangeIcon.Get()) icon->SetActive(false);
}

// Fills a row and returns whether it is the player's own, which the menu uses to choose the row to
// scroll to. Rows are reused, so the mark, icon, button and tint of the previous entry are all set
// anew.
bool LeaderboardEntryUI::SetEntry(int64_t rank, const std::string& name, int64_t score, const std::string& playerId) {
  isPlayer = false;
  if (GameObject* icon = nameChangeIcon.Get()) icon->SetActive(false);
  if (Text* text = rankText.Get()) text->Value = std::to_string(rank);
  if (Text* text = scoreText.Get()) text->Value = std::to_string(score);
  SetName(LeaderboardManager::TrimPlayerName(name).value_or(""));
  const std::string ownId = OwnPlayerId();
  MenuButton* button = entryButton.Get();
  // The test for an empty id matters before sign-in: an entry without an id would equal the empty
  // own id and be marked as the player's.
  if (!playerId.empty() && playerId == ownId) {
    isPlayer = true;
    if (GameObject* icon = nameChangeIcon.Get()) icon->SetActive(true);
    if (button) {
      button->OnButtonClickScaleEnabled(true);
      button->ButtonClickMakesSound = true;
    }
  } else if (button) {
    button->OnButtonClickScaleEnabled(false);
  }
  if (Image* image = backgroundSprite.Get()) image->Tint = isPlayer ? playerColor : otherColor;
  return isPlayer;
}

// The name passes through utf8::PlainText instead of being shown as received.
void LeaderboardEntryUI::SetName(const std::string& name) {
  if (Text* text = nameText.Get()) text->Value = utf8::PlainText(name);
}

// Returns the text on display, so a cleared row gives "Loading..." and not an empty name.
std::string LeaderboardEntryUI::GetName() const {
  const Text* text = nameText.Get();
  return text ? text->Value : std::string();
}

void LeaderboardEntryUI::OnPointerClick(PointerEventData&) { OnRowTapped(); }

// Both the mark and the callback are needed, so taps on other players' rows do nothing.
void LeaderboardEntryUI::OnRowTapped() {
  if (isPlayer && OpenNameChange) OpenNameChange();
}

// --- The menu ---

void LeaderboardMenuPanel::Awake() {
  MenuPanel::Awake();
  std::vector<OffScreenUI_Cull*> found;
  GetGameObject().GetComponentsInChildren<OffScreenUI_Cull>(found, true);
  for (OffScreenUI_Cull* culler : found) cullers.emplace_back(culler);
  SetCullersEnabled(false);  // culling runs only while the menu is open
}

// The cullers are held as Refs and looked up on each call, so one that no longer exists is
// skipped.
void LeaderboardMenuPanel::SetCullersEnabled(bool enabled) {
  for (const Ref<OffScreenUI_Cull>& culler : cullers) {
    if (OffScreenUI_Cull* c = culler.Get()) c->SetEnabled(enabled);
  }
}

// It does not matter whether a page arrives before or after the tab is set up: one that is already
// stored is drawn from the manager, and a later one comes through the subscription.
void LeaderboardMenuPanel::MenuOpen() {
  SetCullersEnabled(true);
  if (LeaderboardManager* manager = LeaderboardManager::Instance()) manager->PlayerInterestedInScore();
  OnClickLeaderboardPlayerRankings();
  _menuOpen = true;
  ShowMenuOnOpen(false);
}

void LeaderboardMenuPanel::MenuClose(bool instant) {
  SetCullersEnabled(false);
  // Dropped so that a page arriving after the close does not refill rows or start a scroll.
  pageSubscription.Reset();
  MenuPanel::MenuClose(instant);
}

bool LeaderboardMenuPanel::IsPlayerTabActive() const {
  const MenuButton* button = _leaderboardMenuPlayerRankingButton.Get();
  return button && button->IsButtonActive();
}

void LeaderboardMenuPanel::ClearRows() {
  for (const Ref<LeaderboardEntryUI>& row : _leaderboardEntries) {
    if (LeaderboardEntryUI* entry = row.Get()) entry->ClearEntry();
  }
}

// Marking the tab button active also records which tab is open, since IsPlayerTabActive reads it
// back from the button.
void LeaderboardMenuPanel::OnClickLeaderboardPlayerRankings() {
  ClearRows();
  if (MenuButton* button = _leaderboardMenuPlayerRankingButton.Get()) button->OnButtonActiveStatusChanged(true);
  if (MenuButton* button = _leaderboardMenuGlobalRankingButton.Get()) button->OnButtonActiveStatusChanged(false);
  // One page subscription at a time: the other tab's page is no longer wanted.
  pageSubscription.Reset();
  LeaderboardManager* manager = LeaderboardManager::Instance();
  // The held page is drawn at once so the rows do not stay on "Loading..." while a newer page is
  // on its way.
  if (manager && manager->playerScorePage) OpenLeaderboardRankingsPage(*manager->playerScorePage, true);
  // The handler drops its own subscription first, so it takes a single page; later events leave
  // the rows alone until a tab is chosen again.
  pageSubscription = LeaderboardManager::OnLeaderboardPlayerScoresReady.Subscribe([this](const HostedScoresPage& page) {
    pageSubscription.Reset();
    OpenLeaderboardRankingsPage(page, true);
  });
  // The request to the other leaderboard client passes nullptr as its last argument, and the rows
  // here are drawn from LeaderboardManager's pages.
  if (GRPCLeaderboardManager* server = GRPCLeaderboardManager::Instance()) server->GetRivalsScores(100, nullptr);
}

// The same steps as the player tab, but with the top page and its event, and without focusing on
// the player.
void LeaderboardMenuPanel::OnClickLeaderboardGlobalRankings() {
  ClearRows();
  if (MenuButton* button = _leaderboardMenuGlobalRankingButton.Get()) button->OnButtonActiveStatusChanged(true);
  if (MenuButton* button = _leaderboardMenuPlayerRankingButton.Get()) button->OnButtonActiveStatusChanged(false);
  pageSubscription.Reset();
  LeaderboardManager* manager = LeaderboardManager::Instance();
  if (manager && manager->topScores) OpenLeaderboardRankingsPage(*manager->topScores, false);
  pageSubscription = LeaderboardManager::OnLeaderboardTopScoresReady.Subscribe([this](const HostedScoresPage& page) {
    pageSubscription.Reset();
    OpenLeaderboardRankingsPage(page, false);
  });
  if (GRPCLeaderboardManager* server = GRPCLeaderboardManager::Instance()) server->GetTopScores(100, nullptr);
}

// Repeats the click on the open tab. Without an active player button the global tab is used.
void LeaderboardMenuPanel::RefreshLeaderboard() {
  if (IsPlayerTabActive()) {
    OnClickLeaderboardPlayerRankings();
  } else {
    OnClickLeaderboardGlobalRankings();
  }
}

// Entry i goes to row i. With 100 rows and 40 entries, rows 0 to 39 are filled and rows 40 to 99
// hidden; entries beyond the last row are not shown.
void LeaderboardMenuPanel::OpenLeaderboardRankingsPage(const HostedScoresPage& scorePage, bool focusOnPlayer) {
  std::optional<int> playerRow;
  for (size_t i = 0; i < _leaderboardEntries.size(); ++i) {
    LeaderboardEntryUI* row = _leaderboardEntries[i].Get();
    if (!row) continue;
    if (i < scorePage.Results.size()) {
      const HostedLeaderboardEntry& entry = scorePage.Results[i];
      // A shorter page may have hidden this row earlier, and ClearRows does not show it again.
      row->GetGameObject().SetActive(true);
      if (row->SetEntry(LeaderboardValues::ShownRank(entry.Rank), entry.PlayerName,
                        LeaderboardValues::ScoreAsInteger(entry.Score), entry.PlayerId)) {
        playerRow = static_cast<int>(i);
      }
    } else {
      row->GetGameObject().SetActive(false);
    }
  }
  // The list goes to the first row when focus is not wanted or the player is not on this page.
  focusedRow = focusOnPlayer && playerRow ? *playerRow : 0;
  StartRoutine(ScrollTo(focusedRow));
}

// Waits for the end of the frame because rows have just been shown or hidden, then updates the
// layout so the positions read below match the new rows.
Routine LeaderboardMenuPanel::ScrollTo(int row) {
  co_await EndOfFrame();
  ScrollView* scroller = _leaderboardMenuScroller.Get();
  if (!scroller || row < 0 || static_cast<size_t>(row) >= _leaderboardEntries.size()) co_return;
  LeaderboardEntryUI* entry = _leaderboardEntries[static_cast<size_t>(row)].Get();
  RectTransform* content = scroller->Content.Get();
  RectTransform* view = scroller->GetGameObject().GetComponent<RectTransform>();
  RectTransform* rowRect = entry ? entry->GetGameObject().GetComponent<RectTransform>() : nullptr;
  if (!content || !view || !rowRect) co_return;
  UiSystem::UpdateLayout();
  // Both origins are converted to the scroll view's local space. Content and row move together
  // when scrolled, so their difference does not depend on the current scroll position.
  Vector2 contentInView;
  Vector2 rowInView;
  if (!view->ScreenToLocal(content->LocalToScreen().Apply({0, 0}), contentInView) ||
      !view->ScreenToLocal(rowRect->LocalToScreen().Apply({0, 0}), rowInView)) {
    co_return;
  }
  const Vector2 position = content->AnchoredPosition();
  // The content is moved by the distance from the row to the content's origin: with the content at
  // Y 50 and the row at Y -250, the new Y is 50 - (-250) = 300. An axis that does not scroll keeps
  // its position.
  content->SetAnchoredPosition({scroller->Horizontal ? contentInView.X - rowInView.X : position.X,
                                scroller->Vertical ? contentInView.Y - rowInView.Y : position.Y});
}

// --- Rename ---

void LeaderboardNameChangeMenuPanel::Start() {
  MenuPanelWithOwnBackground::Start();
  // The field stops input at the same length limit the manager declares for names.
  if (InputField* input = newPlayerNameInput.Get()) input->CharacterLimit = LeaderboardManager::MaxNameLength;
}

void LeaderboardNameChangeMenuPanel::MenuOpen() {
  std::optional<std::string> name;
  if (const LeaderboardManager* manager = LeaderboardManager::Instance()) name = manager->GetPlayerName();
  if (Text* text = currentPlayerNameText.Get()) text->Value = utf8::PlainText(name.value_or(""));
  // State left from an earlier opening is cleared, since a waiting flag still set would block
  // OnClickSubmit.
  waitingForVideo = false;
  videoClosed.Reset();
  MenuPanelWithOwnBackground::MenuOpen();
}

// The name is checked before the video is offered, so the player does not watch one for a name
// that is refused at once.
void LeaderboardNameChangeMenuPanel::OnClickSubmit() {
  if (waitingForVideo) return;  // one video, one rename
  LeaderboardManager* manager = LeaderboardManager::Instance();
  InputField* input = newPlayerNameInput.Get();
  if (!manager || !input) return;
  const std::string key = manager->VetPlayerName(input->GetText());
  if (!key.empty()) {
    Warn(key);
    return;
  }
  AdManager* ads = AdManager::Instance();
  if (!ads || !ads->IsRewardedAdReady()) {
    Warn(LocalizationKeys::WarningNoAdAvailable);
    return;
  }
  // Set, along with the close handler, before the video is requested, so both are in place
  // whenever its callbacks come.
  waitingForVideo = true;
  // A video that closes without its reward lets the player try again.
  videoClosed = AdManager::OnRewardedAdClosed.Subscribe([this] {
    waitingForVideo = false;
    videoClosed.Reset();
  });
  // The callback is handed to the ad manager and may outlive this panel, so it holds a Ref and
  // checks it instead of capturing this.
  Ref<LeaderboardNameChangeMenuPanel> self(this);
  ads->ShowRewardedAd(AdPlacement::LeaderboardNameChange, [self] {
    if (LeaderboardNameChangeMenuPanel* panel = self.Get()) panel->OnAdWatched();
  });
}

// Does not look at waitingForVideo, so the reward works whether it comes before or after the
// closed event. The name is read from the field again here, and LeaderboardManager vets it once
// more.
void LeaderboardNameChangeMenuPanel::OnAdWatched() {
  waitingForVideo = false;
  const std::string text = newPlayerNameInput ? newPlayerNameInput->GetText() : std::string();
  if (LeaderboardManager* manager = LeaderboardManager::Instance()) manager->SetPlayerName(text);
  if (GRPCLeaderboardManager* server = GRPCLeaderboardManager::Instance()) server->SetPlayerName(text, nullptr);
  MenuClose(false);
  // Refreshing subscribes the open tab again, so on the player tab the page raised at the end of
  // the rename redraws the rows with the new name.
  if (LeaderboardMenuPanel* menu = leaderboardMenu.Get()) menu->RefreshLeaderboard();
}

}  // namespace torvane
