/*
 * Puts the rate, update and settings dialogs under the hub's menus, then creates a separate root
 * object carrying the settings handler and three backdrops. Dialogs and root are built inactive,
 * filled in, and activated last, so their components wake with their fields set. The hub learns of
 * a dialog twice: through its own panel field and through a registered main-menu entry with a
 * close callback. Callbacks that need the hub or a service instance check for it when they run,
 * and skip that step if it is gone. The settings panel is built before the handler, because the
 * handler is given the panel's locale text.
 */
#include "ui/service_menus.h"

#include <string>

#include "core/localization_keys.h"
#include "economy/level_manager_persistent_objects.h"
#include "engine/gear_sprite.h"
#include "engine/renderer_bitmap.h"
#include "engine/renderer_sprite.h"
#include "engine/ui_builder.h"
#include "services/game_settings_menu_handler.h"
#include "services/localization_text_component.h"
#include "services/rate_review_manager.h"
#include "services/service_menu_links.h"
#include "ui/persistent_ui_manager.h"
#include "ui/small_widgets.h"
#include "ui/ui_widgets.h"

namespace torvane {
namespace {

const Color PanelTint(0.12f, 0.15f, 0.22f, 0.97f);
const Color Yes(0.2f, 0.65f, 0.35f, 1);
const Color No(0.8f, 0.3f, 0.25f, 1);
const Color Plain(0.25f, 0.32f, 0.45f, 1);
// Far behind the board and under everything on it, wide enough for any board and window.
constexpr float BackgroundZ = 20;
constexpr float BackgroundSize = 400;
// The base colour of a backdrop uses this order and the shapes on it use one more, -99 over -100.
constexpr int BackgroundOrder = -100;

// Callers dereference the result unchecked, so pass only components whose object has a
// RectTransform.
RectTransform* RectOf(Component& component) { return component.GetGameObject().GetComponent<RectTransform>(); }

// Hands the services' requests to the hub while the hub lives.
class ServiceMenusLink : public Component, public IServiceMenus {
 public:
  void OpenRateOurGameMenu(float delaySeconds) override {
    // The link sits on the hub's own object, so the hub is looked up there at each request;
    // without one the request is dropped.
    if (PersistentUIManager* hub = GetGameObject().GetComponent<PersistentUIManager>()) {
      hub->OpenRateOurGameMenu(delaySeconds);
    }
  }
  void OpenUpdateAvailableMenu() override {
    if (PersistentUIManager* hub = GetGameObject().GetComponent<PersistentUIManager>()) hub->OpenUpdateAvailableMenu();
  }

 protected:
  // Registered from Awake until OnDestroy, so the services reach the hub through this component
  // just for its lifetime.
  void Awake() override { ServiceMenus::Set(this); }
  void OnDestroy() override { ServiceMenus::Clear(this); }
};

// A dimmed full-screen panel with a box in the middle, built asleep: activate its object
// once it is filled in.
template <typename Panel>
Panel* BuildDialog(const std::string& name, GameObject& parent, Vector2 boxSize, GameObject*& box) {
  Image* dim = ui::CreateImage(name, parent, Color(0, 0, 0, 0.55f));
  GameObject& object = dim->GetGameObject();
  // Put to sleep before the panel is added: the caller still has to set fields and add children
  // before anything wakes.
  object.SetActive(false);
  RectOf(*dim)->StretchToParent();
  Panel* panel = object.AddComponent<Panel>();
  panel->menuCanvasGroup = ui::AddCanvasGroup(object, 0, false, false);
  // The box is a child of the dimmed image, so activating or hiding the panel's object takes the
  // box and its contents along. It goes back through the reference parameter because the return
  // value is the panel.
  box = &ui::CreateImage("Box", object, PanelTint, nullptr, boxSize)->GetGameObject();
  return panel;
}

// Shows the key in the current locale from now on, and anew at every locale change.
void Localize(Text& text, const char* key) {
  // The callback is kept for later locale changes, so it holds a Ref and checks it rather than
  // trusting a raw pointer to the text.
  Ref<Text> target(&text);
  text.GetGameObject().AddComponent<LocalizedTextComponent>()->Bind(key, [target](const std::string& value) {
    if (Text* t = target.Get()) t->Value = value;
  });
}

Text* Title(GameObject& box, const char* key, float y) {
  Text* text = ui::CreateText("Title", box, "", 60);
  RectOf(*text)->Place({0.5f, 1}, {0, y}, {840, 100});
  Localize(*text, key);
  return text;
}

// A button labelled with a localization key (nullptr: no label).
MenuButton* Button(const std::string& name, GameObject& box, const char* labelKey, Color tint, Vector2 anchor,
                   Vector2 position, std::function<void()> onClick, Vector2 size = {360, 120}) {
  MenuButton* button = ui::CreateMenuButton(name, box, "", tint, std::move(onClick), size);
  RectOf(*button)->Place(anchor, position, size);
  // The label is created empty and filled by the localization binding. With a nullptr key it stays
  // empty, which lets a caller lay its own text over the button, as the language row does.
  if (Text* label = button->GetGameObject().GetComponentInChildren<Text>(true); label && labelKey) {
    Localize(*label, labelKey);
  }
  return button;
}

void BuildRateDialog(PersistentUIManager& hub, GameObject& menus) {
  GameObject* box = nullptr;
  auto* panel = BuildDialog<RateOurGameMenuPanel>("RateOurGameMenu", menus, {900, 520}, box);
  Title(*box, LocalizationKeys::RateGameQuestion, -110);
  Ref<PersistentUIManager> owner(&hub);
  Button("RateYes", *box, LocalizationKeys::RateGameYes, Yes, {0.5f, 0}, {-200, 70}, [owner] {
    // The answer goes to the review manager first and the dialog closes afterwards. The two checks
    // are independent: without a review manager the dialog still closes.
    if (RateReviewManager* review = RateReviewManager::Instance()) review->ReviewAccepted();
    if (owner) owner->CloseRateOurGameMenu(false);
  });
  Button("RateNo", *box, LocalizationKeys::RateGameNo, No, {0.5f, 0}, {200, 70}, [owner] {
    if (RateReviewManager* review = RateReviewManager::Instance()) review->ReviewDeclined();
    if (owner) owner->CloseRateOurGameMenu(false);
  });
  hub._rateOurGameMenuPanel = panel;
  // The hub can close this menu through the same method the buttons use. The buttons pass false,
  // while here the caller of the entry chooses whether the close is instant.
  hub.RegisterMainMenu({MainMenu::RateOurGame, panel, [owner](bool instant) {
                          if (owner) owner->CloseRateOurGameMenu(instant);
                        }});
  panel->GetGameObject().SetActive(true);
}

void BuildUpdateDialog(PersistentUIManager& hub, GameObject& menus) {
  GameObject* box = nullptr;
  auto* panel = BuildDialog<UpdateAvailableMenuPanel>("UpdateAvailableMenu", menus, {900, 560}, box);
  Title(*box, LocalizationKeys::UpdateAvailableTitle, -100);
  Text* hint = ui::CreateText("Hint", *box, "", 42, Color(0.8f, 0.85f, 0.95f, 1));
  Localize(*hint, LocalizationKeys::UpdateAvailableText);
  RectOf(*hint)->Place({0.5f, 1}, {0, -200}, {840, 80});
  Ref<PersistentUIManager> owner(&hub);
  // This button only opens the link and leaves the dialog open; closing is up to the other button.
  // The call is static, so it needs no handler instance.
  Button("UpdateStorePage", *box, LocalizationKeys::UpdateAvailableStorePage, Yes, {0.5f, 0}, {-200, 70},
         [] { GameSettingsMenuHandler::OpenLinkSetting(GameSettingsMenuHandler::StorePageUrlKey); });
  Button("UpdateClose", *box, LocalizationKeys::UpdateAvailableLater, Plain, {0.5f, 0}, {200, 70}, [owner] {
    if (owner) owner->CloseUpdateAvailableMenu(false);
  });
  hub._updateAvailableMenuPanel = panel;
  hub.RegisterMainMenu({MainMenu::UpdateAvailable, panel, [owner](bool instant) {
                          if (owner) owner->CloseUpdateAvailableMenu(instant);
                        }});
  panel->GetGameObject().SetActive(true);
}

// Calls an action of the settings handler, if there is one.
std::function<void()> OnHandler(void (GameSettingsMenuHandler::*action)()) {
  // The handler is looked up at the press, not when the button is built: CreateServiceMenus builds
  // the settings panel before it adds the handler, so an instance captured here could be missing.
  return [action] {
    if (GameSettingsMenuHandler* handler = GameSettingsMenuHandler::Instance()) (handler->*action)();
  };
}

// The sound row: its name and the switch, whose handle sits left for off and right for on.
void BuildSoundSwitch(GameObject& box, Vector2 anchor, Vector2 position, Vector2 size) {
  Image* row = ui::CreateImage("SettingsSound", box, Plain, nullptr, size);
  RectOf(*row)->Place(anchor, position, size);
  // The row is only a backing; it takes no input, so that the switch on it is the part that
  // reacts.
  row->RaycastTarget = false;
  Text* name = ui::CreateText("Label", row->GetGameObject(), "", 54, Color::White(), TextAlignment::Left);
  // The label gives up 300 units of the row to the switch: a 640-wide row leaves it 340, while the
  // track needs 180 plus its 30 margin.
  RectOf(*name)->Place({0, 0.5f}, {40, 0}, {size.X - 300, size.Y - 10});
  name->SetOneLine();
  Localize(*name, LocalizationKeys::SettingsSound);

  constexpr Vector2 Track{180, 84};
  Image* track = ui::CreateImage("SoundSwitch", row->GetGameObject(), Color(0.35f, 0.35f, 0.4f, 1), nullptr, Track);
  GameObject& object = track->GetGameObject();
  // The fields come before the switch wakes.
  object.SetActive(false);
  RectOf(*track)->Place({1, 0.5f}, {-30, 0}, Track);
  // With the pivot on the right edge, the -30 offset is the gap between the track and the row's
  // right end. In a 640-wide row the track spans 430 to 610.
  RectOf(*track)->Pivot = {1, 0.5f};
  Image* handle = ui::CreateImage("Handle", object, Color(0.75f, 0.75f, 0.78f, 1), Sprite::SoftCircle(), {72, 72});
  handle->RaycastTarget = false;
  // Starts in the off position: (180 - 84) / 2 puts the centre 48 left of the middle. The 72-wide
  // handle then spans -84 to -12 in a track that begins at -90, a margin of 6, the same as above
  // and below it.
  RectOf(*handle)->Place({0.5f, 0.5f}, {-(Track.X - Track.Y) / 2, 0}, {72, 72});
  Toggle* toggle = object.AddComponent<Toggle>();
  toggle->TargetGraphic = track;
  auto* sound = object.AddComponent<SwitchToggle>();
  sound->uiHandleRectTransform = RectOf(*handle);
  object.SetActive(true);
}

Text* BuildSettingsPanel(PersistentUIManager& hub, GameObject& menus) {
  GameObject* box = nullptr;
  auto* panel = BuildDialog<SettingsMenuPanel>("SettingsMenu", menus, {900, 1240}, box);
  Title(*box, LocalizationKeys::SettingsTitle, -70);
  const Vector2 top{0.5f, 1};
  const Vector2 size{640, 110};
  // Seven rows between the title and the close button; the box keeps to the height of a wide window.
  auto row = [](int i) { return Vector2{0, -180.0f - 122.0f * static_cast<float>(i)}; };
  BuildSoundSwitch(*box, top, row(0), size);
  Button("SettingsBackground", *box, LocalizationKeys::SettingsBackground, Plain, top, row(1),
         OnHandler(&GameSettingsMenuHandler::ToggleBackground), size);
  MenuButton* language = Button("SettingsLanguage", *box, nullptr, Plain, top, row(2),
                                OnHandler(&GameSettingsMenuHandler::ToggleLocale), size);
  Text* locale = ui::CreateText("LocaleName", language->GetGameObject(), "", 48);
  RectOf(*locale)->StretchToParent();
  // The text covers the whole button, so it is taken out of input and leaves the press to the
  // button beneath.
  locale->RaycastTarget = false;
  Button("SettingsStorePage", *box, LocalizationKeys::SettingsStorePage, Plain, top, row(3),
         OnHandler(&GameSettingsMenuHandler::OpenStorePage), size);
  Button("SettingsFeedback", *box, LocalizationKeys::SettingsFeedback, Plain, top, row(4),
         OnHandler(&GameSettingsMenuHandler::SendEmail), size);
  Button("SettingsTerms", *box, LocalizationKeys::SettingsTermsOfService, Plain, top, row(5),
         OnHandler(&GameSettingsMenuHandler::OpenTermsOfServicePage), size);
  Button("SettingsPrivacy", *box, LocalizationKeys::SettingsPrivacyPolicy, Plain, top, row(6),
         OnHandler(&GameSettingsMenuHandler::OpenPrivacyPolicyPage), size);
  Ref<PersistentUIManager> owner(&hub);
  Button("SettingsClose", *box, LocalizationKeys::MenuClose, No, {0.5f, 0}, {0, 60}, [owner] {
    if (owner) owner->CloseSettingsMenu(false);
  });
  // Goes through OnHandler like the buttons, so the panel can be given this callback before the
  // handler exists.
  panel->RefreshActiveLocale = OnHandler(&GameSettingsMenuHandler::RefreshActiveLocale);
  hub._settingsMenuPanel = panel;
  hub.RegisterMainMenu({MainMenu::Settings, panel, [owner](bool instant) {
                          if (owner) owner->CloseSettingsMenu(instant);
                        }});
  panel->GetGameObject().SetActive(true);

  // The hub's settings button, in the main screen's menu row, beneath the menus.
  GameObject* bar = &hub.GetGameObject();
  for (Transform* child : hub.GetTransform().Children()) {
    // Only direct children of the hub are searched. Without a "TopBar" the button goes on the
    // hub's own object.
    if (child->Owner().Name == "TopBar") bar = &child->Owner();
  }
  MenuButton* settings = ui::CreateMenuButton("SettingsButton", *bar, "\xE2\x9A\x99", Plain,
                                              [owner] {
                                                if (owner) owner->OpenSettingsMenu();
                                              },
                                              ui::MenuRowButtonSize);
  ui::PlaceInMenuRow(*RectOf(*settings), ui::MenuRowSlot::Settings);
  // Handed back because the handler that receives this text is created later, in
  // CreateServiceMenus.
  return locale;
}

SpriteRenderer* Shape(GameObject& background, const std::string& name, SpritePtr sprite, Color tint, Vector3 position,
                      float size, int order) {
  GameObject* object = GameObject::Create(name, &background);
  // The position is relative to the backdrop, so a shape with z 0 lies at the same depth as the
  // base. The sorting order, not the depth, decides which is drawn on top.
  object->GetTransform().LocalPosition = position;
  auto* picture = object->AddComponent<SpriteRenderer>();
  picture->Sprite = std::move(sprite);
  picture->Tint = tint;
  picture->Size = {size, size};
  picture->SortingOrder = order;
  return picture;
}

// A backdrop: a colour filling the view and a few shapes of its own on it.
GameObject* Backdrop(GameObject& parent, const std::string& name, Color base) {
  GameObject* background = GameObject::Create(name, &parent);
  background->GetTransform().LocalPosition = {0, 0, BackgroundZ};
  Shape(*background, "base", nullptr, base, {}, BackgroundSize, BackgroundOrder);
  return background;
}

std::vector<Ref<GameObject>> BuildBackgrounds(GameObject& root) {
  // The list holds references only; the backdrops themselves hang under the root object. The order
  // of the push_back calls is the order the settings handler receives.
  std::vector<Ref<GameObject>> backgrounds;
  // Slate: soft light pools.
  GameObject* slate = Backdrop(root, "Background_Slate", Color(0.1f, 0.11f, 0.14f, 1));
  const Vector3 pools[] = {{-3, 4, 0}, {3.5f, -1, 0}, {-2, -5, 0}};
  for (int i = 0; i < 3; ++i) {
    Shape(*slate, "pool_" + std::to_string(i), Sprite::SoftCircle(), Color(0.3f, 0.4f, 0.6f, 0.18f), pools[i], 7,
          BackgroundOrder + 1);
  }
  backgrounds.push_back(slate);
  // Workshop: warm wood with big idle gears behind the board.
  GameObject* workshop = Backdrop(root, "Background_Workshop", Color(0.22f, 0.15f, 0.1f, 1));
  GearLook big;
  big.ToothCount = 16;
  const Vector3 gears[] = {{-4, 5, 0}, {4.5f, -4, 0}};
  for (int i = 0; i < 2; ++i) {
    Shape(*workshop, "gear_" + std::to_string(i), GearSprite::Get(big), Color(0.45f, 0.3f, 0.18f, 0.35f), gears[i], 8,
          BackgroundOrder + 1);
  }
  backgrounds.push_back(workshop);
  // Night: deep blue with stars.
  GameObject* night = Backdrop(root, "Background_Night", Color(0.03f, 0.05f, 0.12f, 1));
  const Vector3 stars[] = {{-4, 6, 0}, {-1, 4, 0},    {2.5f, 6.5f, 0}, {4, 2, 0},   {-3.5f, -2, 0},
                           {1, -4, 0}, {3.5f, -6, 0}, {-1.5f, -7, 0},  {0.5f, 8, 0}};
  int n = 0;
  for (Vector3 star : stars) {
    // The running number gives the stars distinct names, star_0 to star_8.
    Shape(*night, "star_" + std::to_string(n++), Sprite::SoftCircle(), Color(1, 1, 0.85f, 0.7f), star, 0.35f,
          BackgroundOrder + 1);
  }
  backgrounds.push_back(night);
  return backgrounds;
}

}  // namespace

void CreateServiceMenus(PersistentUIManager& hub) {
  GameObject* menus = hub.MenusRoot.Get();
  // Without a menus root the dialogs are built directly under the hub's object.
  if (!menus) menus = &hub.GetGameObject();
  // Must be added to the hub's own object, since the link finds the hub among the components
  // beside it.
  hub.GetGameObject().AddComponent<ServiceMenusLink>();
  BuildRateDialog(hub, *menus);
  BuildUpdateDialog(hub, *menus);
  Text* locale = BuildSettingsPanel(hub, *menus);

  GameObject* root = GameObject::Create("PersistentBackground");
  // Kept inactive until the handler has its locale text and its backdrops. Activating the root
  // earlier would wake the handler with both still unset.
  root->SetActive(false);
  root->AddComponent<PersistentBackground>();
  auto* handler = root->AddComponent<GameSettingsMenuHandler>();
  handler->_settingsPanelLocaleText = locale;
  handler->backgrounds = BuildBackgrounds(*root);
  root->SetActive(true);
}

}  // namespace torvane
