#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/gear_sprite.h"
#include "engine/made_once.h"
#include "engine/particles.h"
#include "engine/renderer_null.h"
#include "engine/renderer_scene.h"
#include "engine/renderer_sprite.h"
#include "engine/ui_builder.h"
#include "support/engine_fixture.h"

namespace torvane {
namespace {

using RenderingTest = testing::EngineTest;

// Remembers which sprite each triangle call used and where its first corner went.
class RecordingRenderer : public NullRenderer {
 public:
  using NullRenderer::NullRenderer;
  struct Call {
    const Sprite* What;
    Vector2 First;
    Color Tint;
  };
  std::vector<Call> Calls;
  void BeginFrame(Color clear) override {
    NullRenderer::BeginFrame(clear);
    Calls.clear();
  }
  void DrawTriangles(const Sprite* sprite, std::span<const RenderVertex> vertices,
                     std::span<const int> indices) override {
    NullRenderer::DrawTriangles(sprite, vertices, indices);
    Calls.push_back({sprite, vertices[0].Position, vertices[0].Tint});
  }
};

float Area(const std::vector<Vector2>& p, const std::vector<int>& idx) {
  float sum = 0;
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    Vector2 a = p[idx[i]], b = p[idx[i + 1]], c = p[idx[i + 2]];
    sum += std::fabs((b.X - a.X) * (c.Y - a.Y) - (c.X - a.X) * (b.Y - a.Y)) / 2;
  }
  return sum;
}

TEST_F(RenderingTest, ImageFillDrawsItsShareOfTheRectangle) {
  struct Case {
    const char* Name;
    FillMethod Method;
    FillOrigin Origin;
    float Amount;
    bool Clockwise;
    float ExpectedShare;
  };
  const Case cases[] = {
      {"whole", FillMethod::None, FillOrigin::Left, 0.3f, true, 1},
      {"horizontal from the left", FillMethod::Horizontal, FillOrigin::Left, 0.3f, true, 0.3f},
      {"vertical from the top", FillMethod::Vertical, FillOrigin::Top, 0.75f, true, 0.75f},
      {"radial quarter", FillMethod::Radial360, FillOrigin::Top, 0.25f, true, 0.25f},
      {"radial past three corners", FillMethod::Radial360, FillOrigin::Bottom, 0.75f, false, 0.75f},
      {"radial to a corner", FillMethod::Radial360, FillOrigin::Right, 0.125f, false, 0.125f},
      {"radial full", FillMethod::Radial360, FillOrigin::Left, 1, true, 1},
      {"empty", FillMethod::Radial360, FillOrigin::Top, 0, true, 0},
      {"clamped above one", FillMethod::Horizontal, FillOrigin::Right, 1.5f, true, 1},
  };
  // On a square, radial fills that end at a corner or an edge middle cover their share of
  // the area; the wide rectangle checks the rest.
  for (Rect rect : {Rect{-50, -50, 100, 100}, Rect{0, 0, 300, 100}}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.Name);
      std::vector<Vector2> positions, uvs;
      std::vector<int> indices;
      Image::BuildGeometry(rect, c.Method, c.Origin, c.Amount, c.Clockwise, positions, uvs, indices);
      if (c.Method == FillMethod::Radial360 && rect.Width != rect.Height && c.ExpectedShare != 1 &&
          c.ExpectedShare != 0)
        continue;  // radial shares of a wide rectangle are angles, not areas
      EXPECT_NEAR(Area(positions, indices), c.ExpectedShare * rect.Width * rect.Height, 0.5f);
    }
  }
  // The quarter from twelve o'clock clockwise covers the upper right.
  std::vector<Vector2> positions, uvs;
  std::vector<int> indices;
  Image::BuildGeometry({-50, -50, 100, 100}, FillMethod::Radial360, FillOrigin::Top, 0.25f, true, positions, uvs,
                       indices);
  for (Vector2 p : positions) {
    EXPECT_GE(p.X, -1e-3f);
    EXPECT_GE(p.Y, -1e-3f);
  }
}

TEST_F(RenderingTest, WorldDrawsByOrderThenDepthAndTheInterfaceOnTop) {
  Screen::SetSize(400, 400);
  GameObject* cam = GameObject::Create("camera");
  cam->GetTransform().LocalPosition = {0, 0, -10};
  cam->AddComponent<Camera>();
  auto sprite = [](const char* name, int order, float z) {
    GameObject* o = GameObject::Create(name);
    o->GetTransform().LocalPosition = {0, 0, z};
    SpriteRenderer* s = o->AddComponent<SpriteRenderer>();
    s->Sprite = MakeSprite(Bitmap(2, 2, Color::White()));
    s->SortingOrder = order;
    return s;
  };
  SpriteRenderer* lifted = sprite("lifted", 0, -1);
  SpriteRenderer* gear = sprite("gear", 0, 0);
  SpriteRenderer* board = sprite("board", -1, 0);
  SpriteRenderer* hidden = sprite("hidden", 0, 0);
  hidden->GetGameObject().SetActive(false);

  Canvas* canvas = ui::CreateCanvas("canvas");
  Image* shown = ui::CreateImage("shown", canvas->GetGameObject());
  shown->Sprite = MakeSprite(Bitmap(1, 1));
  Image* faded = ui::CreateImage("faded", canvas->GetGameObject());
  ui::AddCanvasGroup(faded->GetGameObject(), 0);

  RecordingRenderer renderer(400, 400);
  Engine::Step(1.0 / 60);
  SceneRenderer::RenderFrame(renderer);
  std::vector<const Sprite*> order;
  for (const auto& c : renderer.Calls) order.push_back(c.What);
  EXPECT_EQ(order, (std::vector<const Sprite*>{board->Sprite.get(), gear->Sprite.get(), lifted->Sprite.get(),
                                               shown->Sprite.get()}));
  // A 1 x 1 sprite at the centre of a 10-unit-high view on a 400-pixel screen: its top
  // left corner is half a unit (20 pixels) up and left of the middle, in raster pixels.
  EXPECT_EQ(renderer.Calls[1].First, (Vector2{200 - 20, 200 - 20}));

  // Later frames follow what moved since: the gear under a holder one unit right, first behind
  // the lifted sprite, then in front of it; a clear sprite draws nothing.
  GameObject* holder = GameObject::Create("holder");
  holder->GetTransform().LocalPosition = {1, 0, 3};
  gear->GetTransform().SetParent(&holder->GetTransform());
  auto drawnOrder = [&] {
    Engine::Step(1.0 / 60);
    SceneRenderer::RenderFrame(renderer);
    std::vector<const Sprite*> drawn;
    for (const auto& c : renderer.Calls) drawn.push_back(c.What);
    return drawn;
  };
  EXPECT_EQ(drawnOrder(), (std::vector<const Sprite*>{board->Sprite.get(), gear->Sprite.get(), lifted->Sprite.get(),
                                                      shown->Sprite.get()}));
  EXPECT_EQ(renderer.Calls[1].First, (Vector2{240 - 20, 200 - 20}));
  holder->GetTransform().LocalPosition = {-1, 0, -3};
  EXPECT_EQ(drawnOrder(), (std::vector<const Sprite*>{board->Sprite.get(), lifted->Sprite.get(), gear->Sprite.get(),
                                                      shown->Sprite.get()}));
  EXPECT_EQ(renderer.Calls[2].First, (Vector2{160 - 20, 200 - 20}));
  holder->GetTransform().LocalScale = {2, 2, 1};
  lifted->Tint.A = 0;
  EXPECT_EQ(drawnOrder(),
            (std::vector<const Sprite*>{board->Sprite.get(), gear->Sprite.get(), shown->Sprite.get()}));
  EXPECT_EQ(renderer.Calls[1].First, (Vector2{160 - 40, 200 - 40}));
}

TEST_F(RenderingTest, WorldOrderMixesSignsOfOrderAndDepthAndKeepsTiesInMakingOrder) {
  Screen::SetSize(400, 400);
  GameObject* cam = GameObject::Create("camera");
  cam->GetTransform().LocalPosition = {0, 0, -10};
  cam->AddComponent<Camera>();
  struct Case {
    int Order;
    float Z;
    int DrawnAs;
  };
  // -0 and 0 are one depth: the one made first draws first.
  const std::vector<Case> cases = {{2, 0, 7},    {-3, 5, 1},  {0, -0.0f, 4}, {0, 0, 5},
                                   {0, 2.5f, 3}, {-3, -5, 2}, {0, -2.5f, 6}, {-2000000000, -1e30f, 0}};
  std::vector<const Sprite*> expected(cases.size());
  for (const Case& c : cases) {
    GameObject* o = GameObject::Create("sprite");
    o->GetTransform().LocalPosition = {0, 0, c.Z};
    SpriteRenderer* s = o->AddComponent<SpriteRenderer>();
    s->Sprite = MakeSprite(Bitmap(1, 1, Color::White()));
    s->SortingOrder = c.Order;
    expected[static_cast<size_t>(c.DrawnAs)] = s->Sprite.get();
  }
  RecordingRenderer renderer(400, 400);
  Engine::Step(1.0 / 60);
  SceneRenderer::RenderFrame(renderer);
  std::vector<const Sprite*> drawn;
  for (const auto& call : renderer.Calls) drawn.push_back(call.What);
  EXPECT_EQ(drawn, expected);
}

TEST_F(RenderingTest, ParticleBurstLivesItsLifetimeAndLoopsUntilStopped) {
  GameObject* o = GameObject::Create("sparks");
  ParticleBurst* burst = o->AddComponent<ParticleBurst>();
  burst->BurstCount = 30;
  burst->LifetimeSeconds = 0.5f;
  burst->Play();
  EXPECT_EQ(burst->AliveCount(), 30);
  Engine::RunFor(0.3);
  EXPECT_TRUE(burst->IsPlaying());
  EXPECT_GT(burst->AliveCount(), 0);
  Engine::RunFor(0.3);
  EXPECT_EQ(burst->AliveCount(), 0);
  EXPECT_FALSE(burst->IsPlaying());

  burst->Looping = true;
  burst->RatePerSecond = 50;
  burst->BurstCount = 0;
  burst->Play();
  Engine::RunFor(2);
  EXPECT_TRUE(burst->IsPlaying());
  // A steady stream: rate times a life, give or take the spread of lives.
  EXPECT_GT(burst->AliveCount(), 15);
  EXPECT_LE(burst->AliveCount(), 26);
  burst->Stop();
  EXPECT_FALSE(burst->IsPlaying());
  Engine::RunFor(0.6);
  EXPECT_EQ(burst->AliveCount(), 0);
}

// The alpha along a circle: one opaque run per tooth.
int CountTeeth(const Bitmap& b, float radiusFraction) {
  float half = b.Width() / 2.0f;
  int runs = 0;
  bool previous = false, first = false;
  for (int i = 0; i < 1440; ++i) {
    float a = i * 2 * 3.14159265f / 1440;
    int x = static_cast<int>(half + std::cos(a) * radiusFraction * half);
    int y = static_cast<int>(half - std::sin(a) * radiusFraction * half);
    bool solid = b.GetPixel(x, y).A > 0.5f;
    if (i == 0) first = solid;
    if (solid && !previous && i > 0) ++runs;
    previous = solid;
  }
  if (first && !previous) ++runs;  // a run that starts at angle 0
  return runs;
}

// Looks drawn ahead on the worker are the pictures Get would draw, shared once taken; a look
// asked for but not yet started is drawn by Get itself rather than waiting for the others.
TEST_F(RenderingTest, PreparedGearLooksAreTheSamePicturesAndSharedOnceTaken) {
  std::vector<GearLook> looks;
  for (int teeth = 5; teeth < 25; ++teeth) looks.push_back({teeth, Color::White(), GearPattern::Rings, {0.25f, 0}});
  for (const GearLook& look : looks) GearSprite::Prepare(look, 96);
  for (auto it = looks.rbegin(); it != looks.rend(); ++it) {  // the last queued first
    SpritePtr sprite = GearSprite::Get(*it, 96);
    ASSERT_NE(sprite, nullptr);
    const Bitmap& got = sprite->GetBitmap();
    const Bitmap drawn = GearSprite::Draw(*it, 96);
    ASSERT_EQ(got.Width(), drawn.Width());
    EXPECT_TRUE(std::equal(got.Data(), got.Data() + got.Width() * got.Height() * 4, drawn.Data())) << it->ToothCount;
    EXPECT_EQ(GearSprite::Get(*it, 96), sprite);
    GearSprite::Prepare(*it, 96);  // already made: nothing more to draw
    EXPECT_EQ(GearSprite::Get(*it, 96), sprite);
  }
}

// Work made once: however many threads wait for it while a worker may be making it, it runs
// once and every waiter returns after it ran.
TEST(MadeOnceTest, RunsOnceForEveryWaiterAndWorker) {
  for (int round = 0; round < 50; ++round) {
    std::atomic<int> runs{0};
    std::atomic<bool> finished{false};
    MadeOnce made([&] {
      runs.fetch_add(1);
      std::this_thread::sleep_for(std::chrono::microseconds(round % 5 * 50));
      finished.store(true);
    });
    std::atomic<int> sawUnfinished{0};
    std::vector<std::thread> threads;
    threads.emplace_back([&] { made.MakeAhead(); });
    for (int t = 0; t < 3; ++t) {
      threads.emplace_back([&] {
        made.Wait();
        if (!finished.load()) sawUnfinished.fetch_add(1);
      });
    }
    for (std::thread& t : threads) t.join();
    made.MakeAhead();
    made.Wait();
    EXPECT_EQ(runs.load(), 1);
    EXPECT_EQ(sawUnfinished.load(), 0);
    EXPECT_TRUE(made.Done());
  }
}

// A sprite drawn ahead has its size at once and, when read, the pixels its drawing makes.
TEST_F(RenderingTest, SpriteDrawnAheadHasItsSizeAtOnceAndItsPixelsWhenRead) {
  auto draw = [] {
    Bitmap b(6, 4);
    b.SetPixel(5, 3, Color(1, 0, 0, 1));
    return b;
  };
  SpritePtr sprite = Sprite::DrawnAhead(6, 4, draw);
  EXPECT_EQ(sprite->Width(), 6);
  EXPECT_EQ(sprite->Height(), 4);
  const Bitmap& got = sprite->GetBitmap();
  const Bitmap want = draw();
  ASSERT_EQ(got.Width(), 6);
  EXPECT_TRUE(std::equal(got.Data(), got.Data() + 6 * 4 * 4, want.Data()));
  EXPECT_EQ(&sprite->GetBitmap(), &got) << "drawn once";
}

TEST_F(RenderingTest, GearSpriteHasItsTeethAndASolidBody) {
  for (int teeth : {6, 12, 20, 33}) {
    SCOPED_TRACE(teeth);
    Bitmap b = GearSprite::Draw({teeth, Color::White(), GearPattern::Plain, {}}, 256);
    float middle = (GearSprite::RootRadius(teeth) + GearSprite::TipRadius) / 2;
    EXPECT_EQ(CountTeeth(b, middle), teeth);
    EXPECT_EQ(CountTeeth(b, GearSprite::RootRadius(teeth) - 0.05f), 0) << "the body under the teeth is solid";
    EXPECT_FLOAT_EQ(b.GetPixel(128, 128).A, 1) << "the hub";
    EXPECT_FLOAT_EQ(b.GetPixel(0, 0).A, 0) << "the corner";
    // Tooth 0 points along +x.
    EXPECT_GT(b.GetPixel(static_cast<int>(128 + middle * 128), 128).A, 0.5f);
  }
}

TEST_F(RenderingTest, GearLookTintsAndPatternsTheSurface) {
  GearLook plain{12, Color::White(), GearPattern::Plain, {}};
  GearLook striped{12, Color(1, 0.5f, 0, 1), GearPattern::Stripes, {}};
  GearLook shifted = striped;
  shifted.PatternOffset = {0.5f / 6, 0};
  Bitmap a = GearSprite::Draw(plain, 128);
  Bitmap b = GearSprite::Draw(striped, 128, true);
  Bitmap c = GearSprite::Draw(shifted, 128, true);
  int patternDiffers = 0, offsetDiffers = 0;
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 128; ++x) {
      Color pa = a.GetPixel(x, y), pb = b.GetPixel(x, y), pc = c.GetPixel(x, y);
      ASSERT_FLOAT_EQ(pa.A, pb.A) << "the look changes colours, not the shape";
      if (pb.A > 0.99f) {
        ASSERT_NEAR(pb.B, 0, 1e-6f) << "no blue in an orange tint";
        ASSERT_NEAR(pb.G, pb.R * 0.5f, 0.01f);
      }
      patternDiffers += std::fabs(pa.R - pb.R) > 0.05f;
      offsetDiffers += std::fabs(pb.R - pc.R) > 0.05f;
    }
  }
  EXPECT_GT(patternDiffers, 1000);
  EXPECT_GT(offsetDiffers, 1000);
  EXPECT_EQ(GearSprite::Get(striped, 64), GearSprite::Get(striped, 64)) << "shared";
  EXPECT_NE(GearSprite::Get(striped, 64), GearSprite::Get(shifted, 64));
}

}  // namespace
}  // namespace torvane
