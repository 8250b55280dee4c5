#pragma once

#include <functional>
#include <vector>

#include "engine/event.h"
#include "engine/ui_selectable.h"

namespace torvane {

// An on/off control: a click flips IsOn and raises OnValueChanged; the checkmark graphic
// is shown while on.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Ref<Graphic> Checkmark;
  Event<bool> OnValueChanged;
  void AddListener(std::function<void(bool)> handler) {
    listeners.push_back(OnValueChanged.Subscribe(std::move(handler)));
  }

  bool IsOn() const { return isOn; }
  // Raises OnValueChanged when the value changes.
  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value);

  void OnPointerClick(PointerEventData& eventData) override;

 protected:
  void Awake() override;

 private:
  void ShowCheckmark();
  bool isOn = false;
  std::vector<Subscription> listeners;
};

}  // namespace torvane
