/*
 * Builds the store, its reminder, the merge options, the gear deletion and the wheel of fortune as
 * object trees, with the main screen buttons that open them. CreateStoreMenus is the entry point:
 * it makes the two buttons, runs one builder per menu, stores each panel in the hub and then
 * registers them. Each builder gets a sleeping panel from PanelShell, fills in its fields and
 * activates it last. Button callbacks hold a Ref to the hub or the scroll handler and test it
 * before use. CreateGigaMergeButton works apart from this, on the board's canvas, and looks the
 * hub up when tapped.
 */
#include "ui/store_builder.h"

#include <cmath>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "board/gear_handler.h"
#include "board/giga_merge_master.h"
#include "core/localization_keys.h"
#include "engine/renderer_bitmap.h"
#include "engine/ui_builder.h"
#include "engine/ui_scroll_view.h"
#include "services/hustle_platform_handler.h"
#include "services/localization_text_component.h"
#include "ui/attention_effects.h"
#include "ui/giga_merge_market_link.h"
#include "ui/market_builder.h"
#include "ui/persistent_ui_manager.h"
#include "ui/small_widgets.h"
#include "ui/store_reminder.h"
#include "ui/ui_widgets.h"

namespace torvane {
namespace {

const Color Dim(0, 0, 0, 0.6f);
const Color PanelTint(0.12f, 0.15f, 0.22f, 0.97f);
const Color RowTint(0.18f, 0.22f, 0.32f, 1);
const Color BuyTint(0.2f, 0.6f, 0.35f, 1);
const Color GemBuyTint(0.25f, 0.45f, 0.8f, 1);
const Color CloseTint(0.8f, 0.3f, 0.25f, 1);
const Color Gold(1.0f, 0.8f, 0.2f, 1);
const Color GemTint(0.35f, 0.85f, 1.0f, 1);
const Color MarkTint(0.95f, 0.25f, 0.2f, 1);
const Color ButtonTint(0.22f, 0.28f, 0.42f, 1);
const std::string Gem = "\xE2\x99\xA6";    // a diamond suit
const std::string Star = "\xE2\x98\x85";   // a black star
const std::string Check = "\xE2\x9C\x94";  // a heavy check mark
const std::string Cross = "\xE2\x9C\x96";  // a heavy multiplication x

// The distance from one row's top to the next. The row itself is drawn 20 shorter, 210 high, which
// leaves the gap between rows.
constexpr float RowHeight = 230;
constexpr float HeaderHeight = 80;

// The free entries and the gem-priced items of the store.
struct FreeItem {
  const char* Name;
  const char* ProductId;
  // Goes to the entry's totalFreeAllowed.
  int Allowed;
};
constexpr FreeItem FreeItems[] = {{"FreeCoinEntry", "free_coin", 3}, {"FreeGemEntry", "free_gem", 5}};
struct GearItem {
  const char* Name;
  const char* ProductId;
  // Serves twice: as the number printed in the row and as the entry's rewardGearLevel, so the two
  // cannot differ.
  int Power;
  int64_t Gems;
};
// Priced against the other gem prices (30 an upgrade or a boost, 50 to 200 a tier, 250 a spin), so
// that the starting gems cannot jump a new player far past the gears merged so far.
constexpr GearItem GearItems[] = {{"GemGear8Entry", "gem_gear_8", 8, 200}, {"GemGear14Entry", "gem_gear_14", 14, 800}};
struct TimeWarpItem {
  const char* Name;
  const char* ProductId;
  // Keep this a whole number of hours: the row's label divides by 3600 and drops the rest, so 5400
  // would read as 1 hour while the entry still gets 5400 seconds.
  int64_t Seconds;
  int64_t Gems;
};
constexpr TimeWarpItem TimeWarpItems[] = {{"TimeWarp1hEntry", "gem_time_warp_1h", 3600, 80},
                                          {"TimeWarp8hEntry", "gem_time_warp_8h", 28800, 400}};

// The wheel's slots, clockwise from the top.
struct SlotKind {
  WOFSlotType Type;
  WOFSlotTier Tier;
};
// The index sets the place: with eight entries, entry i sits i * 45 degrees clockwise from the
// top. The slice width follows the number of entries, so adding one narrows them all.
constexpr SlotKind WheelSlots[] = {
    {WOFSlotType::Gem, WOFSlotTier::Common},    {WOFSlotType::Coin, WOFSlotTier::Common},
    {WOFSlotType::Gear, WOFSlotTier::Common},   {WOFSlotType::Gem, WOFSlotTier::Rare},
    {WOFSlotType::Coin, WOFSlotTier::Rare},     {WOFSlotType::Gear, WOFSlotTier::Rare},
    {WOFSlotType::Gem, WOFSlotTier::Legendary}, {WOFSlotType::Coin, WOFSlotTier::Legendary},
};
// Used in turn by slot index, so slot 4 has the tint of slot 0. Neighbours must differ round the
// whole circle: with eight slots the last has tint 3 beside tint 0, but nine would put tint 0 next
// to itself.
const Color SlotTints[] = {Color(0.85f, 0.35f, 0.3f, 1), Color(0.95f, 0.7f, 0.25f, 1), Color(0.3f, 0.65f, 0.4f, 1),
                           Color(0.3f, 0.5f, 0.85f, 1)};
constexpr float WheelSize = 760;

// Keeps a button's hold subscriptions for as long as the button lives.
class HoldBinding : public Component {
 public:
  std::vector<Subscription> Subscriptions;
};

// Callers use the result without a test, so pass only components whose object has a RectTransform.
RectTransform* RectOf(Component& component) { return component.GetGameObject().GetComponent<RectTransform>(); }

Image* Decoration(const std::string& name, GameObject& parent, Color tint, SpritePtr sprite, Vector2 size) {
  Image* image = ui::CreateImage(name, parent, tint, std::move(sprite), size);
  // These pictures often lie over a button and must not take the taps meant for it.
  image->RaycastTarget = false;
  return image;
}

Text* Label(const std::string& name, GameObject& parent, const std::string& value, float size, Vector2 anchor,
            Vector2 position, Vector2 box, Color tint = Color::White()) {
  Text* text = ui::CreateText(name, parent, value, size, tint);
  // The size parameter is the size of the letters; the box is the room they are laid out in.
  RectOf(*text)->Place(anchor, position, box);
  return text;
}

// The localized "free", kept up with the language.
Text* FreeLabel(const std::string& name, GameObject& parent, float size, Vector2 anchor, Vector2 position,
                Vector2 box) {
  Text* text = Label(name, parent, "", size, anchor, position, box);
  // The callback keeps a bare pointer to the text. That holds because the component sits on the
  // text's own object, so the two go together.
  text->GetGameObject().AddComponent<LocalizedTextComponent>()->Bind(LocalizationKeys::LowercaseFreeText,
                                                                     [text](const std::string& t) { text->Value = t; });
  return text;
}

// A number of hours with the language's hour unit, kept up with the language.
Text* HoursLabel(const std::string& name, GameObject& parent, int64_t hours, float size, Vector2 anchor,
                 Vector2 position, Vector2 box) {
  Text* text = Label(name, parent, "", size, anchor, position, box);
  // Only the unit changes with the language, so the number is made once and copied into the
  // callback, which outlives this call. With 8 hours and a unit of "h" the label reads "8h".
  const std::string number = std::to_string(hours);
  text->GetGameObject().AddComponent<LocalizedTextComponent>()->Bind(
      LocalizationKeys::HourAbbreviation, [text, number](const std::string& unit) { text->Value = number + unit; });
  return text;
}

// A hard-edged white disc, the wheel's face and its slices.
SpritePtr Disc() {
  constexpr int Size = 256;
  // The static makes this one sprite for the whole program, shared by the wheel's face and all its
  // slices.
  static const SpritePtr disc = Sprite::DrawnAhead(Size, Size, [] {
    Bitmap bitmap(Size, Size);
    const float r = Size / 2.0f;
    for (int y = 0; y < Size; ++y) {
      for (int x = 0; x < Size; ++x) {
        // Distances are taken from pixel centres, so the first column lies at -127.5 and the last
        // at 127.5, which keeps the disc symmetric.
        const float dx = static_cast<float>(x) + 0.5f - r, dy = static_cast<float>(y) + 0.5f - r;
        const float d = std::sqrt(dx * dx + dy * dy);
        // The last pixel before the rim fades: at a distance of 127 or less the alpha is 1, at
        // 127.5 it is 0.5, and at 128 it is 0. Pixels farther out are not written.
        if (d <= r) bitmap.SetPixel(x, y, Color(1, 1, 1, std::fmin(1.0f, r - d)));
      }
    }
    return bitmap;
  });
  return disc;
}

// A full-screen dimmed panel of type T with a box in the middle, built asleep: activate the
// returned object once its fields are set.
template <typename T>
T* PanelShell(const std::string& name, GameObject& parent, Vector2 boxSize, GameObject*& box) {
  Image* dim = ui::CreateImage(name, parent, Dim);
  GameObject& object = dim->GetGameObject();
  // Put to sleep before the panel component is added, so that T does not wake until the builder
  // has set its fields and activates the object.
  object.SetActive(false);
  RectOf(*dim)->StretchToParent();
  T* panel = object.AddComponent<T>();
  panel->menuCanvasGroup = ui::AddCanvasGroup(object, 0, false, false);
  // The box goes back through the reference parameter. Builders put their content in it, while the
  // panel component stays on the dimmed object around it.
  box = &ui::CreateImage("Box", object, PanelTint, nullptr, boxSize)->GetGameObject();
  return panel;
}

MenuButton* CloseButton(const std::string& name, GameObject& box, std::function<void()> onClick) {
  // The callback is moved into the button. The cross sits at the box's top right corner, 20 in
  // from both edges.
  MenuButton* close = ui::CreateMenuButton(name, box, Cross, CloseTint, std::move(onClick), {110, 110});
  RectOf(*close)->Place({1, 1}, {-20, -20}, {110, 110});
  return close;
}

// A still gear picture for a menu: a showcase gear drawn as an interface image.
GearHandler* ShowcaseGear(const std::string& name, GameObject& parent, Vector2 anchor, Vector2 position, float size) {
  RectTransform* rect = ui::CreateElement(name, parent, {size, size});
  rect->Place(anchor, position, {size, size});
  GameObject& object = rect->GetGameObject();
  const bool wasActive = object.ActiveSelf();
  // The object sleeps while its parts are made, so the view finds its gear, picture and label set
  // when it wakes. The earlier state is put back afterwards; under a sleeping panel the gear still
  // waits for the panel.
  object.SetActive(false);
  Image* picture = Decoration("Picture", object, Color::White(), nullptr, {size, size});
  RectOf(*picture)->StretchToParent();
  // The number scales with the picture: a store gear of 180 gets letters of 57.6, the deletion
  // menu's gear of 260 gets 83.2.
  Text* power = ui::CreateText("Power", object, "", size * 0.32f, Color(0.1f, 0.1f, 0.12f, 1));
  RectOf(*power)->StretchToParent();
  GearHandler* gear = object.AddComponent<GearHandler>();
  auto* view = object.AddComponent<GearShowcaseView>();
  view->gear = gear;
  view->picture = picture;
  view->label = power;
  object.SetActive(wasActive);
  // Set only now, when the gear and its view are both in place and linked.
  gear->SetGearState(GearState::Showcase);
  return gear;
}

// One row of the store: its background and its buy button, which calls the entry's Purchase.
GameObject& EntryRow(const std::string& name, GameObject& content, float top, Color buyTint, MenuButton*& buy,
                     Image*& background) {
  background = ui::CreateImage(name, content, RowTint, nullptr, {900, RowHeight - 20});
  // The top parameter counts downwards from the content's upper edge, while y grows upwards, hence
  // the minus. The first gear row has top 620 and so lies at y -620.
  RectOf(*background)->Place({0.5f, 1}, {0, -top}, {900, RowHeight - 20});
  GameObject& row = background->GetGameObject();
  // Made without a callback, because the entry it must call does not exist yet. WireBuy adds the
  // listener once the caller has added the entry to the row.
  buy = ui::CreateMenuButton(name + "Buy", row, "", buyTint, nullptr, {280, 150});
  RectOf(*buy)->Place({1, 0.5f}, {-20, 0}, {280, 150});
  return row;
}

// A gem item's buy button dims while the gems do not reach; a tap on it still says so.
void DimmableBuy(MenuButton& buy) {
  buy._clickAlwaysActive = true;
  // As the last sibling the shadow is drawn over the button's labels. Call this after the cost and
  // gem labels have been added, or they would stay bright on top of it.
  if (Image* shadow = buy.DisabledShadow()) shadow->GetTransform().SetAsLastSibling();
}

void WireBuy(MenuButton& buy, IAPEntry& entry) {
  // One listener serves the free, gear and time warp entries through their common base. The Ref
  // makes a tap do nothing once the entry is gone.
  Ref<IAPEntry> ref(&entry);
  buy.AddListener([ref] {
    if (IAPEntry* e = ref.Get()) e->Purchase();
  });
}

HustlePlatformHandler* AdBadge(GameObject& parent) {
  RectTransform* rect = ui::CreateElement("AdBadge", parent, {90, 90});
  rect->Place({0, 0.5f}, {10, 0}, {90, 90});
  GameObject& object = rect->GetGameObject();
  // Asleep until both icons are assigned, so the handler does not wake without them.
  object.SetActive(false);
  Image* watch = Decoration("WatchAd", object, Color(1, 1, 1, 0.25f), Sprite::SoftCircle(), {80, 80});
  Text* play = ui::CreateText("Play", watch->GetGameObject(), "\xE2\x96\xB6", 50, Color::White());
  RectOf(*play)->StretchToParent();
  // The badge lies on the buy button, so its sign, like its two circles, lets taps through to the
  // button.
  play->RaycastTarget = false;
  Image* loading = Decoration("Loading", object, Color(1, 1, 1, 0.7f), Sprite::SoftCircle(), {60, 60});
  auto* badge = object.AddComponent<HustlePlatformHandler>();
  badge->watchAdsIcon = watch;
  badge->adLoadingIcon = loading;
  object.SetActive(true);
  return badge;
}

StoreMenuPanel* BuildStore(PersistentUIManager& hub) {
  GameObject* box = nullptr;
  StoreMenuPanel* store = PanelShell<StoreMenuPanel>("StoreMenu", *hub.MenusRoot, {1000, 1600}, box);
  Ref<PersistentUIManager> owner(&hub);
  CloseButton("StoreClose", *box, [owner] {
    if (owner) owner->CloseStoreMenu(false);
  });
  store->moneyText = Label("Coins", *box, "", 54, {0, 1}, {220, -70}, {380, 80}, Gold);
  store->gemsText = Label("Gems", *box, "", 54, {0.5f, 1}, {60, -70}, {300, 80}, GemTint);

  // Counted from the tables, so a new item lengthens the list by itself.
  const int rows = static_cast<int>(std::size(FreeItems) + std::size(GearItems) + std::size(TimeWarpItems));
  // Two headers and six rows give 2 * 80 + 6 * 230 = 1540. This must match the steps added to top
  // below, or the last rows could not be scrolled into view.
  const float contentHeight = 2 * HeaderHeight + static_cast<float>(rows) * RowHeight;
  ScrollView* list = ui::CreateScrollView("StoreList", *box, {940, 1240}, true, contentHeight);
  RectOf(*list)->Place({0.5f, 1}, {0, -300}, {940, 1240});
  GameObject& content = list->Content->GetGameObject();
  auto* scroll = list->GetGameObject().AddComponent<StoreMenuScrollHandler>();
  // Section 0 (free) at the top; section 1 (gem items) as far down as the list goes.
  scroll->activationPositions = {{0, 1}, {0, 0}};
  store->storeMenuScrollHandler = scroll;

  Ref<StoreMenuScrollHandler> scrollRef(scroll);
  MenuButton* freeTab = ui::CreateMenuButton("StoreTabFree", *box, "", ButtonTint,
                                             [scrollRef] {
                                               // The argument is an index into activationPositions,
                                               // so the order of the tabs and of that list must
                                               // agree.
                                               if (scrollRef) scrollRef->ScrollToPositionSmoothly(0);
                                             },
                                             {300, 100});
  RectOf(*freeTab)->Place({0.5f, 1}, {-170, -180}, {300, 100});
  FreeLabel("Free", freeTab->GetGameObject(), 46, {0.5f, 0.5f}, {0, 0}, {280, 90});
  MenuButton* gemTab = ui::CreateMenuButton("StoreTabGems", *box, Gem, ButtonTint,
                                            [scrollRef] {
                                              // The window shows 1240 of the 1540, so the list can
                                              // move by 300. The gem header starts at 540 and
                                              // therefore comes to rest 240 below the window's
                                              // top, with the last row fully in view.
                                              if (scrollRef) scrollRef->ScrollToPositionSmoothly(1);
                                            },
                                            {300, 100});
  RectOf(*gemTab)->Place({0.5f, 1}, {170, -180}, {300, 100});

  // The running distance from the content's upper edge, raised after each header and row: the free
  // rows start at 80 and 310, the gem header at 540, the gear rows at 620 and 850, the time warps
  // at 1080 and 1310.
  float top = 0;
  FreeLabel("FreeHeader", content, 48, {0.5f, 1}, {0, -top - 10}, {600, 60});
  top += HeaderHeight;
  for (const FreeItem& item : FreeItems) {
    MenuButton* buy = nullptr;
    Image* background = nullptr;
    GameObject& row = EntryRow(item.Name, content, top, BuyTint, buy, background);
    top += RowHeight;
    // The id is made a std::string so that the characters are compared, not the addresses. The gem
    // entry's amount gets the gem tint, any other the coin gold.
    Text* amount = Label("Amount", row, "", 60, {0, 0.5f}, {40, 0}, {420, 90},
                         std::string(item.ProductId) == FreeIAPEntry::FreeGemProductId ? GemTint : Gold);
    // With the pivot on the left edge, x 40 is where the box begins, however wide it is.
    RectOf(*amount)->Pivot = {0, 0.5f};
    // Shifted 40 to the right to leave room for the ad badge at the button's left edge.
    Text* remaining = Label("Remaining", buy->GetGameObject(), "", 40, {0.5f, 0.5f}, {40, 0}, {190, 80});
    // In the button while it cools down, so the button says when it is ready again.
    Text* countdown = Label("Countdown", buy->GetGameObject(), "", 36, {0.5f, 0.5f}, {0, 0}, {260, 80});
    // A child of the row, not of the button: the button is in the list of objects to disable, and
    // the check mark has to show in its place when that happens.
    Text* claimed = Label("AllClaimed", row, Check, 70, {1, 0.5f}, {-160, 0}, {120, 120}, BuyTint);
    Image* mark = Decoration("Attention", row, MarkTint, Sprite::SoftCircle(), {40, 40});
    RectOf(*mark)->Place({1, 1}, {-10, -10}, {40, 40});
    HustlePlatformHandler* badge = AdBadge(buy->GetGameObject());

    // The whole store still sleeps, so the fields can be set after the component is added, with no
    // need to put each row to sleep.
    auto* entry = row.AddComponent<FreeIAPEntry>();
    entry->productId = item.ProductId;
    entry->totalFreeAllowed = item.Allowed;
    entry->amountToRewardText = amount;
    entry->allClaimedIcon = &claimed->GetGameObject();
    entry->hustleIcon = badge;
    entry->freeRemainingText = remaining;
    entry->remainingTimeToNextFreeText = countdown;
    entry->attentionObjects = {&mark->GetGameObject()};
    entry->imagesToDarkenAfterDisabled = {background, buy->buttonImage.Get()};
    entry->objectsToDisableAfterDisabled = {&buy->GetGameObject()};
    WireBuy(*buy, *entry);
    // An entry left out of this list would not be refreshed when the store opens.
    store->iapEntriesToRefreshOnOpen.emplace_back(entry);
  }

  Label("GemHeader", content, Gem, 56, {0.5f, 1}, {0, -top - 10}, {600, 60}, GemTint);
  top += HeaderHeight;
  for (const GearItem& item : GearItems) {
    MenuButton* buy = nullptr;
    Image* background = nullptr;
    GameObject& row = EntryRow(item.Name, content, top, GemBuyTint, buy, background);
    top += RowHeight;
    Text* cost = Label("Cost", buy->GetGameObject(), "", 56, {0.5f, 0.5f}, {-30, 0}, {200, 120});
    Label("GemIcon", buy->GetGameObject(), Gem, 56, {1, 0.5f}, {-20, 0}, {60, 90}, GemTint);
    // Comes after both labels, so that the shadow ends up above them.
    DimmableBuy(*buy);
    GearHandler* showcase = ShowcaseGear("Showcase", row, {0, 0.5f}, {120, 0}, 180);
    Label("Power", row, std::to_string(item.Power), 60, {0, 0.5f}, {360, 0}, {200, 90});
    auto* entry = row.AddComponent<GearsIAPEntry>();
    entry->productId = item.ProductId;
    entry->gemCost = item.Gems;
    entry->costText = cost;
    // Gem entries are given their button, as it stays tappable when the gems fall short. The free
    // entries instead list theirs among the objects to disable.
    entry->buyButton = buy;
    entry->rewardGearLevel = item.Power;
    entry->gearToBeBoughtShowcase = showcase;
    // The button's image is left out, unlike in the free rows: this button has its own shadow for
    // dimming.
    entry->imagesToDarkenAfterDisabled = {background};
    WireBuy(*buy, *entry);
    store->iapEntriesToRefreshOnOpen.emplace_back(entry);
  }
  for (const TimeWarpItem& item : TimeWarpItems) {
    MenuButton* buy = nullptr;
    Image* background = nullptr;
    GameObject& row = EntryRow(item.Name, content, top, GemBuyTint, buy, background);
    top += RowHeight;
    Text* cost = Label("Cost", buy->GetGameObject(), "", 56, {0.5f, 0.5f}, {-30, 0}, {200, 120});
    Label("GemIcon", buy->GetGameObject(), Gem, 56, {1, 0.5f}, {-20, 0}, {60, 90}, GemTint);
    DimmableBuy(*buy);
    // 3600 seconds give 1 and 28800 give 8.
    HoursLabel("Hours", row, item.Seconds / 3600, 56, {0, 0.5f}, {60, 40}, {180, 90});
    Text* reward = Label("Reward", row, "", 52, {0, 0.5f}, {60, -45}, {520, 80}, Gold);
    reward->Alignment = TextAlignment::Left;
    reward->GetGameObject().AddComponent<StorePriceAttentionDrawer>();
    auto* entry = row.AddComponent<TimeWarpIAPEntry>();
    entry->productId = item.ProductId;
    entry->gemCost = item.Gems;
    entry->costText = cost;
    entry->buyButton = buy;
    entry->timeWarpSeconds = item.Seconds;
    entry->rewardAmountText = reward;
    entry->imagesToDarkenAfterDisabled = {background};
    WireBuy(*buy, *entry);
    store->iapEntriesToRefreshOnOpen.emplace_back(entry);
  }
  // The reminder's check comes the frame after every entry has been set up.
  store->GetGameObject().AddComponent<StoreReminder>();
  // The entries, showcase gears and reminder wake from here on, with all their fields set.
  // Anything new in the store has to be built above this line.
  store->GetGameObject().SetActive(true);
  return store;
}

ReminderForStoreMenuPanel* BuildReminder(PersistentUIManager& hub) {
  GameObject* box = nullptr;
  auto* reminder = PanelShell<ReminderForStoreMenuPanel>("ReminderForStoreMenu", *hub.MenusRoot, {800, 700}, box);
  Ref<PersistentUIManager> owner(&hub);
  CloseButton("ReminderClose", *box, [owner] {
    if (owner) owner->CloseReminderForStoreMenu(false);
  });
  Label("Gift", *box, Gem, 160, {0.5f, 0.5f}, {0, 130}, {300, 220}, GemTint);
  FreeLabel("Free", *box, 70, {0.5f, 0.5f}, {0, -20}, {600, 100});
  // A tap calls only OpenStoreMenu; what then becomes of the reminder is up to the hub.
  MenuButton* open = ui::CreateMenuButton("ReminderOpenStore", *box, "\xE2\x96\xB6", BuyTint,
                                          [owner] {
                                            if (owner) owner->OpenStoreMenu();
                                          },
                                          {420, 140});
  RectOf(*open)->Place({0.5f, 0}, {0, 60}, {420, 140});
  reminder->GetGameObject().SetActive(true);
  return reminder;
}

GigaMergeMasterMenuPanel* BuildGigaMergeMenu(PersistentUIManager& hub) {
  GameObject* box = nullptr;
  auto* menu = PanelShell<GigaMergeMasterMenuPanel>("GigaMergeMenu", *hub.MenusRoot, {900, 700}, box);
  Ref<PersistentUIManager> owner(&hub);
  CloseButton("GigaMergeMenuClose", *box, [owner] {
    if (owner) owner->CloseGigaMergeMasterMenu(false);
  });
  Label("Title", *box, "\xC2\xBB " + Star, 70, {0.5f, 1}, {0, -90}, {600, 100});
  // Options count from 1, as MergeLimit and the hub's click method take them, while optionImages
  // counts from 0. The callback copies the number, so each button keeps its own.
  for (int option = 1; option <= 3; ++option) {
    const std::string limit = std::to_string(market::GigaMergeMaster::MergeLimit(option));
    MenuButton* button = ui::CreateMenuButton("GigaMergeOption" + std::to_string(option), *box, limit, ButtonTint,
                                              [owner, option] {
                                                if (owner) owner->OnClickGigaMergeMasterConfiguration(option);
                                              },
                                              {240, 200});
    // The offsets are -270, 0 and 270. With buttons 240 wide that leaves gaps of 30.
    RectOf(*button)->Place({0.5f, 0.5f}, {static_cast<float>(option - 2) * 270, -40}, {240, 200});
    // Each bar starts in the menu's unselected colour; the menu reaches it through optionImages.
    Image* highlight = Decoration("Highlight", button->GetGameObject(), menu->unselectedColor, nullptr, {220, 22});
    RectOf(*highlight)->Place({0.5f, 0}, {0, 12}, {220, 22});
    menu->optionImages[static_cast<size_t>(option - 1)] = highlight;
  }
  menu->GetGameObject().SetActive(true);
  return menu;
}

DeleteGearMenuPanel* BuildDeleteGearMenu(PersistentUIManager& hub) {
  GameObject* box = nullptr;
  auto* menu = PanelShell<DeleteGearMenuPanel>("DeleteGearMenu", *hub.MenusRoot, {900, 800}, box);
  Ref<PersistentUIManager> owner(&hub);
  menu->_gearToBeDeletedText = Label("GearSpec", *box, "", 52, {0.5f, 1}, {0, -90}, {800, 120});
  menu->_gearToBeDeletedText->SetOneLine();
  // Built with no gear chosen. The menu keeps the pointer so that the picture can be set for the
  // gear in question.
  menu->_gearToBeDeleted = ShowcaseGear("Gear", *box, {0.5f, 0.5f}, {0, 30}, 260);
  MenuButton* confirm = ui::CreateMenuButton("DeleteGearConfirm", *box, Check, BuyTint,
                                             [owner] {
                                               if (owner) owner->OnClickDeleteGear();
                                             },
                                             {320, 130});
  // Confirm and cancel lie at -190 and 190 and are 320 wide, so 60 is left between them.
  RectOf(*confirm)->Place({0.5f, 0}, {-190, 50}, {320, 130});
  MenuButton* cancel = ui::CreateMenuButton("DeleteGearCancel", *box, Cross, CloseTint,
                                            [owner] {
                                              if (owner) owner->CloseDeleteGearMenu(false);
                                            },
                                            {320, 130});
  RectOf(*cancel)->Place({0.5f, 0}, {190, 50}, {320, 130});
  menu->GetGameObject().SetActive(true);
  return menu;
}

// A free spin's button: "free" with its ready star, or its waiting time and a dimmed star.
MenuButton* FreeSpinButton(const std::string& name, GameObject& box, float x, int periodHours,
                           std::function<void()> onClick, Text*& cooldown, GameObject*& readyIcon,
                           GameObject*& waitingIcon) {
  // The callback also runs while the spin is not ready, so it has to tell the two cases apart
  // itself.
  MenuButton* button = ui::CreateMenuButton(name, box, "", BuyTint, std::move(onClick), {290, 200});
  RectOf(*button)->Place({0.5f, 0}, {x, 50}, {290, 200});
  // Its look follows the wait; a tap while waiting explains why nothing happens.
  button->_clickAlwaysActive = true;
  GameObject& object = button->GetGameObject();
  FreeLabel("Free", object, 44, {0.5f, 1}, {0, -14}, {270, 60});
  // The period serves this label alone; nothing here sets the wait itself.
  HoursLabel("Period", object, periodHours, 34, {0.5f, 1}, {0, -66}, {270, 50});
  // The waiting time and the ready star share the same spot on the button's lower edge, so only
  // one of them may show at a time. The small dimmed star sits in the corner and can stand beside
  // the time.
  cooldown = Label("Cooldown", object, "", 34, {0.5f, 0}, {0, 14}, {270, 60});
  readyIcon = &Label("Ready", object, Star, 60, {0.5f, 0}, {0, 14}, {120, 70}, Gold)->GetGameObject();
  waitingIcon =
      &Label("Waiting", object, Star, 36, {1, 1}, {-10, -10}, {50, 50}, Color(1, 1, 1, 0.35f))->GetGameObject();
  return button;
}

WheelOfFortuneMenuPanel* BuildWheel(PersistentUIManager& hub, AttentionScalerGuy& marker) {
  GameObject* box = nullptr;
  auto* wheel = PanelShell<WheelOfFortuneMenuPanel>("WheelMenu", *hub.MenusRoot, {1000, 1500}, box);
  Ref<PersistentUIManager> owner(&hub);
  CloseButton("WheelClose", *box, [owner] {
    if (owner) owner->CloseWheelOfFortuneMenu();
  });
  RectTransform* area = ui::CreateElement("WheelArea", *box, {WheelSize, WheelSize});
  area->Place({0.5f, 0.5f}, {0, 170}, {WheelSize, WheelSize});
  GameObject& areaObject = area->GetGameObject();
  // The slices are 24 smaller than this disc, so a dark rim 12 wide shows around them. The slices
  // and their points are children of the face and turn with it.
  Image* face = Decoration("Wheel", areaObject, Color(0.1f, 0.1f, 0.14f, 1), Disc(), {WheelSize, WheelSize});
  GameObject& wheelObject = face->GetGameObject();
  // One point at the wheel's middle, shared by all the slots as their first decision point.
  RectTransform* centre = ui::CreateElement("Centre", wheelObject, {1, 1});
  centre->SetAnchoredPosition({0, 0});

  const int count = static_cast<int>(std::size(WheelSlots));
  const float slice = 360.0f / static_cast<float>(count);
  for (int i = 0; i < count; ++i) {
    // Slot i's middle points this many degrees anticlockwise from the x axis, clockwise from the top.
    const float direction = 90 - static_cast<float>(i) * slice;
    Image* wedge = Decoration("Slot" + std::to_string(i), wheelObject, SlotTints[i % std::size(SlotTints)], Disc(),
                              {WheelSize - 24, WheelSize - 24});
    wedge->Fill = FillMethod::Radial360;
    wedge->Origin = FillOrigin::Top;
    wedge->FillClockwise = true;
    // One eighth of the disc, covering 0 to 45 degrees clockwise from the top, so its middle lies
    // at 22.5. Positive turns run anticlockwise: slot 0 is turned by 22.5, which brings its middle
    // to the top, and slot 2 by -67.5, which brings it to the right.
    wedge->FillAmount = 1.0f / static_cast<float>(count);
    // The slice runs clockwise from the top; turn it so its middle lies on its direction.
    wedge->GetTransform().LocalEulerAngles.Z = slice / 2 - static_cast<float>(i) * slice;
    GameObject& wedgeObject = wedge->GetGameObject();

    const float radians = direction * 3.14159265f / 180.0f;
    // A child of the wheel, not of the slice, whose own turn would otherwise be added to the
    // position worked out here.
    RectTransform* point = ui::CreateElement("SlotCentre" + std::to_string(i), wheelObject, {180, 180});
    // The radius is 760 * 0.31 = 235.6, so slot 0 has its point at (0, 235.6) and slot 2 at
    // (235.6, 0).
    point->SetAnchoredPosition({std::cos(radians) * WheelSize * 0.31f, std::sin(radians) * WheelSize * 0.31f});
    // Turns the point's upper side outwards: 0 for slot 0, -90 for slot 2. This lasts for the gear
    // slots only, as KeepUpright overwrites it on the others.
    point->GetTransform().LocalEulerAngles.Z = direction - 90;
    GameObject& pointObject = point->GetGameObject();

    auto* slot = wedgeObject.AddComponent<WOFSlot>();
    slot->slotType = WheelSlots[i].Type;
    slot->slotTier = WheelSlots[i].Tier;
    slot->rewardDecisionPoint = &centre->GetGameObject();
    slot->rewardDecisionPoint2 = &pointObject;
    // A slot gets either a gear handler or a prize text, never both, so code that reads a slot
    // must go by its type.
    if (slot->slotType == WOFSlotType::Gear) {
      slot->rewardGearHandler = ShowcaseGear("Gear", pointObject, {0.5f, 0.5f}, {0, 0}, 150);
    } else {
      const Color tint = slot->slotType == WOFSlotType::Gem ? GemTint : Gold;
      // Sits on the point rather than on each label, so the icon and the prize are turned back as
      // one group.
      pointObject.AddComponent<KeepUpright>();
      Label("Icon", pointObject, slot->slotType == WOFSlotType::Gem ? Gem : "\xE2\x97\x8F", 56, {0.5f, 0.5f}, {0, 40},
            {120, 70}, tint);
      slot->rewardText = Label("Prize", pointObject, "", 36, {0.5f, 0.5f}, {0, -24}, {260, 60});
    }
    wheel->slots.emplace_back(slot);
  }
  // A child of the area, not of the wheel, so it stands still while the wheel turns. It lies at
  // 760 / 2 + 20 = 400 above the middle, just outside the rim.
  Text* pointer = Label("Pointer", areaObject, "\xE2\x96\xBC", 110, {0.5f, 0.5f}, {0, WheelSize / 2 + 20}, {140, 120},
                        Color(1, 0.95f, 0.9f, 1));
  wheel->wheelDecisionPoint = &pointer->GetGameObject();
  wheel->wheel = &wheelObject;

  Text* cooldown = nullptr;
  GameObject* ready = nullptr;
  GameObject* waiting = nullptr;
  wheel->spinWithBonusFreeButton = FreeSpinButton(
      "WheelSpinBonusFree", *box, -320, 24,
      [owner] {
        if (owner) owner->OnClickSpinWithBonusFree();
      },
      cooldown, ready, waiting);
  // The three locals are used again for the second button, so they must be stored in the panel
  // before the next call overwrites them.
  wheel->bonusFreeCooldownText = cooldown;
  wheel->bonusFreeActiveSpinIcon = ready;
  wheel->bonusFreeInactiveSpinIcon = waiting;
  wheel->spinWithDailyFreeButton = FreeSpinButton(
      "WheelSpinDailyFree", *box, 0, 48,
      [owner] {
        if (owner) owner->OnClickSpinWithDailyFree();
      },
      cooldown, ready, waiting);
  wheel->dailyFreeCooldownText = cooldown;
  wheel->dailyFreeActiveSpinIcon = ready;
  wheel->dailyFreeInactiveSpinIcon = waiting;
  MenuButton* gems = ui::CreateMenuButton("WheelSpinGems", *box, "", GemBuyTint,
                                          [owner] {
                                            if (owner) owner->OnClickSpinWithGems();
                                          },
                                          {290, 200});
  // The three spin buttons lie at -320, 0 and 320 and are 290 wide: 930 in all, within the box's
  // 1000.
  RectOf(*gems)->Place({0.5f, 0}, {320, 50}, {290, 200});
  // Written from the constant, so the shown price follows it.
  Label("Cost", gems->GetGameObject(), std::to_string(WheelOfFortuneMenuPanel::GemSpinCost) + " " + Gem, 64,
        {0.5f, 0.5f}, {0, 0}, {270, 120}, GemTint);
  wheel->spinWithGemsButton = gems;
  // Gives the wheel's panel the mark on the main screen button, which is why that button is made
  // before this menu.
  wheel->mainScreenWOFAttentionScalerGuy = &marker;
  wheel->GetGameObject().SetActive(true);
  return wheel;
}

// A button of the main screen's menu row, with a red mark at its corner (hidden).
MenuButton* MainScreenButton(const std::string& name, PersistentUIManager& hub, const std::string& label, Color tint,
                             ui::MenuRowSlot slot, std::function<void()> onClick, GameObject*& mark) {
  MenuButton* button =
      ui::CreateMenuButton(name, hub.GetGameObject(), label, tint, std::move(onClick), ui::MenuRowButtonSize);
  ui::PlaceInMenuRow(*RectOf(*button), slot);
  // Under the menus, which cover it while open.
  button->GetTransform().SetSiblingIndex(hub.MenusRoot->GetTransform().GetSiblingIndex());
  Image* dot = Decoration("Mark", button->GetGameObject(), MarkTint, Sprite::SoftCircle(), {44, 44});
  // Reaches 8 past the button's upper right corner.
  RectOf(*dot)->Place({1, 1}, {8, 8}, {44, 44});
  Label("Exclamation", dot->GetGameObject(), "!", 34, {0.5f, 0.5f}, {0, 0}, {44, 44});
  // The caller sets at once whether the mark shows.
  mark = &dot->GetGameObject();
  return button;
}

}  // namespace

void CreateStoreMenus(PersistentUIManager& hub) {
  // Once per hub.
  if (!hub.MenusRoot || hub.StoreMenuPanelUI) return;
  GameObject& root = hub.GetGameObject();
  root.AddComponent<GigaMergeMarketLink>();

  Ref<PersistentUIManager> owner(&hub);
  GameObject* storeMark = nullptr;
  MainScreenButton(
      "StoreButton", hub, Gem, Color(0.25f, 0.45f, 0.8f, 1), ui::MenuRowSlot::Store,
      [owner] {
        if (owner) owner->OpenStoreMenu();
      },
      storeMark);
  // This is only the state at the start; the hub keeps the mark so that it can change it later.
  storeMark->SetActive(hub.StoreNeedsAttentionCount() > 0);
  hub._shopAttentionExclamationMark = storeMark;

  GameObject* wheelMark = nullptr;
  MainScreenButton(
      "WheelButton", hub, Star, Color(0.85f, 0.5f, 0.2f, 1), ui::MenuRowSlot::WheelOfFortune,
      [owner] {
        if (owner) owner->OpenWheelOfFortuneMenu();
      },
      wheelMark);
  // Switched off before the scaler is added, so that the scaler does not wake until _alwaysAttend
  // has been set. The mark stays off when this function ends.
  wheelMark->SetActive(false);
  auto* marker = wheelMark->AddComponent<AttentionScalerGuy>();
  marker->_alwaysAttend = false;

  // This field is also what the guard above tests, so a second call for the same hub returns
  // before it builds anything.
  hub.StoreMenuPanelUI = BuildStore(hub);
  hub.ReminderForStoreMenuPanelUI = BuildReminder(hub);
  hub.GigaMergeMasterMenuPanelUI = BuildGigaMergeMenu(hub);
  hub.DeleteGearMenuPanelUI = BuildDeleteGearMenu(hub);
  hub._wheelOfFortuneMenuPanel = BuildWheel(hub, *marker);
  // Comes last, when all five panel fields are filled.
  hub.RegisterStoreMenus();
}

void CreateGigaMergeButton(GameObject& boardCanvas) {
  // There is no click callback, because this button works by being held: the two subscriptions
  // below start and stop the merging.
  MenuButton* hold = ui::CreateMenuButton("GigaMergeButton", boardCanvas, "\xC2\xBB", Color(0.55f, 0.3f, 0.6f, 1),
                                          nullptr, ui::MenuRowButtonSize);
  // The place in the row is kept, because the options button is set relative to it, 40 to the
  // right and 50 down.
  const Vector2 slot = ui::PlaceInMenuRow(*RectOf(*hold), ui::MenuRowSlot::AutomaticMerge);
  GameObject& object = hold->GetGameObject();
  hold->touchHoldEnabled = true;
  auto* master = object.AddComponent<market::GigaMergeMaster>();
  Ref<market::GigaMergeMaster> ref(master);
  // Put on the button's own object, so the subscriptions last as long as the button and the merge
  // master beside them.
  auto* binding = object.AddComponent<HoldBinding>();
  binding->Subscriptions.push_back(hold->OnHoldStart.Subscribe([ref] {
    if (ref) ref->GigaMergeStart();
  }));
  binding->Subscriptions.push_back(hold->OnHoldEnd.Subscribe([ref](const PointerEventData*) {
    if (ref) ref->GigaMergeStop();
  }));

  MenuButton* options = ui::CreateMenuButton("GigaMergeOptionsButton", boardCanvas, "\xE2\x9A\x99", ButtonTint,
                                             [] {
                                               // The hub is looked up at each tap and nothing is
                                               // captured, so this button can be made before the
                                               // hub exists. Without a hub a tap does nothing.
                                               if (PersistentUIManager* hub = PersistentUIManager::Instance())
                                                 hub->OpenGigaMergeMasterMenu();
                                             },
                                             {52, 52});
  // A badge on the hold button's lower corner, so the row keeps one slot for both.
  RectOf(*options)->Place({0.5f, 1}, {slot.X + 40, slot.Y - 50}, {52, 52});
}

}  // namespace torvane
