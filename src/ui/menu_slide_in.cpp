/*
 * Slides one object between its resting height and HiddenY with one-second tweens, switching it on
 * before the rise and off once the drop has ended.
 */
#include "ui/menu_slide_in.h"

#include "engine/tweens.h"

namespace torvane {

void MenuSlideIn::Awake() {
  menu = menuCanvas;
  if (GameObject* m = menu.Get()) m->GetTransform().LocalPosition.Y = HiddenY;
}

void MenuSlideIn::OpenMenu() {
  GameObject* canvas = menuCanvas.Get();
  GameObject* m = menu.Get();
  if (!canvas || !m) return;
  canvas->SetActive(true);
  Tweens::LocalMoveY(m->GetTransform(), 0, 1).SetEase(Ease::OutBounce);
}

void MenuSlideIn::CloseMenu() {
  GameObject* m = menu.Get();
  if (!m) return;
  // Held as a Ref and looked up again when the slide ends.
  Ref<GameObject> canvas = menuCanvas;
  Tweens::LocalMoveY(m->GetTransform(), HiddenY, 1).SetEase(Ease::Linear).OnComplete([canvas] {
    if (GameObject* c = canvas.Get()) c->SetActive(false);
  });
}

}  // namespace torvane
