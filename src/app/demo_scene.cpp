/*
 * Builds a small interactive scene of five meshing gears with a title, a status line, sounds and a
 * reverse button. One controller advances the driving gear's angle every frame and works out the
 * others from their parents, so the train can't drift apart. A tap raises a gear's power, redraws
 * it and reports back to the controller, which plays the sound and updates the status text. The
 * builder fills the controller's gear list parent first, and the update relies on that order.
 */
#include "app/demo_scene.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/audio_synth.h"
#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/gear_sprite.h"
#include "engine/input_handlers.h"
#include "engine/particles.h"
#include "engine/renderer_sprite.h"
#include "engine/time.h"
#include "engine/tweens.h"
#include "engine/ui_builder.h"

namespace torvane {
namespace {

constexpr float Pi = 3.14159265358979323846f;
// World units of pitch radius per tooth: equal tooth sizes let any two gears mesh.
constexpr float PitchPerTooth = 0.085f;
constexpr int MaxPower = 60;

// Tint and pattern cycle separately, so a pair repeats after 24 powers, though the last two values
// still differ. Power 9 gives i = 8: tint 0 and pattern 2, Dots. Power must be at least 1, or the
// index turns negative.
GearLook LookFor(int toothCount, int power) {
  static const Color tints[] = {{0.93f, 0.62f, 0.2f, 1}, {0.35f, 0.7f, 0.95f, 1}, {0.45f, 0.8f, 0.4f, 1},
                                {0.9f, 0.4f, 0.45f, 1},  {0.7f, 0.5f, 0.9f, 1},   {0.95f, 0.85f, 0.3f, 1},
                                {0.3f, 0.8f, 0.75f, 1},  {0.85f, 0.85f, 0.9f, 1}};
  static const GearPattern patterns[] = {GearPattern::Plain,   GearPattern::Stripes, GearPattern::Dots,
                                         GearPattern::Checker, GearPattern::Rings,   GearPattern::Waves};
  int i = power - 1;
  return {toothCount, tints[i % 8], patterns[i % 6], {0.13f * i, 0.07f * i}};
}

// Returns the radius halfway up the teeth as a fraction of the sprite's half-size, which MakeGear
// uses to turn a pitch radius into a sprite size.
float PitchFraction(int teeth) { return (GearSprite::TipRadius + GearSprite::RootRadius(teeth)) / 2; }

class DemoController;

// One gear of the train; a tap powers it up.
class DemoGear : public Component, public IPointerClickHandler {
 public:
  int Teeth = 12;
  int Power = 1;
  // The gear it meshes with (-1 for the driving gear) and the angle its centre lies at,
  // seen from that gear, in radians.
  int Parent = -1;
  float Bearing = 0;
  Ref<SpriteRenderer> Body;
  Ref<WorldText> Label;
  Ref<ParticleBurst> Sparks;
  Ref<DemoController> Controller;

  // Call this after any change to Power, since nothing else refreshes the sprite, number and spark
  // colour. Parts that aren't set are skipped.
  void ShowPower() {
    GearLook look = LookFor(Teeth, Power);
    if (SpriteRenderer* body = Body.Get()) {
      body->Sprite = GearSprite::Get(look);
      body->Tint = look.Tint;
    }
    if (WorldText* label = Label.Get()) label->Value = std::to_string(Power);
    if (ParticleBurst* sparks = Sparks.Get()) sparks->StartColor = look.Tint;
  }

  // Defined below DemoController because it calls Powered, which needs the complete type.
  void OnPointerClick(PointerEventData&) override;
};

class DemoController : public Component {
 public:
  // A parent must stand before the gears it drives, and Parent is an index into this list, so
  // reordering breaks the train.
  std::vector<Ref<DemoGear>> Gears;
  Ref<Text> Status;
  Ref<AudioSource> ClickSound;
  Ref<AudioSource> PowerSound;
  float DegreesPerSecond = 40;
  float Direction = 1;

  // Flipping the sign keeps the current angle, so the gears turn back from where they stand
  // without a jump.
  void Reverse() {
    Direction = -Direction;
    if (AudioSource* s = ClickSound.Get()) s->Play();
    Say(Direction > 0 ? "The gears turn left" : "The gears turn right");
  }

  void Powered(DemoGear& gear) {
    if (AudioSource* s = PowerSound.Get()) s->Play();
    Say("Gear powered up to " + std::to_string(gear.Power));
  }

 protected:
  void Update() override {
    angle += Direction * DegreesPerSecond * static_cast<float>(Time::DeltaTime());
    // Wrapping stops the float from growing until small steps are lost. It drops 16 whole turns of
    // the 16-tooth driver, which is 256 whole teeth at its meshes. fmod keeps the sign, so the
    // angle may be negative after a reverse.
    angle = std::fmod(angle, 360.0f * 16);
    for (size_t i = 0; i < Gears.size(); ++i) {
      DemoGear* g = Gears[i].Get();
      if (!g) continue;
      float a = g->Parent < 0 ? angle : Follow(i);
      // Stored before later gears are reached, because Follow reads the parent's angle for this
      // same frame.
      angles[i] = a;
      g->GetTransform().LocalEulerAngles.Z = a;
      // The label is a child of the gear, so the opposite angle cancels the turn and keeps the
      // number upright.
      if (WorldText* label = g->Label.Get()) label->GetTransform().LocalEulerAngles.Z = -a;
    }
  }

  // Sizes the angles once, so the gear list must be complete by now; a gear added later would have
  // no slot.
  void Start() override { angles.assign(Gears.size(), 0); }

 private:
  // A driven gear turns against its parent at the ratio of their teeth; the offset puts
  // a gap of one where the other has a tooth.
  float Follow(size_t i) {
    DemoGear& g = *Gears[i];
    DemoGear& p = *Gears[g.Parent];
    float parentAngle = angles[g.Parent];
    float towardParent = g.Bearing + Pi;
    // Works in radians. For 10 teeth at bearing -35 degrees from a 16-tooth parent, it comes to
    // (-35 * 16 + 145 * 10 - 180) / 10 = 71 degrees. If the parent then turns by 10, the child
    // stands at 71 - 16 = 55.
    float offset = (g.Bearing * p.Teeth + towardParent * g.Teeth - Pi) / g.Teeth;
    return -parentAngle * p.Teeth / g.Teeth + offset * 180 / Pi;
  }

  void Say(const std::string& text) {
    if (Text* t = Status.Get()) t->Value = text;
  }

  float angle = 0;
  std::vector<float> angles;
};

void DemoGear::OnPointerClick(PointerEventData&) {
  // At the top power a tap still plays the effects and reports, but the number stays the same.
  if (Power < MaxPower) ++Power;
  ShowPower();
  Transform& t = GetTransform();
  Tweens::KillByTarget(&GetGameObject(), true);
  // Ending the running tweens and resetting the scale first lets quick taps start from normal size
  // instead of adding up.
  t.LocalScale = Vector3::One();
  Tweens::PunchScale(t, {0.25f, 0.25f, 0}, 0.35f, 8, 0.6f);
  if (ParticleBurst* sparks = Sparks.Get()) sparks->Play();
  if (DemoController* c = Controller.Get()) c->Powered(*this);
}

// Builds the gear with its label and sparks but doesn't add it to the controller's list; the
// caller must do that.
DemoGear* MakeGear(GameObject& board, DemoController& controller, int teeth, int power, Vector2 at) {
  GameObject* o = GameObject::Create("Gear" + std::to_string(teeth), &board);
  o->GetTransform().LocalPosition = {at.X, at.Y, 0};
  float pitch = PitchPerTooth * teeth;
  // Scales the sprite so that its mid-tooth circle, not its outer edge, has the pitch radius;
  // neighbouring teeth then overlap by their depth.
  float half = pitch / PitchFraction(teeth);
  SpriteRenderer* body = o->AddComponent<SpriteRenderer>();
  body->Size = {2 * half, 2 * half};
  CircleCollider* hit = o->AddComponent<CircleCollider>();
  // The tap area reaches the tooth tips and leaves out the corners of the square sprite.
  hit->Radius = half * GearSprite::TipRadius;

  GameObject* label = GameObject::Create("Label", o);
  // The camera sits at negative z, so the label lies just in front of the gear and the sparks in
  // front of both.
  label->GetTransform().LocalPosition = {0, 0, -0.01f};
  WorldText* text = label->AddComponent<WorldText>();
  text->FontSize = half * 0.55f;
  text->BoxSize = {half * 1.6f, half};

  GameObject* sparksObject = GameObject::Create("Sparks", o);
  sparksObject->GetTransform().LocalPosition = {0, 0, -0.02f};
  ParticleBurst* sparks = sparksObject->AddComponent<ParticleBurst>();
  sparks->BurstCount = 28;
  sparks->SpeedMin = 1.5f;
  sparks->SpeedMax = 3.5f;
  sparks->StartSize = 0.25f;
  sparks->LifetimeSeconds = 0.6f;
  sparks->EndColor = Color(1, 1, 1, 0);

  DemoGear* gear = o->AddComponent<DemoGear>();
  gear->Teeth = teeth;
  gear->Power = power;
  gear->Body = body;
  gear->Label = text;
  gear->Sparks = sparks;
  gear->Controller = &controller;
  // Has to follow the assignments above, because ShowPower silently skips an unset body, label or
  // sparks.
  gear->ShowPower();
  return gear;
}

// A gear meshing with gears[parent], its centre at bearing (degrees) from the parent's.
DemoGear* MakeDrivenGear(GameObject& board, DemoController& controller, std::vector<Ref<DemoGear>>& gears, int parent,
                         int teeth, int power, float bearingDegrees) {
  DemoGear& p = *gears[parent];
  float bearing = bearingDegrees * Pi / 180;
  // Meshing gears stand apart by the sum of their pitch radii: 16 and 10 teeth give 0.085 * 26 =
  // 2.21 units.
  float distance = PitchPerTooth * (p.Teeth + teeth);
  Vector3 from = p.GetTransform().LocalPosition;
  DemoGear* g = MakeGear(board, controller, teeth, power,
                         {from.X + std::cos(bearing) * distance, from.Y + std::sin(bearing) * distance});
  g->Parent = parent;
  g->Bearing = bearing;
  gears.push_back(g);
  return g;
}

}  // namespace

void BuildDemoScene() {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->Tag = "MainCamera";
  cameraObject->GetTransform().LocalPosition = {0, 0, -10};
  Camera* camera = cameraObject->AddComponent<Camera>();
  camera->OrthographicSize = 6;
  camera->BackgroundColor = Color(0.12f, 0.14f, 0.19f, 1);

  GameObject* board = GameObject::Create("Board");
  GameObject* plate = GameObject::Create("Plate", board);
  plate->GetTransform().LocalPosition = {0, 0.6f, 1};
  SpriteRenderer* plateSprite = plate->AddComponent<SpriteRenderer>();
  plateSprite->Size = {6.4f, 7.6f};
  plateSprite->Tint = Color(0.2f, 0.23f, 0.3f, 1);
  plateSprite->SortingOrder = -1;

  DemoController* controller = board->AddComponent<DemoController>();
  // A reference to the controller's own list, so the gears pushed below are the ones Update turns.
  std::vector<Ref<DemoGear>>& gears = controller->Gears;
  // The first gear keeps Parent at -1 and so drives the rest. The calls below name parents by
  // index: the 12-tooth gear hangs on gear 1, which must already exist.
  gears.push_back(MakeGear(*board, *controller, 16, 5, {0, 1.2f}));
  MakeDrivenGear(*board, *controller, gears, 0, 10, 3, -35);
  MakeDrivenGear(*board, *controller, gears, 1, 12, 1, -120);
  MakeDrivenGear(*board, *controller, gears, 0, 8, 2, 160);
  MakeDrivenGear(*board, *controller, gears, 0, 10, 4, 95);

  AudioSource* click = board->AddComponent<AudioSource>();
  click->Clip = SoundSynth::Get(SoundEffect::ButtonClick);
  controller->ClickSound = click;
  AudioSource* power = board->AddComponent<AudioSource>();
  power->Clip = SoundSynth::Get(SoundEffect::GearMerged);
  controller->PowerSound = power;
  AudioSource* theme = board->AddComponent<AudioSource>();
  theme->Clip = SoundSynth::Get(SoundEffect::ThemeMusic);
  theme->Loop = true;
  theme->Volume = 0.3f;
  // The music starts at once and loops; the controller needs no reference to it, unlike the two
  // effects it triggers.
  theme->Play();

  Canvas* canvas = ui::CreateCanvas("Interface");
  GameObject& root = canvas->GetGameObject();
  Text* title = ui::CreateText("Title", root, "Torvane", 96, Color(0.95f, 0.85f, 0.55f, 1));
  title->GetGameObject().GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -60}, {900, 130});
  Text* status = ui::CreateText("Status", root, "Tap a gear to power it up", 48, Color(0.85f, 0.88f, 0.95f, 1));
  status->GetGameObject().GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 300}, {1000, 90});
  controller->Status = status;
  // The button's callback holds a Ref and checks it on every press, so a press without a
  // controller does nothing.
  Ref<DemoController> owner = controller;
  auto reverseGears = [owner] {
    if (DemoController* c = owner.Get()) c->Reverse();
  };
  Button* reverse = ui::CreateButton("Reverse", root, "Reverse", reverseGears, {480, 140});
  reverse->GetGameObject().GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 120}, {480, 140});
}

}  // namespace torvane
