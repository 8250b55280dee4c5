/*
 * Decides whether a boost is in force and which effect it has at the moment of asking. Nothing
 * ticks: Activate stores a start time and a length, and the remaining time is worked out from the
 * game clock on each read. The derived kinds replace parts of that test, dropping the timer or the
 * idle effect.
 */
#include "economy/boost.h"

#include <algorithm>
#include <utility>

#include "core/skewed_draw.h"
#include "engine/time.h"

namespace torvane {
namespace {

float Now() { return static_cast<float>(Time::GameTime()); }

}  // namespace

// activeLength stays 0 until Activate, so a new boost has no time left even when it is built as
// permanent.
Boost::Boost(BoostType type, std::string name, int regularLength, int adLength, int gemLength, float boostEffect,
             bool permanent, float defaultEffect)
    : Type(type),
      Name(std::move(name)),
      lengthRegular(regularLength),
      lengthAd(adLength),
      lengthGem(gemLength),
      BoostEffect(boostEffect),
      DefaultEffect(defaultEffect),
      _isActive(permanent),
      _activatedTime(-static_cast<float>(gemLength)),
      _isEnabled(true) {}

void Boost::Activate(const std::string& boostedWith) {
  int length = lengthRegular;
  if (boostedWith == "ad") {
    length = lengthAd;
  } else if (boostedWith == "gem") {
    length = lengthGem;
  }
  _isActive = true;
  activeLength = length;
  _activatedTime = Now();
}

void Boost::Deactivate() {
  _isActive = false;
  // Moves the end to game time 0 or earlier as long as no other length exceeds the gem length, so
  // no time remains.
  _activatedTime = -static_cast<float>(lengthGem);
}

// Started at 100 with length 30, it has 20 left at 110 and 0 from 130 on.
float Boost::GetRemainingTime() const {
  const float remaining = _activatedTime + static_cast<float>(activeLength) - Now();
  return std::clamp(remaining, 0.0f, static_cast<float>(activeLength));
}

// The start never moves past now, so an extension restores at most the full length, also later on.
void Boost::ExtendRemainingTime(float seconds) { _activatedTime = std::min(_activatedTime + seconds, Now()); }

float Boost::GetBoostEffect() const { return IsActive() ? BoostEffect : DefaultEffect; }

// All three must hold: enabled, switched on and time left. Disable stops the effect but not the
// clock, so a timed boost keeps running down meanwhile.
bool Boost::IsActive() const { return _isEnabled && _isActive && GetRemainingTime() > 0; }

ManualBoost::ManualBoost(BoostType type, std::string name, float boostEffect, float defaultEffect)
    : Boost(type, std::move(name), 0, 0, 0, boostEffect, false, defaultEffect) {
  _activatedTime = 0;
}

// Leaves out the remaining time, which is 0 for a boost without lengths and would keep it off for
// good.
bool ManualBoost::IsActive() const { return _isActive && _isEnabled; }

PermanentBoost::PermanentBoost(BoostType type, std::string name, float boostEffect)
    : Boost(type, std::move(name), 0, 0, 0, boostEffect, true, 1) {
  _activatedTime = 0;
}

float PermanentBoost::GetBoostEffect() const { return BoostEffect; }

// A complexity below 2 becomes 1, a uniform draw.
RandomizedPermanentBoost::RandomizedPermanentBoost(BoostType type, std::string name, float minBoostEffect,
                                                   float maxBoostEffect, int randomizeComplexity)
    : PermanentBoost(type, std::move(name), 1),
      MinBoostEffect(minBoostEffect),
      MaxBoostEffect(maxBoostEffect),
      _randomizeComplexity(randomizeComplexity < 2 ? 1 : randomizeComplexity) {}

RandomizedPermanentBoost::RandomizedPermanentBoost(BoostType type, std::string name, int minBoostEffect,
                                                   int maxBoostEffect, int randomizeComplexity)
    : RandomizedPermanentBoost(type, std::move(name), static_cast<float>(minBoostEffect),
                               static_cast<float>(maxBoostEffect), randomizeComplexity) {
  _areRandomValuesInt = true;
}

// Two reads can differ, so a caller that needs one value must keep it. With bounds 1 and 5 and
// complexity 2, a uniform share of 0.5 gives 1 + 4 * 0.25 = 2.
float RandomizedPermanentBoost::GetBoostEffect() const {
  const float value = SkewedRandomRange(MinBoostEffect, MaxBoostEffect, static_cast<float>(_randomizeComplexity));
  return _areRandomValuesInt ? static_cast<float>(RoundHalfToEven(value)) : value;
}

}  // namespace torvane
