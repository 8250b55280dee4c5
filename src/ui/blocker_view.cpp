/*
 * Builds the blockers of a board and keeps their colour in step with what opens them.
 * BuildBoardBlockers makes one object per layout entry, with cover pieces, button, Blocker, texts
 * and view, and links them together. From then on BlockerView listens to Player and AdManager
 * events and fades cover and button between two colours, while a press on the button goes to
 * Blocker::Unblock. BlockerServicesLink hands the blockers' wishes for videos and sound to the
 * managers.
 */
#include "ui/blocker_view.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "board/board_scene.h"
#include "board/main_gear_rotation_handler.h"
#include "board/tile.h"
#include "economy/player.h"
#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/renderer_bitmap.h"
#include "engine/tweens.h"
#include "services/ad_manager.h"
#include "services/audio_manager.h"

namespace torvane {
namespace {

constexpr float TintSeconds = 0.5f;
// In front of the board and of a lifted gear, so the blocker takes the pointer over its area.
constexpr float BlockerZ = -0.5f;
// The cover draws at this order, its texts, particles and showcase gear one above it, and the
// labels of that gear two above.
constexpr int BlockerSortingOrder = 7;
// A locked tile's piece of the cover: its cell of the board, so that the pieces of neighbouring
// locked tiles join and a tile next to them is never reached.
constexpr float TileCell = 1.5f;

// A main gear's piece of the cover.
SpritePtr Disc() {
  // Drawn on the first call only; all round pieces share this one sprite.
  static SpritePtr disc = [] {
    constexpr int size = 64;
    Bitmap image(size, size);
    const float r = size / 2.0f;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
        // The half pixel measures from the pixel's centre. Alpha is full up to one pixel inside
        // the rim and falls to zero at it, which smooths the edge: at distance 31.5 of 32 it is
        // 0.5.
        image.SetPixel(x, y, Color(1, 1, 1, std::clamp(r - d, 0.0f, 1.0f)));
      }
    }
    return MakeSprite(std::move(image));
  }();
  return disc;
}

}  // namespace

void BlockerView::Awake() {
  Blocker* owner = blocker.Get();
  if (!owner) return;
  // Gems count only when neither a video nor a gear level opens the blocker. Everything else
  // listens to coins, and a blocker without a price drops out in OnPlayerCoinsChanged.
  if (owner->withGems && !owner->withHustle && owner->UnlockWithLocalGearLevel <= 0) {
    balanceChanged = Player::OnGemsChanged.Subscribe([this](const BigInteger& gems) { OnPlayerCoinsChanged(gems); });
  } else {
    balanceChanged =
        Player::OnCoinsChanged.Subscribe([this](const BigInteger& coins) { OnPlayerCoinsChanged(coins); });
  }
  adAvailability = AdManager::OnRewardedAdAvailabilityChanged.Subscribe(
      [this](bool ready) { OnAdAvailabilityChanged(ready); });
  if (MenuButton* button = blockerMenuButton.Get()) {
    // The listener keeps a Ref and looks it up at the press, as the blocker may be gone by then.
    Ref<Blocker> target(owner);
    button->AddListener([target] {
      if (Blocker* b = target.Get()) b->Unblock();
    });
  }
}

void BlockerView::Start() {
  Blocker* owner = blocker.Get();
  // A blocker can already be on its way out before its view starts; it then gets no text, tint or
  // further subscription.
  if (!owner || owner->IsPendingDestroy() || GetGameObject().IsPendingDestroy()) return;
  if (owner->Kind() == BlockerKind::GearPower) {
    if (GearHandler* showcase = _blockerUnlockLocalGearLevelImage.Get()) {
      showcase->SetGearState(GearState::Showcase);
      showcase->SetGearProperty(owner->UnlockWithLocalGearLevel, false, true);
    }
    const Player* player = Player::Instance();
    // Sets the tint from the present level, so that it is right before the first event comes.
    // Without a player the level counts as 0.
    OnLocalHighestGearLevelChanged(player ? player->HighestGearPowerInMap() : 0);
    localHighest = Player::OnLocalHighestGearPowerChanged.Subscribe(
        [this](int level) { OnLocalHighestGearLevelChanged(level); });
  } else if (GearHandler* showcase = _blockerUnlockLocalGearLevelImage.Get()) {
    showcase->GetGameObject().SetActive(false);
  }
  if (WorldText* text = unlockCostText.Get()) text->Value = owner->CostText();
}

void BlockerView::OnPlayerCoinsChanged(const BigInteger& newBalance) {
  const Blocker* owner = blocker.Get();
  // Without this test a price of zero would make any balance look like enough and tint blockers
  // that coins do not open.
  if (!owner || owner->UnlockCost() == 0) return;
  // A fade starts only when the answer changes. At a price of 100, going from 99 to 100 starts
  // one, and going on to 150 does nothing.
  if (newBalance >= owner->UnlockCost() && !_isButtonAffordable) {
    _isButtonAffordable = true;
    TintWith(canAffordColor);
  } else if (newBalance < owner->UnlockCost() && _isButtonAffordable) {
    _isButtonAffordable = false;
    TintWith(cannotAffordColor);
  }
}

void BlockerView::OnAdAvailabilityChanged(bool isAdReady) {
  const Blocker* owner = blocker.Get();
  if (!owner || owner->Kind() != BlockerKind::Ad) return;
  TintWith(isAdReady ? canAffordColor : cannotAffordColor);
}

void BlockerView::OnLocalHighestGearLevelChanged(int newLevel) {
  const Blocker* owner = blocker.Get();
  if (!owner || owner->Kind() != BlockerKind::GearPower) return;
  // Reaching the level exactly is enough: for a required 5, a 4 keeps the locked colour and a 5
  // changes it.
  TintWith(newLevel < owner->UnlockWithLocalGearLevel ? cannotAffordColor : canAffordColor);
}

void BlockerView::TintWith(Color color) {
  if (!backgroundImage.empty()) {
    // The fade under way must end first, or two tweens would write the same tints.
    backgroundTween.Kill();
    // The two functions below carry their own copy of the Refs and test each one, so a piece
    // destroyed during the fade is passed over.
    std::vector<Ref<SpriteRenderer>> pieces = backgroundImage;
    backgroundTween = Tweens::To<Color>(
        this,
        [pieces] {
          // The pieces share one tint, so the first one still alive gives the colour the fade
          // starts from.
          for (const Ref<SpriteRenderer>& piece : pieces) {
            if (piece) return piece->Tint;
          }
          return Color();
        },
        [pieces](Color c) {
          for (const Ref<SpriteRenderer>& piece : pieces) {
            if (piece) piece->Tint = c;
          }
        },
        color, TintSeconds);
  }
  if (MenuButton* button = blockerMenuButton.Get()) button->SetButtonUnpressedColor(color, false);
}

bool BlockerServicesLink::IsRewardedAdReady() const {
  const AdManager* ads = AdManager::Instance();
  return ads && ads->IsRewardedAdReady();
}

void BlockerServicesLink::ShowFreeBlockerAd(std::function<void()> onRewarded) {
  // Without an ad manager the callback is dropped and not called.
  if (AdManager* ads = AdManager::Instance()) ads->ShowRewardedAd(AdPlacement::FreeBlocker, std::move(onRewarded));
}

void BlockerServicesLink::PlayHappyButtonClickSound() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayHappyButtonClickSound();
}

void BuildBoardBlockers(const BoardLayout& layout) {
  if (layout.Blockers.empty()) return;
  GameObject* root = Engine::Find(layout.Name);
  if (!root) return;
  std::map<std::string, GameObject*> parts;
  // Takes in direct children only, keyed by name; if two share a name, the later one wins.
  for (Transform* child : root->GetTransform().Children()) parts[child->Owner().Name] = &child->Owner();

  for (const BlockerLayout& b : layout.Blockers) {
    // The cover is made of the locked tiles and main gears alone: a tile next to them that is
    // not locked stays in view and within reach of the finger.
    struct Piece {
      Vector3 Position;
      float Size;
      bool Round;
    };
    std::vector<Piece> pieces;
    for (const std::string& t : b.Tiles) {
      // A name the layout does not know adds no piece; the main gears below are handled the same
      // way.
      if (const TileLayout* tile = layout.FindTile(t)) pieces.push_back({tile->Position, TileCell, false});
    }
    for (const std::string& g : b.MainGears) {
      if (const MainGearLayout* gear = layout.FindMainGear(g)) {
        pieces.push_back({gear->Position, gear->Radius * 2, true});
      }
    }
    // The extent starts at the blocker's own x and serves only as the width of the price text. A
    // blocker at 0 with tiles at -0.75 and 0.75 spans -1.5 to 1.5, a width of 3.
    float minX = b.Position.X, maxX = b.Position.X;
    for (const Piece& p : pieces) {
      minX = std::min(minX, p.Position.X - p.Size / 2);
      maxX = std::max(maxX, p.Position.X + p.Size / 2);
    }
    const Vector3 centre(b.Position.X, b.Position.Y, BlockerZ);

    // The opening's particles outlive the blocker's object, which goes at once.
    GameObject* particlesObject = GameObject::Create(b.Name + "_particles", root);
    particlesObject->GetTransform().SetPosition(centre);
    auto* particles = particlesObject->AddComponent<ParticleBurst>();
    particles->BurstCount = 40;
    particles->SortingOrder = BlockerSortingOrder + 1;

    GameObject* object = GameObject::Create(b.Name, root);
    // Stays inactive until everything is linked. The view's Awake reads its blocker and button,
    // which are assigned only after the component has been added, and it returns early without a
    // blocker.
    object->SetActive(false);
    object->GetTransform().SetPosition(centre);
    std::vector<Ref<SpriteRenderer>> cover;
    for (size_t i = 0; i < pieces.size(); ++i) {
      const Piece& p = pieces[i];
      GameObject* pieceObject = GameObject::Create("piece_" + std::to_string(i + 1), object);
      // This is a world position, taken straight from the layout; as a local one it would be
      // shifted by the blocker's own position.
      pieceObject->GetTransform().SetPosition(Vector3(p.Position.X, p.Position.Y, BlockerZ));
      auto* picture = pieceObject->AddComponent<SpriteRenderer>();
      // Equal to the view's default cannotAffordColor, so the cover's first look agrees with
      // _isButtonAffordable starting out false.
      picture->Tint = Color(0.3f, 0.3f, 0.34f, 0.92f);
      picture->Size = Vector2(p.Size, p.Size);
      picture->SortingOrder = BlockerSortingOrder;
      if (p.Round) {
        picture->Sprite = Disc();
        // The size of a round piece is twice the gear's radius, so half of it fits the collider to
        // the gear.
        pieceObject->AddComponent<CircleCollider>()->Radius = p.Size / 2;
      } else {
        pieceObject->AddComponent<BoxCollider>()->Size = Vector2(p.Size, p.Size);
      }
      cover.emplace_back(picture);
    }
    auto* button = object->AddComponent<MenuButton>();

    auto* blocker = object->AddComponent<Blocker>();
    for (const std::string& t : b.Tiles) {
      // Looking up an unknown name adds a null entry to the map and returns it, so that name is
      // skipped here.
      if (GameObject* tile = parts[t]) blocker->TilesToBlock.push_back(tile->GetComponent<Tile>());
    }
    for (const std::string& g : b.MainGears) {
      if (GameObject* gear = parts[g]) blocker->GearsToBlock.push_back(gear->GetComponent<MainGearRotationHandler>());
    }
    blocker->unlockParticles = particles;
    blocker->UnlockCostStringRepr = b.Price;
    blocker->UnlockCostBoardPercent = b.BoardCostPercent;
    // The kind becomes two flags and a level, at most one of them set. A coin blocker leaves all
    // three clear, which is what sends the view to the coin balance in Awake.
    blocker->withHustle = b.Kind == BlockerKind::Ad;
    blocker->withGems = b.Kind == BlockerKind::Gems;
    blocker->UnlockWithLocalGearLevel = b.Kind == BlockerKind::GearPower ? b.GearPower : 0;

    GameObject* textObject = GameObject::Create("cost", object);
    textObject->GetTransform().LocalPosition = Vector3(0, -0.45f, 0);
    auto* text = textObject->AddComponent<WorldText>();
    text->FontSize = 0.6f;
    text->Tint = Color(1, 0.85f, 0.3f, 1);
    text->SortingOrder = BlockerSortingOrder + 1;
    text->BoxSize = Vector2(maxX - minX, 0.8f);
    GameObject* lockText = GameObject::Create("lock", object);
    lockText->GetTransform().LocalPosition = Vector3(0, 0.45f, 0);
    auto* lock = lockText->AddComponent<WorldText>();
    // A gear-power blocker gets an empty text here, as the showcase gear made below is its sign.
    lock->Value = b.Kind == BlockerKind::Ad     ? "\xE2\x96\xB6"
                  : b.Kind == BlockerKind::Gems ? "\xE2\x97\x86"
                  : b.Kind == BlockerKind::Coins ? "\xE2\x97\x8F"
                                                 : "";
    lock->FontSize = 0.6f;
    lock->SortingOrder = BlockerSortingOrder + 1;

    auto* view = object->AddComponent<BlockerView>();
    view->blocker = blocker;
    view->blockerMenuButton = button;
    view->unlockCostText = text;
    view->backgroundImage = std::move(cover);
    if (b.Kind == BlockerKind::GearPower) {
      GearHandler* showcase = CreateShowcaseGear(*object, centre + Vector3(0, 0.1f, 0), b.GearPower);
      // A picture only: no teeth for the main gears, nothing for the pointer, drawn on the blocker.
      std::vector<Collider*> colliders;
      showcase->GetGameObject().GetComponentsInChildren<Collider>(colliders, true);
      for (Collider* c : colliders) c->SetEnabled(false);
      std::vector<SpriteRenderer*> pictures;
      showcase->GetGameObject().GetComponentsInChildren<SpriteRenderer>(pictures, true);
      for (SpriteRenderer* p : pictures) p->SortingOrder = BlockerSortingOrder + 1;
      std::vector<WorldText*> labels;
      showcase->GetGameObject().GetComponentsInChildren<WorldText>(labels, true);
      // One above the pictures, so that the gear's own picture does not cover its label.
      for (WorldText* l : labels) l->SortingOrder = BlockerSortingOrder + 2;
      view->_blockerUnlockLocalGearLevelImage = showcase;
    }
    // Activated last, when Blocker and view have all their fields.
    object->SetActive(true);
  }
}

}  // namespace torvane
