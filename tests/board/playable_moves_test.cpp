/*
 * Plays moves on a small board and checks each result from several sides: the gear a location
 * holds, the gear's state and position, the saved power, the links in the gear network and the
 * events raised. Saves are written before the board is built, because gears are restored while it
 * loads, and the engine is then stepped until they have landed. From there a move starts either as
 * pointer input through the camera or as a direct PerformMove call, and both need further steps
 * before the outcome can be read. A second fixture assembles a pool of earn texts without a board
 * and checks its rotation and animation.
 */
#include <gtest/gtest.h>

#include "board/draggable.h"
#include "board/gear_earn_text.h"
#include "board_test_support.h"
#include "economy/board_events.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/log.h"

namespace torvane::testing {
namespace {

// A main gear turning a row of three tiles, two loose tiles beside the trash can, two stalls.
const char* MovesBoard = R"({
  "name": "Moves",
  "mainGears": [{"name": "main", "position": [0, 0], "radius": 0.9, "toothCount": 12, "direction": 1, "speed": 10}],
  "tiles": [
    {"name": "tile_a", "position": [1.5, 0], "order": 0, "neighbours": ["tile_b"], "mainGear": "main"},
    {"name": "tile_b", "position": [3, 0], "order": 1, "neighbours": ["tile_a", "tile_c"]},
    {"name": "tile_c", "position": [4.5, 0], "order": 0, "neighbours": ["tile_b"]},
    {"name": "tile_e", "position": [3.3, -6], "order": 1},
    {"name": "tile_f", "position": [-2.7, -6], "order": 0}
  ],
  "stalls": [{"name": "stall_1", "position": [0, -3]}, {"name": "stall_2", "position": [1.5, -3]}],
  "trashCan": {"name": "trash_can", "position": [0, -6]}
})";

class MovesTest : public BoardTest {
 protected:
  // The saved gears come back as the board loads and land within a second.
  void BuildWith(std::initializer_list<std::pair<const char*, int>> gears) {
    for (const auto& [place, power] : gears) SaveGearAt(place, power);
    Build(Layout(MovesBoard));
    Run(1);
  }
  static PlaygroundPlayableMovesHandler& Moves() { return *PlaygroundPlayableMovesHandler::Instance(); }
  static IPlayableLocation* Place(const std::string& name) { return Named<IPlayableLocation>(name); }
  // Input takes flat screen points, so the depth that the projection returns is dropped. A live
  // main camera is needed.
  static Vector2 Screen(Vector3 world) {
    const Vector3 s = Camera::Main()->WorldToScreenPoint(world);
    return Vector2(s.X, s.Y);
  }
  // A finger presses on the gear standing at from and moves to the world point to; released
  // unless asked to hold.
  static void Drag(const std::string& from, Vector3 to, bool release = true) {
    // The engine steps after each pointer event, so the press, every move and the release are
    // handled in frames of their own.
    const Vector3 start = Place(from)->GetPosition();
    Input::PushPointerDown(0, Screen(start));
    Engine::Step(1.0 / 60);
    for (int i = 1; i <= 10; ++i) {
      // The cast keeps the fraction: in integers i / 10 would be 0 until the last pass. As
      // written, i = 5 is halfway and i = 10 is exactly the target point.
      Input::PushPointerMove(0, Screen(Vector3::Lerp(start, to, static_cast<float>(i) / 10)));
      Engine::Step(1.0 / 60);
    }
    // Holding leaves pointer 0 down so that a test can look at the board in mid-drag; it then has
    // to call Release itself.
    if (!release) return;
    Input::PushPointerUp(0, Screen(to));
    Engine::Step(1.0 / 60);
  }
  static void Release(Vector3 at) {
    Input::PushPointerUp(0, Screen(at));
    Engine::Step(1.0 / 60);
  }
  // Null is a regular answer of the search, so it gets a name that the tables can expect.
  static std::string NameOf(const IPlayableLocation* location) {
    return location ? location->GetGameObject().Name : "none";
  }
};

TEST_F(MovesTest, TheNearestFreeLocationTakesADrop) {
  BuildWith({});
  // A blocked tile cannot take a drop, so a point right above it has to fall through to its
  // neighbours.
  TileNamed("tile_b")->IsTileBlocked = true;
  // A dragged gear is lifted a little off the board.
  const float lifted = BoardGeometry::GearParentZ - 1;
  // Distance alone does not decide for the can: in the first row it loses at 1.5 to a tile at 1.8,
  // and in the second it wins at 0.9. The row at 1.92 is close to the limit of 2, so counting a
  // depth gap of more than about 0.55 would already push it out of reach.
  const struct {
    Vector3 at;
    const char* expected;
  } rows[] = {
      {{1.5f, -6, lifted}, "tile_e"},     // 1.5 from the can, 1.8 from the tile
      {{-0.9f, -6, lifted}, "trash_can"},  // 0.9 from the can, 1.8 from the tile
      {{0.2f, -6, lifted}, "trash_can"},
      {{10, 10, lifted}, "none"},          // beyond 2 of everything
      {{4.5f, -4.5f, lifted}, "tile_e"},   // 1.92 away
      {{3, 0.3f, lifted}, "tile_a"},       // over the blocked tile: a and c are equally near, a comes first
      {{1.5f, -3, 0}, "stall_2"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(NameOf(Moves().GetClosestPlayable(row.at, 2)), row.expected)
        << row.at.X << ", " << row.at.Y;
  }
  // Five tiles, two stalls and the can make eight; blocking tile_b does not take it off the list.
  EXPECT_EQ(Moves().LocationCount(), 8u);
  EXPECT_EQ(Moves().GetPlayableLocation(Vector3(3.3f, -6, 0)), Place("tile_e"));
  // The block is lifted before counting, so that all five tiles are both free and empty. Stalls
  // are empty here too but do not raise the count.
  TileNamed("tile_b")->IsTileBlocked = false;
  const auto empty = Moves().FindEmptyTiles();
  EXPECT_EQ(empty.size(), 5u);
}

TEST_F(MovesTest, AGearMayGoToRoomOrToItsOwnPower) {
  BuildWith({{"tile_a", 4}, {"tile_b", 4}, {"tile_c", 5}, {"stall_1", 60}, {"stall_2", 60}});
  const struct {
    const char* from;
    const char* to;
    bool valid;
  } rows[] = {
      {"tile_a", "tile_b", true},     // a merge
      {"tile_a", "tile_c", false},    // another power: never swapped
      {"tile_a", "tile_a", true},     // back home
      {"tile_a", "tile_e", true},     // room
      {"tile_a", "trash_can", true},  // the visible can
      {"stall_1", "stall_2", false},  // power 60 never merges
      {"tile_e", "tile_f", false},    // no gear to move
  };
  for (const auto& row : rows) {
    EXPECT_EQ(Moves().IsValidMove(Place(row.from), Place(row.to)), row.valid) << row.from << " to " << row.to;
  }
  // A drop over nothing reaches the check as a null target, which has to be refused rather than
  // dereferenced.
  EXPECT_FALSE(Moves().IsValidMove(Place("tile_a"), nullptr));
  // The can accepted this same move in the table above, so only its being hidden can cause the
  // refusal.
  Named<TrashCan>("trash_can")->HideTrashCan();
  EXPECT_FALSE(Moves().IsValidMove(Place("tile_a"), Place("trash_can")));
  // Comparing vectors also fixes the order: tile_a has to come before tile_b.
  EXPECT_EQ(Moves().FindTilesWithGearOnThem(4), (std::vector<IPlayableLocation*>{Place("tile_a"), Place("tile_b")}));
  // Rotations are Euler angles and differ by kind of place. Null yields a zero rotation, so a
  // caller may ask without a target.
  EXPECT_EQ(Moves().FindCorrectRotation(Place("tile_b")), Vector3(0, 0, 45));
  EXPECT_EQ(Moves().FindCorrectRotation(Place("stall_1")), Vector3(0, 0, 22.5f));
  EXPECT_EQ(Moves().FindCorrectRotation(nullptr), Vector3(0, 0, 0));
}

TEST_F(MovesTest, DraggingOntoAnEqualGearMerges) {
  RecordingSounds sounds;
  BuildWith({{"tile_b", 3}, {"tile_c", 3}});
  // The dragged gear is the one that survives a merge, so a plain pointer to it stays usable to
  // the end of the test.
  GearHandler* dragged = GearOn("tile_c");
  // The gear on the target is destroyed by the merge. A Ref tests false once its object has gone,
  // where a plain pointer would dangle.
  Ref<GearHandler> target = GearOn("tile_b");
  std::vector<std::pair<int, bool>> created;
  // Subscribed after the board has loaded, so the two restored gears are not recorded and the
  // merge's own event is the only one expected.
  Subscription c = Playground::OnGearCreated.Subscribe([&](int p, BigInteger, bool load) { created.push_back({p, load}); });

  // The point is 0.1 from tile_b and 1.4 from tile_c, so the target is clear without the finger
  // being exactly on it.
  Drag("tile_c", Vector3(3.1f, 0, 0), false);
  // While dragged it is lifted in front of the board and the shadow marks the target.
  EXPECT_FLOAT_EQ(dragged->GetTransform().LocalPosition.Z, -1);
  EXPECT_EQ(dragged->GetGearState(), GearState::Moving);
  EXPECT_EQ(Engine::Find("shadow_gear")->GetTransform().Position(), Place("tile_b")->GetPosition());
  Release(Vector3(3.1f, 0, 0));
  Run(1);

  // The arriving gear takes over the tile and goes from power 3 to 4. The place it left is saved
  // as 0, which stands for empty.
  EXPECT_EQ(GearOn("tile_b"), dragged);
  EXPECT_EQ(dragged->GetGearPower(), 4);
  EXPECT_EQ(dragged->GetGearState(), GearState::Ready);
  EXPECT_FALSE(target);
  EXPECT_EQ(GearOn("tile_c"), nullptr);
  EXPECT_EQ(SavedPower("tile_b"), 4);
  EXPECT_EQ(SavedPower("tile_c"), 0);
  EXPECT_EQ(created, (std::vector<std::pair<int, bool>>{{4, false}}));
  EXPECT_EQ(sounds.Merges, 1);
  EXPECT_EQ(dragged->GetTransform().Position(), Place("tile_b")->GetPosition());
  EXPECT_EQ(dragged->GetTransform().LocalEulerAngles.Z, 45);
}

TEST_F(MovesTest, OnlyTheNearestLocationCounts) {
  BuildWith({{"tile_b", 2}, {"tile_c", 5}});
  // Created only after the restored gears have landed, so their landing sounds cannot reach the
  // count expected to be 0 below.
  RecordingSounds sounds;
  std::vector<std::string> moved;
  Subscription m = Playground::OnGearMovedToPlayable.Subscribe(
      [&](int, IPlayableLocation* to) { moved.push_back(to->GetGameObject().Name); });
  // Released nearest tile_c (another power), though tile_e, farther, is empty.
  Drag("tile_b", Vector3(4.2f, -0.6f, 0), false);
  GearHandler* gear = GearOn("tile_b");
  const Vector3 shadow = Engine::Find("shadow_gear")->GetTransform().Position();
  // Without a valid target the shadow hangs at a fixed offset from the dragged gear instead of
  // marking a location.
  EXPECT_EQ(shadow, gear->GetTransform().Position() + Vector3(-1, -1, -1));
  Release(Vector3(4.2f, -0.6f, 0));
  Run(1);
  EXPECT_EQ(GearOn("tile_b"), gear);
  EXPECT_EQ(gear->GetTransform().Position(), Place("tile_b")->GetPosition());
  EXPECT_EQ(GearOn("tile_c")->GetGearPower(), 5);
  EXPECT_EQ(SavedPower("tile_b"), 2);
  // Back home: not placed again (no landing sound), but relinked and announced.
  EXPECT_EQ(sounds.Placed, 0);
  EXPECT_EQ(moved, std::vector<std::string>{"tile_b"});
  EXPECT_EQ(GearSyncer::Instance()->FindNode(gear)->ConnectedGears().size(), 1u);  // tile_c's gear
}

TEST_F(MovesTest, TheTrashCanAsksAndObeys) {
  RecordingDeleteDialog dialog;
  BuildWith({{"tile_e", 2}});
  auto* trash = Named<TrashCan>("trash_can");
  Ref<GearHandler> gear = GearOn("tile_e");
  std::vector<int> destroyed;
  Subscription d = Playground::OnGearDestroyed.Subscribe([&](int p, BigInteger, bool) { destroyed.push_back(p); });

  // The point is 0.3 from the can. Holding there shows that the wiggle starts on hovering, before
  // anything is released.
  Drag("tile_e", Vector3(0.3f, -6, 0), false);
  EXPECT_TRUE(trash->IsWiggling());
  Release(Vector3(0.3f, -6, 0));
  ASSERT_EQ(dialog.Opened, 1);
  EXPECT_EQ(dialog.Gear, gear.Get());
  EXPECT_TRUE(trash->IsWiggling());  // until the answer
  // Cancelling sends the gear back to its tile with its save untouched, and it also drops the
  // pending request, as the late confirmation below shows.
  trash->OnDeleteGearCancelClicked();
  Run(1);
  EXPECT_FALSE(trash->IsWiggling());
  EXPECT_EQ(GearOn("tile_e"), gear.Get());
  EXPECT_EQ(gear->GetTransform().Position(), Place("tile_e")->GetPosition());
  EXPECT_EQ(SavedPower("tile_e"), 2);
  trash->OnDeleteGearConfirmClicked();  // nothing pending any more
  EXPECT_TRUE(gear);

  // The same drag again shows that a cancelled gear can still be picked up and that the can asks
  // anew each time.
  Drag("tile_e", Vector3(0.3f, -6, 0));
  ASSERT_EQ(dialog.Opened, 2);
  trash->OnDeleteGearConfirmClicked();
  Run(1);
  EXPECT_FALSE(gear);
  EXPECT_EQ(GearOn("tile_e"), nullptr);
  EXPECT_EQ(SavedPower("tile_e"), 0);
  EXPECT_EQ(destroyed, std::vector<int>{2});
  EXPECT_EQ(GearSyncer::Instance()->NodeCount(), 1u);  // the main gear only
}

TEST_F(MovesTest, WithoutADialogTheTrashCanCancels) {
  BuildWith({{"tile_e", 2}});
  Ref<GearHandler> gear = GearOn("tile_e");
  LogCapture log;
  // Nobody could answer the question here, so waiting would leave the gear stuck over the can. The
  // can logs the problem and sends the gear home as if cancelled.
  Drag("tile_e", Vector3(0.3f, -6, 0));
  Run(1);
  EXPECT_TRUE(log.ContainsSubstring("No delete-gear dialog"));
  EXPECT_EQ(GearOn("tile_e"), gear.Get());
  EXPECT_EQ(SavedPower("tile_e"), 2);
}

TEST_F(MovesTest, AGearWhoseTargetFilledUpInFlightGoesHome) {
  BuildWith({{"tile_a", 2}});
  GearHandler* gear = GearOn("tile_a");
  // Calling PerformMove directly skips the drag, so the flight starts at a known moment and can be
  // interrupted.
  Moves().PerformMove(Place("tile_a"), Place("tile_e"), Moves().FindCorrectRotation(Place("tile_e")));
  Run(0.2);
  TileNamed("tile_e")->CreateGear(3, false);  // made there while the first still flies
  GearHandler* newcomer = GearOn("tile_e");
  // Long enough for the rest of the flight and the way back home.
  Run(2);
  EXPECT_EQ(GearOn("tile_a"), gear);
  EXPECT_EQ(gear->GetGearPower(), 2);
  EXPECT_EQ(gear->GetTransform().Position(), Place("tile_a")->GetPosition());
  EXPECT_EQ(gear->GetGearState(), GearState::Ready);
  // The tile and the gear's draggable each keep their own record of where the gear stands, and
  // both must name home again.
  EXPECT_EQ(gear->draggable->CurrentLocation(), Place("tile_a"));
  EXPECT_EQ(GearOn("tile_e"), newcomer);
  EXPECT_EQ(newcomer->GetGearPower(), 3);
  EXPECT_EQ(SavedPower("tile_a"), 2);
  EXPECT_EQ(SavedPower("tile_e"), 3);
  // Home again, it is linked as before.
  EXPECT_EQ(GearSyncer::Instance()->FindNode(gear)->ConnectedGears().size(), 1u);

  // A gear of its own power there is still a merge.
  Moves().PerformMove(Place("tile_a"), Place("tile_f"), Moves().FindCorrectRotation(Place("tile_f")));
  Run(0.2);
  // Whether the gear merges is settled on landing, not at the start: tile_f was empty when the
  // flight began, and the 2 that appeared there now meets the arriving 2 and makes 3.
  TileNamed("tile_f")->CreateGear(2, false);
  Run(2);
  EXPECT_EQ(GearOn("tile_f"), gear);
  EXPECT_EQ(gear->GetGearPower(), 3);
  EXPECT_EQ(SavedPower("tile_a"), 0);
  EXPECT_EQ(SavedPower("tile_f"), 3);
}

TEST_F(MovesTest, AnOccupiedTileMakesNoSecondGear) {
  BuildWith({{"tile_e", 2}});
  GearHandler* gear = GearOn("tile_e");
  LogCapture log;
  // The refused call must change nothing: the gear stays the same object and the saved power stays
  // 2, not 5.
  TileNamed("tile_e")->CreateGear(5, true);
  Run(1);
  EXPECT_TRUE(log.ContainsSubstring("tile_e already holds a gear"));
  EXPECT_EQ(GearOn("tile_e"), gear);
  EXPECT_EQ(SavedPower("tile_e"), 2);
  // One child means that the refused call left no stray gear object behind.
  EXPECT_EQ(Engine::Find("Gears")->GetTransform().ChildCount(), 1u);
  EXPECT_EQ(Named<Stall>("stall_1")->CreateGear(3, false) != nullptr, true);
  // A stall refuses a second gear by returning null, so its callers have to check the result.
  EXPECT_EQ(Named<Stall>("stall_1")->CreateGear(4, false), nullptr);

  // A gear landing on an occupied tile (a merge) replaces the saved one.
  auto* tile = TileNamed("tile_f");
  tile->CreateGear(4, false);
  Run(1);
  GearHandler* other = GearOn("stall_1");
  // Calling the landing step directly leaves out the merge itself. The tile takes whatever gear it
  // is given, so the saved 4 becomes the newcomer's 3.
  tile->OnGearPlaced(*other);
  EXPECT_EQ(SavedPower("tile_f"), 3);
  EXPECT_EQ(tile->GetGear(), other);
}

TEST_F(MovesTest, SavedGearsComeBackWhereTheyStood) {
  SaveGearAt("tile_c", 7);
  SaveGearAt("stall_2", 2);
  // BuildWith is not used because it would run the landing to its end, and the state in flight is
  // what the next checks look at.
  Build(Layout(MovesBoard));
  GearHandler* gear = GearOn("tile_c");
  ASSERT_NE(gear, nullptr);
  EXPECT_EQ(gear->GetTransform().Position().Y, 0);  // from its own place, not from above
  EXPECT_EQ(gear->GetGearState(), GearState::Moving);
  Run(1);
  EXPECT_EQ(gear->GetGearPower(), 7);
  EXPECT_EQ(gear->GetGearState(), GearState::Ready);
  EXPECT_EQ(GearOn("stall_2")->GetTransform().LocalScale, Vector3::One() * BoardGeometry::StallGearScale);  // scaled in
  TileNamed("tile_e")->CreateGear(1, true);
  // tile_e lies at Y = -6, so a start 10 above it is 4.
  EXPECT_EQ(GearOn("tile_e")->GetTransform().Position().Y, 4);  // from 10 above
}

TEST_F(MovesTest, AStallGearKeepsItsTextsButNeverTurns) {
  BuildWith({{"stall_1", 2}});
  GearHandler* gear = GearOn("stall_1");
  // A gear restored on a stall has no earn text until it first reaches a tile, whose pool it then
  // takes.
  EXPECT_FALSE(gear->GearEarnText);
  Moves().PerformMove(Place("stall_1"), Place("tile_a"), Moves().FindCorrectRotation(Place("tile_a")));
  Run(1);
  EXPECT_EQ(gear->GearEarnText.Get(), TileNamed("tile_a")->GetGearEarnText());
  EXPECT_EQ(GearSyncer::Instance()->FindNode(gear)->ConnectedGears().size(), 1u);
  Moves().PerformMove(Place("tile_a"), Place("stall_2"), Moves().FindCorrectRotation(Place("stall_2")));
  Run(1);
  // Moving back to a stall keeps the reference to tile_a's pool and drops only the network links,
  // so a gear holding texts need not be on a tile.
  EXPECT_EQ(gear->GearEarnText.Get(), TileNamed("tile_a")->GetGearEarnText());
  EXPECT_TRUE(GearSyncer::Instance()->FindNode(gear)->ConnectedGears().empty());
  EXPECT_EQ(SavedPower("tile_a"), 0);
  EXPECT_EQ(SavedPower("stall_2"), 2);
}

TEST_F(MovesTest, TheMainGearTurnsTheChainAndTheTextsFloat) {
  Player* player = LaunchPlayer();
  RecordingSounds sounds;
  BuildWith({{"tile_a", 3}, {"tile_b", 2}});
  // Read after loading, so coins earned during the landing second do not count.
  const BigInteger start = player->GetCoins();
  Run(6);
  // Two contacts bring 2 * 30 = 60 coins in 6 seconds, which agrees with the rate of 10 a second
  // checked below.
  EXPECT_EQ(player->GetCoins() - start, BigInteger(60));  // two tooth contacts of 25 + 5
  EXPECT_EQ(sounds.Clicks, 2);
  const auto& texts = TileNamed("tile_b")->GetGearEarnText()->Texts();
  EXPECT_EQ(texts[0]->LastText, "5");
  EXPECT_EQ(texts[1]->LastText, "5");
  // The index names the slot to be used next: slots 0 and 1 have shown their texts, so it stands
  // at 2.
  EXPECT_EQ(TileNamed("tile_b")->GetGearEarnText()->ActiveIndex(), 2);
  EXPECT_EQ(GearSyncer::Instance()->GetMoneyEarnedPerSecond(), BigInteger(10));
  EXPECT_EQ(player->MoneyEarnedInLastSecondCurrentLevel, BigInteger(10));
}

TEST_F(MovesTest, EveryComponentUnsubscribesWhenItGoes) {
  // Handler counts are taken before the board exists and later compared as differences, so
  // subscribers from elsewhere do not disturb the test.
  const size_t tier = BoardLinkEvents::OnBoardTierChanged.HandlerCount();
  const size_t speed = BoardLinkEvents::OnSpeedBoostActivated.HandlerCount();
  const size_t upgrades = UpgradeEvents::OnUpgradePurchased.HandlerCount();
  const size_t loaded = BoardEvents::OnLevelChanged.HandlerCount();
  const size_t changing = GameEvents::OnLevelChanging.HandlerCount();
  BuildWith({{"tile_b", 3}, {"tile_c", 3}});
  EXPECT_EQ(BoardLinkEvents::OnBoardTierChanged.HandlerCount(), tier + 3);  // two gears and the network
  Moves().PerformMove(Place("tile_c"), Place("tile_b"), Vector3(0, 0, 45));
  Run(1);
  EXPECT_EQ(BoardLinkEvents::OnBoardTierChanged.HandlerCount(), tier + 2);  // the merged-away gear left

  for (GameObject* object : {Engine::Find("Moves"), Engine::Find("Main Camera")}) GameObject::Destroy(object);
  // The step lets the destruction finish before the counts are read.
  Engine::Step(1.0 / 60);
  EXPECT_EQ(BoardLinkEvents::OnBoardTierChanged.HandlerCount(), tier);
  EXPECT_EQ(BoardLinkEvents::OnSpeedBoostActivated.HandlerCount(), speed);
  EXPECT_EQ(UpgradeEvents::OnUpgradePurchased.HandlerCount(), upgrades);
  EXPECT_EQ(BoardEvents::OnLevelChanged.HandlerCount(), loaded);
  EXPECT_EQ(GameEvents::OnLevelChanging.HandlerCount(), changing);
  // Each instance pointer must be cleared along with its object, or the next board would find a
  // dead one.
  EXPECT_EQ(GearNetworkEarnings::Get(), nullptr);
  EXPECT_EQ(GearSyncer::Instance(), nullptr);
  EXPECT_EQ(Playground::Instance(), nullptr);
  EXPECT_EQ(PlaygroundPlayableMovesHandler::Instance(), nullptr);
  BoardLinkEvents::OnBoardTierChanged.Raise(10);  // nobody left to hear it
  Engine::Step(1.0 / 60);
}

// The pool of a tile's earn texts.
class EarnTextTest : public BoardTest {
 protected:
  GearEarnTextHandler* Pool(int texts) {
    GameObject* tile = GameObject::Create("tile");
    // The tile stays inactive while it is put together, so that the pool finds its texts already
    // in place as children when it is switched on.
    tile->SetActive(false);
    for (int i = 0; i < texts; ++i) {
      GameObject* text = GameObject::Create("text", tile);
      text->AddComponent<WorldText>();
      text->AddComponent<GearEarnText>();
    }
    auto* pool = tile->AddComponent<GearEarnTextHandler>();
    tile->SetActive(true);
    Engine::Step(1.0 / 60);
    return pool;
  }
};

TEST_F(EarnTextTest, TextsAreUsedInTurn) {
  GearEarnTextHandler* pool = Pool(3);
  // The fourth text wraps round to slot 0 and replaces "1", which leaves the index at 4 mod 3 = 1.
  for (const char* text : {"1", "2", "3", "4"}) pool->ShowText(text);
  const auto& texts = pool->Texts();
  EXPECT_EQ(texts[0]->LastText, "4");
  EXPECT_EQ(texts[1]->LastText, "2");
  EXPECT_EQ(texts[2]->LastText, "3");
  EXPECT_EQ(pool->ActiveIndex(), 1);
}

TEST_F(EarnTextTest, ATextSlidesAndFadesAndReplays) {
  GearEarnTextHandler* pool = Pool(1);
  GearEarnText* text = pool->Texts()[0];
  WorldText* mesh = text->GetGameObject().GetComponent<WorldText>();
  EXPECT_EQ(mesh->Tint.A, 0);
  pool->ShowText("12.3k");
  EXPECT_EQ(mesh->Value, "12.3k");
  EXPECT_EQ(mesh->Tint.A, 1);
  Run(1);
  EXPECT_NEAR(mesh->Tint.A, 0, 1e-4);
  EXPECT_NEAR(text->GetTransform().LocalPosition.Y, pool->slideTo.Y, 1e-4);

  // Planting a foreign value makes a write visible: had the pool set the text again, this string
  // would be gone.
  mesh->Value = "written elsewhere";
  pool->ShowText("12.3k");  // the same amount: not written again, but shown again
  EXPECT_EQ(mesh->Value, "written elsewhere");
  EXPECT_EQ(mesh->Tint.A, 1);
  EXPECT_EQ(text->GetTransform().LocalPosition.Y, 0);
  // Shortly after the repeat the animation must still be running, which proves that it was
  // restarted and not just reset.
  Run(0.1);
  EXPECT_TRUE(text->Animation().IsPlaying());
}

TEST_F(EarnTextTest, AnEmptyPoolShowsNothing) {
  GearEarnTextHandler* pool = Pool(0);
  LogCapture log;
  // With no texts there is no slot to take and no count to wrap by, so the call must return
  // quietly and leave the index at 0.
  pool->ShowText("5");
  EXPECT_EQ(log.Entries().size(), 0u);
  EXPECT_EQ(pool->ActiveIndex(), 0);
}

}  // namespace
}  // namespace torvane::testing
