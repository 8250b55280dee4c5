/*
 * Shows a star-rating card inside the game behind the asynchronous store review interface. A
 * request hands out a numbered grant; a launch builds the card and keeps its object in card and
 * the caller's callback in launchDone until Answer clears both. Results go through
 * MainThread::Post, so a caller does not hear back from inside its own call. StoreReviewServices
 * chooses the implementation: the maker that was set, otherwise this card.
 */
#include "platform/store_review.h"

#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/main_thread.h"
#include "engine/ui_builder.h"

namespace torvane {
namespace {

// Over the interface hub and its dialogs, as the store's own sheet would be.
constexpr int CardSortOrder = 1000;
constexpr int StarCount = 5;

RectTransform* RectOf(Component& component) { return component.GetGameObject().GetComponent<RectTransform>(); }

// A function-local static is built on first use, so SetMaker works even during another file's
// static initialisation. An empty maker means no replacement.
StoreReviewServices::Maker& CurrentMaker() {
  static StoreReviewServices::Maker maker;
  return maker;
}

}  // namespace

std::string_view ReviewErrorCodeName(ReviewErrorCode code) {
  switch (code) {
    case ReviewErrorCode::NoError:
      return "NoError";
    case ReviewErrorCode::PlayStoreNotFound:
      return "PlayStoreNotFound";
    case ReviewErrorCode::ErrorRequestingFlow:
      return "ErrorRequestingFlow";
    case ReviewErrorCode::ErrorLaunchingFlow:
      return "ErrorLaunchingFlow";
    case ReviewErrorCode::FlowAlreadyOpen:
      return "FlowAlreadyOpen";
  }
  return "Unknown";
}

// The card's buttons hold this service as a raw pointer, so the card must not outlive it.
InGameReviewService::~InGameReviewService() {
  if (GameObject* shown = card.Get()) GameObject::Destroy(shown);
}

void InGameReviewService::RequestReviewFlow(RequestDone done) {
  ReviewInfo info{++requests};
  MainThread::Post([done = std::move(done), info] {
    if (done) done(info, ReviewErrorCode::NoError);
  });
}

void InGameReviewService::LaunchReviewFlow(const ReviewInfo&, LaunchDone done) {
  // One card at a time: a second launch is refused and leaves the first caller's launchDone
  // untouched.
  if (card) {
    MainThread::Post([done = std::move(done)] {
      if (done) done(ReviewErrorCode::FlowAlreadyOpen);
    });
    return;
  }
  launchDone = std::move(done);
  Canvas* canvas = ui::CreateCanvas("ReviewCard", CardSortOrder);
  GameObject& root = canvas->GetGameObject();
  // Only Answer ends the flow, so the card has to survive a scene change for the caller to hear of
  // it.
  GameObject::DontDestroyOnLoad(&root);
  card = &root;
  Image* backdrop = ui::CreateImage("Backdrop", root, Color(0, 0, 0, 0.6f));
  RectOf(*backdrop)->StretchToParent();
  Image* box = ui::CreateImage("Box", root, Color(0.96f, 0.96f, 0.98f, 1), nullptr, {900, 620});
  GameObject& boxObject = box->GetGameObject();
  Text* title = ui::CreateText("Title", boxObject, "Enjoying Torvane?", 60, Color(0.1f, 0.1f, 0.15f, 1));
  RectOf(*title)->Place({0.5f, 1}, {0, -90}, {820, 90});
  Text* hint = ui::CreateText("Hint", boxObject, "Tap a star to rate it.", 40, Color(0.35f, 0.35f, 0.4f, 1));
  RectOf(*hint)->Place({0.5f, 1}, {0, -170}, {820, 70});
  for (int stars = 1; stars <= StarCount; ++stars) {
    Button* star = ui::CreateButton("Star" + std::to_string(stars), boxObject, "\xE2\x98\x85",
                                    [this, stars] { Answer(stars); }, {140, 140});
    // Star 3 is the centre: star 1 lands at (1 - 3) * 160 = -320 and star 5 at 320, with gaps of
    // 20 between buttons 140 wide.
    RectOf(*star)->Place({0.5f, 0.5f}, {static_cast<float>(stars - 3) * 160, -20}, {140, 140});
    star->GetGameObject().GetComponent<Image>()->Tint = Color(0.95f, 0.7f, 0.2f, 1);
  }
  Button* notNow = ui::CreateButton("NotNow", boxObject, "Not now", [this] { Answer(0); }, {360, 110});
  RectOf(*notNow)->Place({0.5f, 0}, {0, 50}, {360, 110});
}

// Zero stands for "Not now". Both endings report NoError, so the rating itself reaches only the
// log.
void InGameReviewService::Answer(int stars) {
  Log::Info(stars > 0 ? "Review card: " + std::to_string(stars) + " of " + std::to_string(StarCount) + " stars"
                      : std::string("Review card: not now"));
  if (GameObject* shown = card.Get()) GameObject::Destroy(shown);
  card.Reset();
  // The card's button is still running this call: the caller learns of the end on the next frame.
  LaunchDone done = std::move(launchDone);
  // A moved-from std::function has unspecified contents, so it is emptied explicitly.
  launchDone = nullptr;
  MainThread::Post([done = std::move(done)] {
    if (done) done(ReviewErrorCode::NoError);
  });
}

std::unique_ptr<IStoreReviewService> StoreReviewServices::Create() {
  if (CurrentMaker()) return CurrentMaker()();
  return std::make_unique<InGameReviewService>();
}

void StoreReviewServices::SetMaker(Maker maker) { CurrentMaker() = std::move(maker); }

}  // namespace torvane
