/*
 * Turns a checked board layout into live game objects and frames the camera on them.
 * BuildBoardScene makes the pieces under an inactive root, links them by name through two maps,
 * and activates the root last. The small helpers each build one kind of piece and return the
 * component that others must refer to. Gears are not part of the built scene: the playground
 * receives a factory that makes them later through the same MakeGear that serves showcase gears.
 * MeasureBoard supplies the extent from which the camera is fitted.
 */
#include "board/board_scene.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "board/draggable.h"
#include "board/gear_earn_text.h"
#include "board/gear_handler.h"
#include "board/gear_syncer.h"
#include "board/main_gear_rotation_handler.h"
#include "board/playground.h"
#include "board/playground_playable_moves_handler.h"
#include "board/stall.h"
#include "board/tile.h"
#include "board/trash_can.h"
#include "core/localization_keys.h"
#include "core/localized_text.h"
#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/gear_sprite.h"
#include "engine/particles.h"
#include "engine/renderer.h"
#include "engine/renderer_sprite.h"

namespace torvane {
namespace {

// Drawing order of the board's layers.
enum SortingLayer : int { Sockets = 1, MainGears = 2, Shadow = 3, Gears = 4, Labels = 5, EarnTexts = 6 };

constexpr int EarnTextsPerTile = 3;

// The position is relative to the parent, unlike MakeGear, which takes a world position.
GameObject* Child(GameObject& parent, const std::string& name, Vector3 localPosition = {}) {
  GameObject* object = GameObject::Create(name, &parent);
  object->GetTransform().LocalPosition = localPosition;
  return object;
}

// The sprite may be null: gears, stalls and the trash can are created without one, with only tint
// and size set.
SpriteRenderer* Picture(GameObject& object, SpritePtr sprite, Color tint, Vector2 size, int order) {
  auto* picture = object.AddComponent<SpriteRenderer>();
  picture->Sprite = std::move(sprite);
  picture->Tint = tint;
  picture->Size = size;
  picture->SortingOrder = order;
  return picture;
}

WorldText* Label(GameObject& object, const std::string& value, float fontSize, Color tint, int order) {
  auto* text = object.AddComponent<WorldText>();
  text->Value = value;
  text->FontSize = fontSize;
  text->Tint = tint;
  text->SortingOrder = order;
  return text;
}

// Builds the gear around its handler: label and tooth ring come first so the handler can be given
// what it needs. Only the address of the catalogue is kept, so it must outlive the gear. Without
// withDrag the handler gets no Draggable at all.
GearHandler* MakeGear(GameObject& parent, Vector3 position, const GearProperties& catalogue, bool withDrag) {
  GameObject* object = GameObject::Create("gear", &parent);
  // Kept inactive until the handler's fields are filled, so that the gear never runs half wired.
  object->SetActive(false);
  object->GetTransform().SetPosition(position);
  Picture(*object, nullptr, Color::White(), Vector2(BoardGeometry::GearPictureSize, BoardGeometry::GearPictureSize),
          Gears);
  WorldText* label = Label(*object, "", 0.55f, Color(0.1f, 0.1f, 0.12f, 1), Labels);
  GameObject* teeth = Child(*object, "teeth");
  auto* ring = teeth->AddComponent<CircleCollider>();
  ring->Radius = BoardGeometry::GearRingRadius;
  teeth->AddComponent<GearToothHandler>();
  auto* gear = object->AddComponent<GearHandler>();
  gear->GearPowerText = label;
  gear->gearProperties = &catalogue;
  gear->ToothCount = BoardGeometry::GearToothCount;
  if (withDrag) gear->draggable = object->AddComponent<Draggable>();
  object->SetActive(true);
  return gear;
}

// The teeth are children of the gear object, so their colliders turn with it. The contact gear is
// not set here, because it may not exist yet; BuildBoardScene links it afterwards.
MainGearRotationHandler* MakeMainGear(GameObject& parent, const MainGearLayout& layout) {
  GameObject* object = Child(parent, layout.Name, layout.Position);
  GearLook look;
  look.ToothCount = layout.ToothCount;
  look.Tint = Color(0.78f, 0.62f, 0.3f, 1);
  Picture(*object, GearSprite::Get(look), look.Tint, Vector2(layout.Radius * 2, layout.Radius * 2), MainGears);
  const float toothCentre = layout.Radius - BoardGeometry::MainToothInset;
  for (int k = 0; k < layout.ToothCount; ++k) {
    // Teeth are spread evenly, starting on the positive x axis. With radius 1 and 12 teeth the
    // centres lie 0.9 out, and tooth 3 is at 90 degrees, that is at (0, 0.9).
    const float angle = static_cast<float>(k) * 2 * std::numbers::pi_v<float> / static_cast<float>(layout.ToothCount);
    GameObject* tooth = Child(*object, "tooth_" + std::to_string(k),
                              Vector3(toothCentre * std::cos(angle), toothCentre * std::sin(angle), 0));
    auto* collider = tooth->AddComponent<CircleCollider>();
    collider->Radius = BoardGeometry::MainToothRadius;
    collider->IsTrigger = true;
    tooth->AddComponent<MainGearToothHandler>();
  }
  auto* particles = Child(*object, "boost_particles")->AddComponent<ParticleBurst>();
  particles->Looping = true;
  particles->StartColor = Color(1, 0.85f, 0.4f, 1);
  particles->EndColor = Color(1, 0.85f, 0.4f, 0);
  particles->SortingOrder = EarnTexts;
  auto* handler = object->AddComponent<MainGearRotationHandler>();
  handler->ToothCount = layout.ToothCount;
  // Only the sign of the z axis carries the direction; the speed stays a separate value.
  handler->RotationDirection = Vector3(0, 0, static_cast<float>(layout.Direction));
  handler->RotationSpeed = layout.Speed;
  handler->RotationOffsetFromInContactGear = layout.RotationOffset;
  return handler;
}

// Makes a tile without its links: neighbours and main gear are set by the caller once every tile
// exists.
Tile* MakeTile(GameObject& parent, const TileLayout& layout) {
  GameObject* object = Child(parent, layout.Name, layout.Position);
  object->Tag = PlaygroundPlayableMovesHandler::PlayableTag;
  Picture(*object, Sprite::SoftCircle(), Color(0.05f, 0.06f, 0.08f, 0.7f), Vector2(1.45f, 1.45f), Sockets);
  auto* landing = Child(*object, "landing_particles")->AddComponent<ParticleBurst>();
  landing->BurstCount = 16;
  landing->SortingOrder = EarnTexts;
  // The texts are created empty along with the tile and start at the same height; the handler
  // below gets the end height they slide to.
  for (int i = 0; i < EarnTextsPerTile; ++i) {
    GameObject* textObject =
        Child(*object, "earn_text_" + std::to_string(i), Vector3(0, BoardGeometry::EarnTextStartY, 0));
    Label(*textObject, "", BoardGeometry::EarnTextFontSize, Color(1, 0.9f, 0.35f, 1), EarnTexts);
    textObject->AddComponent<GearEarnText>();
  }
  object->AddComponent<GearEarnTextHandler>()->slideTo = Vector3(0, BoardGeometry::EarnTextEndY, 0);
  auto* tile = object->AddComponent<Tile>();
  tile->GearRotationParticle = landing;
  tile->TileOrder = layout.Order;
  return tile;
}

// OrthographicSize is half the visible height, so the half width is divided by the aspect ratio
// before the two are compared. A board 8 wide and 10 high at aspect 0.5 gives half sizes 4.6 and
// 5.6 with the margin; 4.6 / 0.5 = 9.2 wins, and the full width fits.
void FitCamera(const BoardLayout& layout, Camera& camera) {
  const BoardBounds b = MeasureBoard(layout);
  const float margin = 0.6f;
  const float aspect = static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
  const float halfHeight = (b.MaxY - b.MinY) / 2 + margin;
  const float halfWidth = (b.MaxX - b.MinX) / 2 + margin;
  camera.OrthographicSize = std::max(halfHeight, halfWidth / aspect);
  camera.GetTransform().SetPosition(
      Vector3((b.MinX + b.MaxX) / 2, (b.MinY + b.MaxY) / 2, -BoardGeometry::CameraDistance));
}

}  // namespace

// Compares the gap between the tile and the circle of tooth centres with the sum of both collider
// radii, 0.72 + 0.12 = 0.84. A main gear of radius 1 has its tooth centres 0.9 out, so it touches
// tiles nearer than 1.74. The angle of the teeth plays no part, as the gear turns.
bool BoardGeometry::TouchesMainGear(Vector3 tilePosition, const MainGearLayout& mainGear) {
  const float reach = mainGear.Radius - MainToothInset;
  return Vector3::Distance(tilePosition, mainGear.Position) - reach < GearRingRadius + MainToothRadius;
}

GearHandler* CreateBoardGear(GameObject& parent, Vector3 position, const GearProperties& catalogue) {
  return MakeGear(parent, position, catalogue, true);
}

GearHandler* CreateShowcaseGear(GameObject& parent, Vector3 position, int gearPower, const GearProperties& catalogue) {
  GearHandler* gear = MakeGear(parent, position, catalogue, false);
  // The state is set before the power, so the gear is already a showcase when its properties are
  // applied.
  gear->SetGearState(GearState::Showcase);
  gear->SetGearProperty(gearPower, false, true);
  return gear;
}

void BuildBoardScene(const BoardLayout& layout, const GearProperties& catalogue) {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->Tag = "MainCamera";
  FitCamera(layout, *cameraObject->AddComponent<Camera>());

  GameObject* root = GameObject::Create(layout.Name);
  // The root stays inactive while pieces are added and linked, so none of them starts on a board
  // with missing references.
  root->SetActive(false);
  root->AddComponent<GearSyncer>();
  root->AddComponent<PlaygroundPlayableMovesHandler>();
  auto* playground = root->AddComponent<Playground>();

  std::map<std::string, MainGearRotationHandler*> mainGears;
  for (const MainGearLayout& g : layout.MainGears) mainGears[g.Name] = MakeMainGear(*root, g);
  // A second pass, since a gear may mesh with one listed after it. Each InContactWith must name a
  // main gear of this layout: the map yields a null handler for an unknown name, and it is
  // dereferenced here.
  for (const MainGearLayout& g : layout.MainGears) {
    if (!g.InContactWith.empty()) mainGears[g.Name]->InContactGearTransform = &mainGears[g.InContactWith]->GetGameObject();
  }

  std::map<std::string, Tile*> tiles;
  for (const TileLayout& t : layout.Tiles) tiles[t.Name] = MakeTile(*root, t);
  // Neighbours can refer to each other in both directions, so all tiles must exist before any is
  // linked. Links are made only as listed; the reverse one is not added.
  for (const TileLayout& t : layout.Tiles) {
    Tile* tile = tiles[t.Name];
    for (const std::string& n : t.Neighbours) tile->ConnectedNeighbouringTiles.push_back(tiles[n]);
    if (!t.MainGear.empty()) tile->connectedMainGear = mainGears[t.MainGear];
  }

  for (const StallLayout& s : layout.Stalls) {
    GameObject* object = Child(*root, s.Name, s.Position);
    object->Tag = PlaygroundPlayableMovesHandler::PlayableTag;
    Picture(*object, nullptr, Color(0.2f, 0.24f, 0.3f, 1),
            Vector2(BoardGeometry::StallBoxSize, BoardGeometry::StallBoxSize), Sockets);
    auto* stall = object->AddComponent<Stall>();
    // The scale is 0.85 * 1.4 / 1.6, about 0.744, which draws a 1.6 wide gear 1.19 wide in the 1.4
    // box.
    stall->residingGearScale = BoardGeometry::StallGearScale;
    stall->spawnPoint = Child(*object, "spawn_point");
  }

  GameObject* trashObject = Child(*root, layout.TrashCan.Name, layout.TrashCan.Position);
  trashObject->Tag = PlaygroundPlayableMovesHandler::PlayableTag;
  GameObject* image = Child(*trashObject, "image");
  auto* trashImage = Picture(*image, nullptr, Color(0.55f, 0.18f, 0.16f, 1), Vector2(1.1f, 1.3f), Sockets);
  // A board built before the texts are there (a tool, a test) shows no label rather than a wrong one.
  Label(*image, LocalizedText::HasSource() ? LocalizedText::Get(LocalizationKeys::TrashCanLabel) : "", 0.4f,
        Color(1, 1, 1, 0.9f), Labels);
  trashObject->AddComponent<TrashCan>()->trashCanSpriteRenderer = trashImage;

  GameObject* gears = Child(*root, "Gears", Vector3(0, 0, BoardGeometry::GearParentZ));
  playground->GearParent = gears;
  // The factory holds the catalogue by reference and runs long after this function has returned,
  // hence the lifetime rule on the catalogue.
  playground->GearPrefab = [&catalogue](GameObject& parent, Vector3 position) {
    return CreateBoardGear(parent, position, catalogue);
  };

  GearLook shadowLook;
  shadowLook.ToothCount = BoardGeometry::GearToothCount;
  // Parked far off the board. MeasureBoard does not count it, so it has no influence on the
  // camera.
  GameObject* shadow = Child(*root, "shadow_gear", Vector3(99, 99, 0));
  Picture(*shadow, GearSprite::Get(shadowLook), Color(0, 0, 0, 0.35f),
          Vector2(BoardGeometry::GearPictureSize, BoardGeometry::GearPictureSize), Shadow);

  // Must stay the last step, after the gear parent and factory are set on the playground.
  root->SetActive(true);
}

// The callback passes no catalogue, so these scenes use the default GearProperties::Asset().
std::vector<SceneDefinition> BoardScenes(const std::vector<BoardLayout>& boards) {
  return BoardBuildList(boards, [](const BoardLayout& layout) { BuildBoardScene(layout); });
}

BoardBounds MeasureBoard(const BoardLayout& layout) {
  // Starts inside out so that the first piece sets all four sides. The trash can is always
  // counted, so even a layout without other pieces gives a proper rectangle.
  BoardBounds b{1e9f, 1e9f, -1e9f, -1e9f};
  auto grow = [&](Vector3 p, float r) {
    b.MinX = std::min(b.MinX, p.X - r);
    b.MaxX = std::max(b.MaxX, p.X + r);
    b.MinY = std::min(b.MinY, p.Y - r);
    b.MaxY = std::max(b.MaxY, p.Y + r);
  };
  // Half the picture size is 0.8, so a tile at the origin covers -0.8 to 0.8 on both axes.
  for (const auto& t : layout.Tiles) grow(t.Position, BoardGeometry::GearPictureSize / 2);
  for (const auto& s : layout.Stalls) grow(s.Position, BoardGeometry::GearPictureSize / 2);
  for (const auto& g : layout.MainGears) grow(g.Position, g.Radius);
  grow(layout.TrashCan.Position, 0.8f);
  return b;
}

}  // namespace torvane
