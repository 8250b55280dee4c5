#pragma once

#include <string>

#include "economy/boost_type.h"

namespace torvane {

// A boost multiplies one quantity of the game (or names a gear power) for a while or for good.
// A timed boost can be taken three ways ("regular", "ad", "gem"), each with its own duration,
// and runs on game time. Boosts are never saved.
//
// A default-built Boost is the empty boost a slot holds before its first offer: every number 0,
// never in force, effect 0.
class Boost {
 public:
  Boost() = default;
  Boost(BoostType type, std::string name, int regularLength, int adLength, int gemLength, float boostEffect,
        bool permanent, float defaultEffect);
  virtual ~Boost() = default;

  BoostType Type = BoostType::XIncome;
  std::string Name;
  int lengthRegular = 0;
  int lengthAd = 0;
  int lengthGem = 0;
  int activeLength = 0;
  float BoostEffect = 0;
  float DefaultEffect = 0;

  // Starts (or restarts) it from now for the duration of the way it was taken; any other text
  // counts as "regular".
  void Activate(const std::string& boostedWith);
  void Deactivate();
  // Clamped to 0..activeLength.
  float GetRemainingTime() const;
  // Moves the start later; the remaining time never grows past the full length.
  void ExtendRemainingTime(float seconds);
  void Disable() { _isEnabled = false; }
  void Enable() { _isEnabled = true; }

  virtual float GetBoostEffect() const;
  virtual bool IsActive() const;

  // Switched on by the last Activate and not yet deactivated, whether or not it is still in force.
  bool IsSwitchedOn() const { return _isActive; }
  // Game time at which the current activation ends.
  float GetEndTime() const { return _activatedTime + static_cast<float>(activeLength); }

 protected:
  bool _isActive = false;
  float _activatedTime = 0;
  bool _isEnabled = false;
};

// Switched on and off by its owner; no timer.
class ManualBoost : public Boost {
 public:
  ManualBoost(BoostType type, std::string name, float boostEffect, float defaultEffect);
  bool IsActive() const override;
};

// Its effect always applies; as it has no length it never counts as in force, so a slot holding
// one is free.
class PermanentBoost : public Boost {
 public:
  PermanentBoost(BoostType type, std::string name, float boostEffect);
  float GetBoostEffect() const override;
};

// A permanent boost whose effect is drawn anew on every read, pulled toward the lower bound.
class RandomizedPermanentBoost : public PermanentBoost {
 public:
  RandomizedPermanentBoost(BoostType type, std::string name, float minBoostEffect, float maxBoostEffect,
                           int randomizeComplexity);
  // The drawn value is rounded to a whole number.
  RandomizedPermanentBoost(BoostType type, std::string name, int minBoostEffect, int maxBoostEffect,
                           int randomizeComplexity);
  float GetBoostEffect() const override;

  float MinBoostEffect = 0;
  float MaxBoostEffect = 0;

 private:
  bool _areRandomValuesInt = false;
  int _randomizeComplexity = 1;
};

}  // namespace torvane
