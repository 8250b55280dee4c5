/*
 * Builds the full-screen ad card and writes its countdown text. The caller keeps the returned
 * view, passes it back whenever the countdown changes and destroys its root to take the card down,
 * since the close button merely runs the callback it was given.
 */
#include "platform/ad_network_card.h"

#include <cmath>

#include "engine/ui_builder.h"

namespace torvane {
namespace {

// Above the interface hub and its dialogs.
constexpr int CardSortOrder = 1000;

RectTransform* RectOf(Component& component) { return component.GetGameObject().GetComponent<RectTransform>(); }

}  // namespace

AdCardView BuildAdCard(AdUnit unit, const std::string& placementName, std::function<void()> onClose) {
  Canvas* canvas = ui::CreateCanvas("AdCard", CardSortOrder);
  GameObject& root = canvas->GetGameObject();
  GameObject::DontDestroyOnLoad(&root);

  // Covers the game and swallows its touches.
  Image* backdrop = ui::CreateImage("Backdrop", root, Color(0.05f, 0.06f, 0.1f, 0.96f));
  RectOf(*backdrop)->StretchToParent();

  bool rewarded = unit == AdUnit::RewardedVideo;
  Text* title = ui::CreateText("Title", root, rewarded ? "Rewarded video" : "Advertisement", 72);
  RectOf(*title)->Place({0.5f, 0.5f}, {0, 320}, {900, 110});
  // Placement names are the game's fixed enumeration names; Text draws them as plain text.
  Text* placement = ui::CreateText("Placement", root, placementName, 40, Color(0.7f, 0.75f, 0.85f, 1));
  RectOf(*placement)->Place({0.5f, 0.5f}, {0, 200}, {900, 70});
  // Starts empty; the first ShowAdCardCountdown call fills it.
  Text* countdown = ui::CreateText("Countdown", root, "", 96, Color(1, 0.85f, 0.3f, 1));
  RectOf(*countdown)->Place({0.5f, 0.5f}, {0, 0}, {900, 200});

  Button* close = ui::CreateButton("Close", root, "X", std::move(onClose), {140, 140});
  RectOf(*close)->Place({1, 1}, {-110, -110}, {140, 140});

  AdCardView card{&root, countdown, close};
  return card;
}

void ShowAdCardCountdown(const AdCardView& card, AdUnit unit, double secondsLeft) {
  Text* countdown = card.Countdown.Get();
  // The view's references do not keep the card alive, so a countdown that is already gone is
  // skipped.
  if (!countdown) return;
  if (secondsLeft > 0) {
    // Rounding up keeps "0" off the card while time remains: 2.1 seconds shows 3 and 0.2 shows 1.
    countdown->Value = std::to_string(static_cast<int>(std::ceil(secondsLeft)));
  } else {
    countdown->Value = unit == AdUnit::RewardedVideo ? "Reward earned" : "Ad over";
  }
}

}  // namespace torvane
