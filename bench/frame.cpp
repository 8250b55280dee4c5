// The cost of one frame of the demonstration scene: update, layout and drawing, headless
// (null renderer) and drawn into a picture by the SDL software renderer.
#include <benchmark/benchmark.h>

#include "app/demo_scene.h"
#include "engine/engine.h"
#include "engine/renderer_null.h"
#include "engine/renderer_scene.h"
#include "engine/sdl/sdl_renderer.h"

namespace torvane {
namespace {

void RunScene(benchmark::State& state, Renderer& renderer) {
  Engine::Shutdown();
  Screen::SetSize(renderer.Width(), renderer.Height());
  BuildDemoScene();
  Engine::SetRenderHook([&renderer] { SceneRenderer::RenderFrame(renderer); });
  Engine::RunFrames(10);  // sprites and texts made once, outside the measure
  for (auto _ : state) Engine::Step(1.0 / 60);
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  Engine::Shutdown();
}

void BM_DemoFrameHeadless(benchmark::State& state) {
  NullRenderer renderer(540, 960);
  RunScene(state, renderer);
}
BENCHMARK(BM_DemoFrameHeadless);

void BM_DemoFrameSoftwareRaster(benchmark::State& state) {
  auto renderer = SdlRenderer::ForImage(540, 960, SdlRenderer::DefaultFontPath);
  if (!renderer) {
    state.SkipWithError("no SDL renderer");
    return;
  }
  RunScene(state, *renderer);
}
BENCHMARK(BM_DemoFrameSoftwareRaster);

}  // namespace
}  // namespace torvane

BENCHMARK_MAIN();
