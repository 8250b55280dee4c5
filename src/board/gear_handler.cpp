/*
 * Runs a gear from its creation to its deletion. The state gates the turns: RotationEvent pays the
 * coins and starts a turn only in Ready, and Update then carries that turn out frame by frame.
 * MoveGear starts a routine that flies the gear, and only on landing does it merge, tell both
 * locations, relink the network and return to Ready. Earnings are cached against their inputs, so
 * a change of upgrade, boost or board tier is picked up at the next request.
 */
#include "board/gear_handler.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "board/board_links.h"
#include "board/draggable.h"
#include "board/gear_earn_text.h"
#include "board/gear_syncer.h"
#include "board/playable_location.h"
#include "board/playground.h"
#include "core/big_integer_utils.h"
#include "economy/player.h"
#include "engine/game_object.h"
#include "engine/gear_sprite.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace torvane {
namespace {

constexpr float DegToRad = std::numbers::pi_v<float> / 180;

// fmod keeps the sign, so -90 stays -90 and the added turn makes it 270.
float NormalizedAngle(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  return a < 0 ? a + 360.0f : a;
}

// The normalised linear blend of two turns about z, the short way round, as an angle.
float BlendAngle(float from, float to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float w0 = std::cos(from * DegToRad / 2), z0 = std::sin(from * DegToRad / 2);
  float w1 = std::cos(to * DegToRad / 2), z1 = std::sin(to * DegToRad / 2);
  // Both signs of such a pair mean the same turn, and flipping one picks the shorter arc. From 350
  // to 10 the sum is cos 170, below zero, so after the flip the halfway angle is 0 and not 180.
  if (w0 * w1 + z0 * z1 < 0) {
    w1 = -w1;
    z1 = -z1;
  }
  const float w = w0 + (w1 - w0) * t, z = z0 + (z1 - z0) * t;
  return NormalizedAngle(2 * std::atan2(z, w) / DegToRad);
}

// Degrees between two turns about z.
float AngleBetween(float a, float b) {
  // The absolute value gives the short way: 350 and 10 are 20 apart, not 340. The cap keeps
  // rounding from handing acos a value above 1, which would give NaN.
  const float dot = std::min(std::fabs(std::cos((a - b) * DegToRad / 2)), 1.0f);
  if (dot > 1.0f - 0.000001f) return 0;
  return 2 * std::acos(dot) / DegToRad;
}

// To the nearest multiple of 22.5 degrees; a remainder above 11.25 rounds up.
float SnapAngle(float degrees) {
  // 30 leaves 7.5 and goes to 22.5, while 35 leaves 12.5 and goes to 45. Because floor rounds
  // downwards, -10 goes to 0.
  const float below = std::floor(degrees / 22.5f) * 22.5f;
  return degrees - below > 11.25f ? below + 22.5f : below;
}

}  // namespace

Vector3 RestingRotation(const IPlayableLocation* location) {
  if (!location) return Vector3::Zero();
  return Vector3(0, 0, SnapAngle(22.5f * static_cast<float>(location->GetTileOrder() + 1)));
}

void GearHandler::Awake() {
  if (!gearMaterial) gearMaterial = GetGameObject().GetComponent<SpriteRenderer>();
  boardTierChanged = BoardLinkEvents::OnBoardTierChanged.Subscribe([this](int bonus) { OnBoardTierChanged(bonus); });
}

void GearHandler::Start() {
  rotationClickAngle = 45;
  targetAngle = NormalizedAngle(GetTransform().LocalEulerAngles.Z);
  t = 0;
  xRotation = 0;
  yRotation = 0;
  if (GearSyncer* network = GearSyncer::Instance()) network->RegisterGear(this, false);
  // The event reports only later changes, so the present bonus is read once here: 50 percent gives
  // 1.5.
  tileRotationEarnBonusMultiplier = 1 + static_cast<float>(BoardLinks::CurrentBoardTierBonus()) / 100;
}

void GearHandler::OnDestroy() {
  boardTierChanged.Reset();
  IGear::OnDestroy();
}

const GearProperties& GearHandler::Catalogue() const {
  return gearProperties ? *gearProperties : GearProperties::Asset();
}

IPlayableLocation* GearHandler::GetPlayableLocation() const { return currentLocation.Get(); }

void GearHandler::SetGearProperty(int gearPower, bool loadScene, bool showcase) {
  gearProperty = Catalogue().GetGearProperty(gearPower == 0 ? 1 : gearPower);
  if (SpriteRenderer* picture = gearMaterial.Get()) {
    picture->Tint = gearProperty.GearDesign.GearColor;
    picture->Sprite = GearSprite::Get(GearProperties::LookOf(gearProperty.GearDesign, ToothCount));
  }
  if (WorldText* label = GearPowerText.Get()) label->Value = std::to_string(gearProperty.GearPower);
  if (!showcase) Playground::GearCreated(gearProperty.GearPower, GetGearEarnPerRotation(false), loadScene);
}

void GearHandler::SetGearState(GearState state) {
  gearState = state;
  switch (state) {
    case GearState::Showcase:
      isRotating = false;
      inStall = true;
      if (Draggable* drag = draggable.Get()) GameObject::Destroy(drag);
      draggable.Reset();
      break;
    case GearState::Moving:
      isRotating = false;
      inStall = true;
      break;
    case GearState::Ready:
      inStall = false;
      break;
  }
}

bool GearHandler::CanRotate() const { return !isRotating && !inStall && gearState == GearState::Ready; }

float GearHandler::GetCollisionsPerSecond(bool) const {
  Log::Error("GetCollisionsPerSecond is not implemented for board gears");
  return 0;
}

// Base 100 with an income effect of 0.5 and a tile factor of 1.5 gives 150, then 225. The memo
// holds only while all three inputs are unchanged, so a new factor has to join both the memo and
// the test.
BigInteger GearHandler::GetGearEarnPerRotationWithoutBoost() const {
  const BigInteger& base = gearProperty.GearEarnPerRotation;
  const float income = BoardLinks::IncomeUpgradeEffect();
  EarnMemo& memo = earnWithoutBoost;
  if (!memo.Valid || memo.Income != income || memo.Tile != tileRotationEarnBonusMultiplier || memo.Base != base) {
    const BigInteger withIncome = base + BigIntegerUtils::multiply(base, income);
    memo = {true, base, income, tileRotationEarnBonusMultiplier,
            BigIntegerUtils::multiply(withIncome, tileRotationEarnBonusMultiplier)};
  }
  return memo.Amount;
}

BigInteger GearHandler::GetGearEarnPerRotation(bool includeBoost) const {
  BigInteger withoutBoost = GetGearEarnPerRotationWithoutBoost();
  if (!includeBoost) return withoutBoost;
  const float boost = BoardLinks::IncomeBoostEffect();
  EarnMemo& memo = earnWithBoost;
  if (!memo.Valid || memo.Income != boost || memo.Base != withoutBoost) {
    // The amount is worked out first because withoutBoost is moved from on the next line. Keying
    // on it covers the base, income and tile factors too.
    BigInteger amount = BigIntegerUtils::multiply(withoutBoost, boost);
    memo = {true, std::move(withoutBoost), boost, 0, std::move(amount)};
  }
  return memo.Amount;
}

float GearHandler::GetRotationSpeed() const {
  const float upgrade = BoardLinks::GearSpeedUpgradeEffect();
  const float boost = BoardLinks::RotationSpeedBoostEffect();
  // This is a duration, so smaller is faster: with the default base of 2, no upgrade and a boost
  // of 1 take 1 second, and an upgrade of 1 with a boost of 2 takes 0.25.
  return std::max(MinimumRotationSpeed, InitialRotationSpeed * (1 - 0.5f * upgrade) / (2 * boost));
}

void GearHandler::RotationEvent(Vector3 rotationDirection) {
  if (isRotating || inStall || gearState != GearState::Ready) return;
  RotationDirection = rotationDirection;
  currentRotationSpeed = GetRotationSpeed();
  // The target may pass 360: from 350 a counter-clockwise turn aims at 395, which the blend
  // handles and Update stores as 35 at the end.
  targetAngle = NormalizedAngle(GetTransform().LocalEulerAngles.Z) + rotationDirection.Z * rotationClickAngle;
  isRotating = true;
  const BigInteger earned = GetGearEarnPerRotation(true);
  if (GearEarnTextHandler* texts = GearEarnText.Get()) {
    if (!earnTextValid || earnTextAmount != earned) {
      earnText = BigIntegerUtils::bigIntegerToString(earned);
      earnTextAmount = earned;
      earnTextValid = true;
    }
    texts->ShowText(earnText);
  }
  if (Player* player = Player::Instance()) player->AddGearEarns(earned);
}

void GearHandler::Update() {
  if (!isRotating) return;
  Transform& transform = GetTransform();
  const float current = transform.LocalEulerAngles.Z;
  if (t < 1 && AngleBetween(current, targetAngle) >= 1) {
    // The blend starts from the present angle, not from where the turn began, so the gear brakes
    // towards the end and usually arrives early. With a 1 second turn and frames of 0.1 the gap
    // shrinks from 45 to about 40.5, 32.4, 22.7, 13.6, 6.8, 2.7 and 0.8 degrees, and the eighth
    // update snaps to the target.
    t += static_cast<float>(Time::DeltaTime()) / currentRotationSpeed;
    transform.LocalEulerAngles = Vector3(xRotation, yRotation, BlendAngle(current, targetAngle, t));
  } else {
    isRotating = false;
    transform.LocalEulerAngles = Vector3(xRotation, yRotation, NormalizedAngle(targetAngle));
    t = 0;
  }
}

void GearHandler::MoveGear(IPlayableLocation& to, Vector3 finalRotation) {
  SetGearState(GearState::Moving);
  StartRoutine(MoveGearRoutine(Ref<IPlayableLocation>(&to), finalRotation.Z));
}

Routine GearHandler::MoveGearRoutine(Ref<IPlayableLocation> to, float finalRotationZ) {
  SetGearState(GearState::Moving);
  Transform& transform = GetTransform();
  const Vector3 startPosition = transform.Position();
  const Vector3 startScale = transform.LocalScale;
  const float startAngle = transform.LocalEulerAngles.Z;
  const float targetZ = SnapAngle(finalRotationZ);
  const double startTime = Time::GameTime();
  const double endTime = startTime + GearMoveTime;
  while (Time::GameTime() < endTime) {
    // Looked up again each frame, because the location can be destroyed while the gear flies.
    IPlayableLocation* destination = to.Get();
    if (!destination) co_return;
    const float f = static_cast<float>((Time::GameTime() - startTime) / GearMoveTime);
    const float g = std::clamp(f, 0.0f, 1.0f);
    transform.SetPosition(Vector3::Lerp(startPosition, destination->GetPosition(), g));
    transform.LocalScale = Vector3::Lerp(startScale, Vector3::One() * destination->GearScale(), g);
    transform.LocalEulerAngles = Vector3(0, 0, BlendAngle(startAngle, targetZ, f));
    co_await NextFrame();
  }
  IPlayableLocation* destination = to.Get();
  if (!destination) co_return;
  // The loop stops short of the full fraction, so the exact end pose is set here.
  transform.SetPosition(destination->GetPosition());
  transform.LocalScale = Vector3::One() * destination->GearScale();
  transform.LocalEulerAngles = Vector3(0, 0, targetZ);

  IPlayableLocation* origin = currentLocation.Get();
  // Another gear may have landed or been made there during the flight: a location that no
  // longer takes this gear sends it home instead of merging two powers.
  if (origin && destination != origin && !destination->CanAddGear(*this)) {
    Log::Info(destination->GetGameObject().Name + " no longer takes the gear of power " +
              std::to_string(GetGearPower()) + "; it flies back to " + origin->GetGameObject().Name);
    // The drag took the destination as its location in OnMoveConfirmed, so it is set back. This
    // gear's own currentLocation changes only on landing and still holds origin. On the flight
    // home destination equals origin, so the test above is skipped and the gear cannot bounce
    // again.
    if (Draggable* drag = draggable.Get()) drag->SetCurrentLocation(origin);
    MoveGear(*origin, RestingRotation(origin));
    co_return;
  }
  GearHandler* standing = destination->GetGear();
  if (standing && standing != this) {
    MergeGears(*standing);
    BoardLinks::PlayGearMergedSound();
  }
  if (destination != origin) {
    destination->OnGearPlaced(*this);
    if (origin) origin->OnGearRemoved();
  }
  currentLocation = destination;
  ConnectGear(*destination);
  Playground::GearMovedToPlayable(GetGearPower(), destination);

  // For this tenth of a second the gear stands at its place but still refuses turns.
  co_await WaitForSeconds(0.1);
  SetGearState(GearState::Ready);
}

void GearHandler::MergeGears(GearHandler& other) {
  // Two gears of power 5 leave one of 6. The catalogue clamps the result, so at its top the power
  // stays the same.
  const int power = Catalogue().GetGearPower(GetGearPower() + 1);
  SetGearProperty(power, false, false);
  other.DeleteGear();
  BoardLinks::GearCreateEvent(power, "merge");
}

void GearHandler::DeleteGear() {
  // Once is enough: a second call would announce the same gear gone twice.
  if (deleted) return;
  deleted = true;
  Playground::GearDestroyed(GetGearPower(), GetGearEarnPerRotation(false), false);
  if (GearSyncer* network = GearSyncer::Instance()) network->DeleteGear(this);
  GameObject::Destroy(&GetGameObject());
}

void GearHandler::ConnectGear(IPlayableLocation& location) {
  GearSyncer* network = GearSyncer::Instance();
  if (!network) return;
  // Links from the last place are cut first, so that old neighbours do not stay joined to the
  // gear.
  network->DisconnectGear(this);
  if (IGear* mainGear = location.GetConnectedMainGear()) network->ConnectGears(this, mainGear);
  for (const Ref<IPlayableLocation>& neighbour : location.GetNeighbours()) {
    if (!neighbour) continue;
    if (GearHandler* gear = neighbour->GetGear()) network->ConnectGears(this, gear);
  }
}

void GearHandler::OnBoardTierChanged(int percentageBonus) {
  tileRotationEarnBonusMultiplier = 1 + static_cast<float>(percentageBonus) / 100;
}

// The tooth sits below the gear in the hierarchy, so the search goes up through its parents.
void GearToothHandler::Start() { gearHandler = GetGameObject().GetComponentInParent<GearHandler>(); }

}  // namespace torvane
