/*
 * Turns each board's layout into a playable scene: the board itself, its blockers, and then the
 * interface and camera fit that belong to it. GameBoardScenes hands the build list one builder for
 * all boards, and AddGameParts does the wiring inside it. The travel buttons get their board
 * number from the active scene's index, so the build list has to keep the boards in their order.
 * Texts are bound to the language as they are created, and the camera is fitted once at build time
 * and again whenever the screen's size changes.
 */
#include "app/game_scenes.h"

#include <algorithm>
#include <string>

#include "board/board_scene.h"
#include "board/market_stall_handler.h"
#include "board/stall.h"
#include "core/localization_keys.h"
#include "core/localized_text.h"
#include "economy/map_manager_level_buttons.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/renderer.h"
#include "engine/renderer_bitmap.h"
#include "engine/renderer_sprite.h"
#include "engine/ui_builder.h"
#include "services/localization_text_component.h"
#include "ui/blocker_view.h"
#include "ui/boost_board_parts.h"
#include "ui/store_builder.h"

namespace torvane {
namespace {

constexpr int BoardCanvasSortOrder = 20;
const Color Gold(1.0f, 0.8f, 0.2f, 1);
const Color TravelTint(0.2f, 0.26f, 0.38f, 1);
const Color CanAfford(0.2f, 0.55f, 0.35f, 1);
const Color CannotAfford(0.3f, 0.3f, 0.34f, 1);
// World units kept free on each side of the board: one 8 units wide is fitted as if it were 9.
constexpr float BoardMargin = 0.5f;

// Null for an object without a RectTransform. The callers here use the result unchecked, so pass
// interface components.
RectTransform* RectOf(Component& component) { return component.GetGameObject().GetComponent<RectTransform>(); }

// The title in the language of the moment. A text made from it goes stale on a change of language
// unless it is also bound, as BoardTitleLabel does.
std::string BoardTitle(int boardNumber) {
  return LocalizedText::Get(LocalizationKeys::MapMenuBoardTitle, std::to_string(boardNumber));
}

Text* Label(const std::string& name, GameObject& parent, const std::string& value, float size, Vector2 anchor,
            Vector2 position, Vector2 box, TextAlignment alignment = TextAlignment::Center) {
  Text* text = ui::CreateText(name, parent, value, size, Color::White(), alignment);
  RectOf(*text)->Place(anchor, position, box);
  return text;
}

// A board's title that follows a change of language, with marks around it.
Text* BoardTitleLabel(const std::string& name, GameObject& parent, int boardNumber, float size, Vector2 anchor,
                      Vector2 position, Vector2 box, const std::string& before = "", const std::string& after = "") {
  Text* text = Label(name, parent, before + BoardTitle(boardNumber) + after, size, anchor, position, box);
  const std::string number = std::to_string(boardNumber);
  text->GetGameObject().AddComponent<LocalizedTextComponent>()->Bind(
      LocalizationKeys::MapMenuBoardTitle, [text, number, before, after](const std::string& title) {
        // The binding delivers the title without its number, so the number and the marks are put
        // in again each time. They are captured by value because the strings passed in are gone by
        // then.
        text->Value = before + LocalizedText::FillPlaceholders(title, number) + after;
      });
  return text;
}

// A padlock: a ring behind a block.
GameObject* BuildLock(GameObject& parent, Vector2 position) {
  RectTransform* lock = ui::CreateElement("LockedIcon", parent, {60, 60});
  lock->Place({0, 0.5f}, position, {60, 60});
  Image* shackle =
      ui::CreateImage("Shackle", lock->GetGameObject(), Color(0.85f, 0.85f, 0.9f, 1), Sprite::SoftCircle(), {40, 44});
  RectOf(*shackle)->SetAnchoredPosition({0, 12});
  Image* body = ui::CreateImage("Body", lock->GetGameObject(), Color(0.95f, 0.75f, 0.25f, 1), nullptr, {50, 36});
  RectOf(*body)->SetAnchoredPosition({0, -10});
  // The lock lies on the button, so its images must let taps through to it.
  for (Image* image : {shackle, body}) image->RaycastTarget = false;
  return &lock->GetGameObject();
}

// StartTutorial finds both buttons by their object names to keep them out of the way. A button
// renamed here alone would stay in the player's reach during the tutorial.
void BuildTravelButtons(GameObject& canvas, int index, int boardCount) {
  const int boardNumber = index + 1;
  BoardTitleLabel("BoardTitle", canvas, boardNumber, 48, {0.5f, 1}, {0, -300}, {360, 80});

  // Built asleep, so the handler starts with its fields set.
  Button* next = ui::CreateButton("NextBoardButton", canvas, "", nullptr, {340, 140});
  GameObject& nextObject = next->GetGameObject();
  nextObject.SetActive(false);
  RectOf(*next)->Place({1, 1}, {-30, -262}, {340, 140});
  auto* image = nextObject.GetComponent<Image>();
  image->Tint = CannotAfford;
  auto* handler = nextObject.AddComponent<NextLevelHandler>();
  handler->buttonImage = image;
  handler->canAffordColor = CanAfford;
  handler->cannotAffordColor = CannotAfford;
  handler->NextLevelLockedIcon = BuildLock(nextObject, {22, 0});
  // Nothing comes after the last board yet: the button says so when tapped.
  handler->NextLevelNextLevelText =
      boardNumber >= boardCount
          ? Label("NextBoard", nextObject, "", 40, {0, 0.5f}, {90, 28}, {240, 60})
          : BoardTitleLabel("NextBoard", nextObject, boardNumber + 1, 40, {0, 0.5f}, {90, 28}, {240, 60});
  handler->NextLevelCostText = Label("Cost", nextObject, "", 44, {0, 0.5f}, {90, -28}, {240, 60});
  handler->NextLevelCostText->Tint = Gold;
  handler->NextLevelUnlockedText = BoardTitleLabel("Unlocked", nextObject, boardNumber + 1, 44, {0.5f, 0.5f}, {0, 0},
                                                   {320, 80}, "", " \xE2\x96\xB6");
  handler->NextLevelUnlockedText->GetGameObject().SetActive(false);
  Ref<NextLevelHandler> nextRef(handler);
  next->AddListener([nextRef] {
    if (nextRef) nextRef->OnClick();
  });
  // Waking comes after the last field and the listener are set; anything the handler needs at its
  // start belongs above this line.
  nextObject.SetActive(true);

  // The first board has nothing before it. Parts meant for every board must be added above this
  // return.
  if (index == 0) return;
  Button* prev = ui::CreateButton("PrevBoardButton", canvas, "", nullptr, {300, 140});
  RectOf(*prev)->Place({0, 1}, {30, -262}, {300, 140});
  prev->GetGameObject().GetComponent<Image>()->Tint = TravelTint;
  BoardTitleLabel("PrevBoard", prev->GetGameObject(), boardNumber - 1, 40, {0.5f, 0.5f}, {0, 0}, {280, 80},
                  "\xE2\x97\x80 ");
  auto* prevHandler = prev->GetGameObject().AddComponent<PrevLevelHandler>();
  Ref<PrevLevelHandler> prevRef(prevHandler);
  prev->AddListener([prevRef] {
    if (prevRef) prevRef->OnClick();
  });
}

void AddGameParts(const BoardLayout& layout) {
  // Scene 0 is board 1, so this must run while the board's own scene is the active one.
  const int index = SceneManager::ActiveSceneIndex();
  CreateStallHandler(layout);

  if (auto* camera = Camera::Main()) {
    auto* viewport = camera->GetGameObject().AddComponent<BoardViewport>();
    const BoardBounds bounds = MeasureBoard(layout);
    viewport->MinX = bounds.MinX - BoardMargin;
    viewport->MaxX = bounds.MaxX + BoardMargin;
    viewport->MinY = bounds.MinY - BoardMargin;
    viewport->MaxY = bounds.MaxY + BoardMargin;
    // Fitted at once with the limits just set. Later changes to the limits need their own call,
    // since LateUpdate compares nothing but the screen's size.
    viewport->Fit();
  }

  Canvas* canvas = ui::CreateCanvas("BoardInterface", BoardCanvasSortOrder);
  BuildTravelButtons(canvas->GetGameObject(), index, SceneManager::SceneCount());

  // The boosts' offers and countdowns, the backdrop that takes the background taps, the ripples.
  const BoardBounds extent = MeasureBoard(layout);
  // The middle is taken without the margin, yet matches the viewport's, as the margin is equal on
  // opposite sides: -3 to 5 and -3.5 to 5.5 both give 1.
  BuildBoostBoardParts(canvas->GetGameObject(), (extent.MinX + extent.MaxX) / 2, (extent.MinY + extent.MaxY) / 2);
  CreateGigaMergeButton(canvas->GetGameObject());
  // The trash can's label follows a change of language.
  if (GameObject* trash = Engine::Find(layout.TrashCan.Name)) {
    if (auto* label = trash->GetComponentInChildren<WorldText>()) {
      Ref<WorldText> text(label);
      label->GetGameObject().AddComponent<LocalizedTextComponent>()->Bind(
          LocalizationKeys::TrashCanLabel, [text](const std::string& value) {
            if (text) text->Value = value;
          });
    }
  }
}

}  // namespace

void BoardViewport::LateUpdate() {
  if (Screen::Width() != fittedWidth || Screen::Height() != fittedHeight) Fit();
}

void BoardViewport::Fit() {
  Camera* camera = GetGameObject().GetComponent<Camera>();
  // Returns before the size is noted, so LateUpdate tries again while the noted size still
  // differs.
  if (!camera) return;
  fittedWidth = Screen::Width();
  fittedHeight = Screen::Height();
  const float width = static_cast<float>(fittedWidth), height = static_cast<float>(fittedHeight);
  // The interface scales to fit a 1080 x 1920 screen whole.
  const float scale = std::min(width / 1080.0f, height / 1920.0f);
  const float top = TopBarUnits * scale, bottom = BottomBarUnits * scale;
  // At least a quarter of the height counts as free, which keeps the divisor below above zero when
  // the bars take up nearly the whole screen.
  const float free = std::max(height - top - bottom, height * 0.25f);
  // The larger ratio wins, so the board fits in both directions. A board 8 units high in 800 free
  // pixels needs 0.01 units per pixel, unless its width asks for more.
  const float worldPerPixel = std::max((MaxY - MinY) / free, (MaxX - MinX) / width);
  // The orthographic size is half the visible height: 0.01 * 960 / 2 = 4.8.
  camera->OrthographicSize = worldPerPixel * height / 2;
  // The board's middle goes to the middle of the free band.
  const float bandMiddle = bottom + free / 2;
  // With 100 pixels of bar below and 60 above on a height of 960, the band's middle is at 500, 20
  // above the screen's. The camera goes 0.2 units lower, which makes the board appear that much
  // higher.
  const float offset = (bandMiddle - height / 2) * worldPerPixel;
  const Vector3 position = camera->GetTransform().Position();
  camera->GetTransform().SetPosition(Vector3((MinX + MaxX) / 2, (MinY + MaxY) / 2 - offset, position.Z));
}

std::vector<SceneDefinition> GameBoardScenes(const std::vector<BoardLayout>& boards) {
  return BoardBuildList(boards, [](const BoardLayout& layout) {
    // The board is built first because AddGameParts looks its trash can up by name, and a can not
    // found would keep its label unbound.
    BuildBoardScene(layout);
    BuildBoardBlockers(layout);
    AddGameParts(layout);
  });
}

}  // namespace torvane
