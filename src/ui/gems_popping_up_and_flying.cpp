/*
 * Shows gains of coins and gems as icons that burst from the middle of the screen and fly to a
 * counter. CreateCurrencyFlyIn builds the canvas and both pools, Awake registers the component
 * with CurrencyFlyIn, and Start turns each icon into a paused sequence. GemsEarned and MoneyEarned
 * store the caller's callback and start Launch, which restarts sequences in turn; a completed
 * sequence parks its icon and leads back to that callback. Pools, points and durations must be set
 * before Start, since the sequences are built from them once.
 */
#include "ui/gems_popping_up_and_flying.h"

#include <string>

#include "engine/random.h"
#include "engine/renderer_bitmap.h"
#include "engine/tweens.h"
#include "engine/ui_builder.h"
#include "services/audio_manager.h"

namespace torvane {
namespace {

constexpr double LaunchGapSeconds = 0.01;
// How far around its spawn point an icon may scatter.
constexpr float ScatterRadius = 0.8f;

constexpr int FlyInSortOrder = 150;
constexpr int IconsPerPool = 8;
// The icons move in units of a hundred canvas units, so a scatter of 0.8 is a visible one.
constexpr float UnitsPerCanvasUnit = 100;
const Color Gold(1.0f, 0.8f, 0.2f, 1);
const Color GemTint(0.35f, 0.85f, 1.0f, 1);

// Icons start at scale zero on the parked point, so none shows before its first launch. The size
// is in the corner's units: 0.72 is 72 canvas units.
std::vector<Ref<GameObject>> BuildPool(const std::string& name, GameObject& parent, Color tint, SpritePtr sprite,
                                       float size, float turn, Vector2 parked) {
  std::vector<Ref<GameObject>> pool;
  for (int i = 0; i < IconsPerPool; ++i) {
    Image* icon = ui::CreateImage(name + std::to_string(i), parent, tint, sprite, {size, size});
    icon->RaycastTarget = false;
    Transform& transform = icon->GetTransform();
    transform.LocalPosition = Vector3(parked.X, parked.Y, 0);
    transform.LocalScale = Vector3::Zero();
    transform.LocalEulerAngles.Z = turn;
    pool.push_back(&icon->GetGameObject());
  }
  return pool;
}

// A corner of the canvas (0: top left, 1: top right) whose children move in hundreds of units.
GameObject& Corner(const std::string& name, GameObject& root, float side) {
  RectTransform* corner = ui::CreateElement(name, root, {0, 0});
  corner->Place({side, 1}, {0, 0}, {0, 0});
  corner->GetTransform().LocalScale = Vector3(UnitsPerCanvasUnit, UnitsPerCanvasUnit, 1);
  return corner->GetGameObject();
}

}  // namespace

// A component that fails to claim the instance registers nothing, and Start and OnDestroy leave it
// idle by the same test.
void GemsPoppingUpAndFlying::Awake() {
  if (!ClaimInstance()) return;
  CurrencyFlyIn::Set(this);
}

void GemsPoppingUpAndFlying::OnDestroy() {
  if (!IsInstance()) return;
  CurrencyFlyIn::Clear(this);
  // The completion handlers hold a bare pointer to this component, so no sequence may run on after
  // it is gone.
  for (auto* list : {&_gemsEarnedSequences, &_moneyEarnedSequences}) {
    for (Sequence& sequence : *list) sequence.Kill();
  }
  ReleaseInstance();
}

void GemsPoppingUpAndFlying::Start() {
  if (!IsInstance()) return;
  _gemsEarnedSequences.clear();
  _moneyEarnedSequences.clear();
  // Empty references are skipped, so a sequence's index can differ from its icon's index in the
  // pool. The scatter point is drawn here, once per icon, and each replay repeats it.
  for (const Ref<GameObject>& gem : gemObjects) {
    if (!gem) continue;
    _gemsEarnedSequences.push_back(CreateSequence(
        *gem, gemsEarned_gemScale, gemsEarned_spawnDuration, gemsEarned_moveDuration, gemsEarned_sedentaryDuration,
        gemsEarned_spawnPoint, gemsEarned_spawnPoint + Random::InsideUnitSphere() * ScatterRadius,
        gemsEarned_targetPoint, [this] { OnGemsEarnedMotionComplete(); }));
  }
  for (const Ref<GameObject>& money : moneyObjects) {
    if (!money) continue;
    _moneyEarnedSequences.push_back(CreateSequence(*money, moneyEarned_gemScale, moneyEarned_spawnDuration,
                                                   moneyEarned_moveDuration, moneyEarned_sedentaryDuration,
                                                   moneyEarned_spawnPoint,
                                                   moneyEarned_spawnPoint + Random::InsideUnitSphere() * ScatterRadius,
                                                   moneyEarned_targetPoint, [this] { OnMoneyEarnedMotionComplete(); }));
  }
}

// With the default durations an icon grows and scatters until 0.4 s, rests until 0.7 s and arrives
// at 1.3 s. The fifth icon of a burst starts about 0.04 s after the first and arrives that much
// later.
Sequence GemsPoppingUpAndFlying::CreateSequence(GameObject& obj, Vector2 scaleHighestSize, float spawnDuration,
                                                float moveDuration, float sedentaryDuration, Vector3 spawnFromPoint,
                                                Vector3 spawnToPoint, Vector3 targetPoint,
                                                std::function<void()> OnMotionComplete) {
  Transform& transform = obj.GetTransform();
  Ref<GameObject> icon(&obj);
  const Vector3 parked(offScreenPosition.X, offScreenPosition.Y, 0);
  Sequence sequence = Tweens::NewSequence();
  // The two zero-length steps reset the icon at each replay. The last run left it parked at full
  // size, so it is shrunk before it jumps to the spawn point.
  sequence.Append(Tweens::Scale(transform, Vector3::Zero(), 0))
      .Append(Tweens::LocalMove(transform, spawnFromPoint, 0))
      .Append(Tweens::Scale(transform, Vector3(scaleHighestSize.X, scaleHighestSize.Y, 0), spawnDuration)
                  .SetEase(Ease::OutBack, 1.5f))
      .Join(Tweens::LocalMove(transform, spawnToPoint, spawnDuration).SetEase(Ease::OutCubic))
      .AppendInterval(sedentaryDuration)
      .Append(Tweens::LocalMove(transform, targetPoint, moveDuration).SetEase(Ease::InQuart));
  sequence.OnComplete([icon, parked, done = std::move(OnMotionComplete)] {
    if (GameObject* o = icon.Get()) o->GetTransform().LocalPosition = parked;
    if (done) done();
  });
  // Keeping the sequence after completion is what lets Launch restart it; the pause holds it still
  // until then.
  sequence.SetAutoKill(false).Pause();
  return sequence;
}

int GemsPoppingUpAndFlying::GemsEarned(std::function<void()> onGemReachedTarget) {
  _onGemsEarnedMotionComplete = std::move(onGemReachedTarget);
  StartRoutine(Launch(_gemsEarnedSequences, _lastGemSequenceIndex, MoveCount));
  return static_cast<int>(gemObjects.size());
}

int GemsPoppingUpAndFlying::MoneyEarned(std::function<void()> onMoneyReachedTarget) {
  _onMoneyEarnedMotionComplete = std::move(onMoneyReachedTarget);
  StartRoutine(Launch(_moneyEarnedSequences, _lastMoneySequenceIndex, MoveCount));
  return static_cast<int>(moneyObjects.size());
}

void GemsPoppingUpAndFlying::OnGemsEarnedMotionComplete() {
  if (_onGemsEarnedMotionComplete) _onGemsEarnedMotionComplete();
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayFlyingObjectsHitTargetSound();
}

void GemsPoppingUpAndFlying::OnMoneyEarnedMotionComplete() {
  if (_onMoneyEarnedMotionComplete) _onMoneyEarnedMotionComplete();
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayFlyingObjectsHitTargetSound();
}

// Both references name members of this component, so the position in the pool carries over between
// gains. With eight icons, the first gain uses 0 to 4 and the next 5, 6, 7, 0 and 1.
Routine GemsPoppingUpAndFlying::Launch(std::vector<Sequence>& sequences, int& cursor, int moveCount) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayFlyingObjectsAppearSound();
  if (sequences.empty()) co_return;
  if (cursor >= static_cast<int>(sequences.size())) cursor = 0;
  for (int i = 0; i < moveCount; ++i) {
    sequences[cursor].Restart();
    // The cursor moves on before the wait, so a second gain launched during the gap takes the next
    // icon and not the same one.
    cursor = (cursor + 1) % static_cast<int>(sequences.size());
    co_await WaitForSeconds(LaunchGapSeconds);
  }
}

GemsPoppingUpAndFlying* CreateCurrencyFlyIn() {
  GameObject* root = GameObject::Create("CurrencyFlyIn");
  // The root stays inactive until the pools and points are set, so the component wakes only when
  // complete.
  root->SetActive(false);
  GameObject::DontDestroyOnLoad(root);
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>()->SortOrder = FlyInSortOrder;
  ui::AddCanvasGroup(*root, 1, false, false);
  auto* flyIn = root->AddComponent<GemsPoppingUpAndFlying>();
  // Above the top edge, out of sight.
  flyIn->offScreenPosition = Vector2(0, 3);

  // Counters as the hub lays them out: each icon 80 canvas units in from its corner, 76 down.
  GameObject& coins = Corner("Coins", *root, 0);
  flyIn->moneyObjects = BuildPool("Coin", coins, Gold, Sprite::SoftCircle(), 0.72f, 0, flyIn->offScreenPosition);
  // Half of a 1080 by 1920 canvas: 540 units in and 960 down. The gems measure from the right
  // corner, hence their negative X for the same point.
  flyIn->moneyEarned_spawnPoint = Vector3(5.4f, -9.6f, 0);
  flyIn->moneyEarned_targetPoint = Vector3(0.8f, -0.76f, 0);
  GameObject& gems = Corner("Gems", *root, 1);
  // Without a sprite the icon is a square, and the turn of 45 degrees stands it on its corner as a
  // diamond.
  flyIn->gemObjects = BuildPool("Gem", gems, GemTint, nullptr, 0.54f, 45, flyIn->offScreenPosition);
  flyIn->gemsEarned_spawnPoint = Vector3(-5.4f, -9.6f, 0);
  flyIn->gemsEarned_targetPoint = Vector3(-4.1f, -0.76f, 0);

  root->SetActive(true);
  return GemsPoppingUpAndFlying::Instance();
}

}  // namespace torvane
