#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/color.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/input_handlers.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui_image.h"
#include "engine/ui_input_field.h"
#include "engine/ui_scroll_view.h"
#include "engine/ui_text.h"
#include "platform/hosted_services.h"
#include "ui/menu_button.h"
#include "ui/menu_panel.h"
#include "ui/small_widgets.h"

namespace torvane {

// One row of the leaderboard: rank, name and score; the player's own row is marked and a
// tap on it opens the rename panel. Names from the back end are drawn as plain text.
class LeaderboardEntryUI : public Component, public IPointerClickHandler {
 public:
  Ref<Image> backgroundSprite;
  Ref<MenuButton> entryButton;
  Color playerColor = Color(1.0f, 0.85f, 0.35f, 1);
  Color otherColor = Color(0.22f, 0.24f, 0.3f, 1);
  Ref<Text> rankText;
  Ref<Text> nameText;
  Ref<Text> scoreText;
  Ref<GameObject> nameChangeIcon;
  bool isPlayer = false;
  // What a tap on the player's row opens.
  std::function<void()> OpenNameChange;

  void ClearEntry();
  // rank: as shown (from 1). playerId: the entry's id, which alone decides whether the row
  // is the player's (two players may show the same name). Returns that decision.
  bool SetEntry(int64_t rank, const std::string& name, int64_t score, const std::string& playerId = "");
  void SetName(const std::string& name);
  std::string GetName() const;
  void OnPointerClick(PointerEventData& eventData) override;
  // A tap on the row (also through its button): the player's row opens the rename panel.
  void OnRowTapped();
};

// The leaderboard menu: the page around the player and the top page of the hosted board,
// on two tabs, in a scrolling list of fixed rows.
class LeaderboardMenuPanel : public MenuPanel {
 public:
  Ref<ScrollView> _leaderboardMenuScroller;
  std::vector<Ref<LeaderboardEntryUI>> _leaderboardEntries;
  Ref<MenuButton> _leaderboardMenuGlobalRankingButton;
  Ref<MenuButton> _leaderboardMenuPlayerRankingButton;
  std::vector<Ref<OffScreenUI_Cull>> cullers;

  void MenuOpen() override;
  void MenuClose(bool instant) override;
  void RefreshLeaderboard();
  void OnClickLeaderboardPlayerRankings();
  void OnClickLeaderboardGlobalRankings();
  void OpenLeaderboardRankingsPage(const HostedScoresPage& scorePage, bool focusOnPlayer);
  bool IsPlayerTabActive() const;
  // The row the last drawn page scrolled to.
  int FocusedRow() const { return focusedRow; }

 protected:
  void Awake() override;

 private:
  Routine ScrollTo(int row);
  void ClearRows();
  void SetCullersEnabled(bool enabled);

  Subscription pageSubscription;
  int focusedRow = 0;
};

// The rename panel: a single-line input limited to the hosted name length; a name that
// passes the rules costs one rewarded video and is then sent to both back ends.
class LeaderboardNameChangeMenuPanel : public MenuPanelWithOwnBackground {
 public:
  Ref<Text> currentPlayerNameText;
  Ref<InputField> newPlayerNameInput;
  // Refreshed after a rename.
  Ref<LeaderboardMenuPanel> leaderboardMenu;

  void MenuOpen() override;
  void OnClickSubmit();
  // A rewarded video for this rename is on screen.
  bool IsWaitingForVideo() const { return waitingForVideo; }

 protected:
  void Start() override;

 private:
  void OnAdWatched();
  bool waitingForVideo = false;
  Subscription videoClosed;  // only while its video is on
};

}  // namespace torvane
