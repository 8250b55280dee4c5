#pragma once

#include <functional>
#include <vector>

#include "engine/event.h"
#include "engine/ui_selectable.h"

namespace torvane {

// A control that raises OnClick when pressed and released on it while interactable.
class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> OnClick;
  // Subscribes a handler that lives as long as the button (menus built in code).
  void AddListener(std::function<void()> handler) { listeners.push_back(OnClick.Subscribe(std::move(handler))); }

  void OnPointerClick(PointerEventData& eventData) override;

 private:
  std::vector<Subscription> listeners;
};

}  // namespace torvane
