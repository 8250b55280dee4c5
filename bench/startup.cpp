// Start-up: from starting `torvane` to the end of its first drawn frame, measured as the time
// until the program has drawn one frame and quit (quitting, with its saves, is included), for a
// returning player (the data folder is warmed by one untimed run). Against it, in the same run
// and interleaved, a bare SDL window that is created, presented once and closed. Headless runs
// the game with --headless beside the bare window on SDL's dummy video driver; the window pair
// runs only when a display is there (bench/run.sh starts this under xvfb-run when it can).
// The peak resident memory of each program comes from the kernel's accounting of the child.
// Prints one "row" line per figure for bench/run.sh.
#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int Rounds = 7;

struct RunResult {
  bool Ok = false;
  double Milliseconds = 0;
  double ResidentMegabytes = 0;
};

// Starts the program by argument vector with the environment plus `extra`, output discarded.
RunResult Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extra) {
  std::vector<std::string> environment;
  for (char** e = environ; *e; ++e) environment.emplace_back(*e);
  for (const std::string& add : extra) {
    const std::string key = add.substr(0, add.find('=') + 1);
    std::erase_if(environment, [&](const std::string& e) { return e.rfind(key, 0) == 0; });
    environment.push_back(add);
  }
  std::vector<char*> argv, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  RunResult result;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return result;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return result;
  result.Milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  result.ResidentMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
  result.Ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return result;
}

int BareWindow() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 540, 960, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (!renderer) return 1;
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

struct Series {
  std::vector<double> Milliseconds, Megabytes;
  int Failures = 0;
  void Add(const RunResult& r) {
    if (!r.Ok) {
      ++Failures;
      return;
    }
    Milliseconds.push_back(r.Milliseconds);
    Megabytes.push_back(r.ResidentMegabytes);
  }
};

void Row(const std::string& name, double value, const char* unit, const std::string& target, bool met) {
  std::printf("row\t%s\t%.1f %s\t%s\t%s\n", name.c_str(), value, unit, target.c_str(), met ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--bare-window") == 0) return BareWindow();
  const std::string self = std::filesystem::canonical("/proc/self/exe").string();
  const std::string game = TORVANE_PROGRAM_PATH;
  const std::string folder = (std::filesystem::temp_directory_path() / "torvane-bench-startup").string();
  std::filesystem::remove_all(folder);
  const bool display = std::getenv("DISPLAY") && *std::getenv("DISPLAY");

  const std::vector<std::string> headless = {game, "--headless", "--frames", "1", "--data-dir", folder};
  const std::vector<std::string> windowed = {game, "--frames", "1", "--data-dir", folder};
  const std::vector<std::string> bare = {self, "--bare-window"};
  const std::vector<std::string> quiet = {"SDL_AUDIODRIVER=dummy"};
  const std::vector<std::string> dummyVideo = {"SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=dummy"};

  if (!Spawn(headless, quiet).Ok) {  // the returning player's folder; not timed
    std::fprintf(stderr, "startup: %s --headless failed\n", game.c_str());
    return 1;
  }
  Series gameHeadless, bareDummy, gameWindow, bareWindow;
  for (int round = 0; round < Rounds; ++round) {
    bareDummy.Add(Spawn(bare, dummyVideo));
    gameHeadless.Add(Spawn(headless, quiet));
    if (display) {
      bareWindow.Add(Spawn(bare, quiet));
      gameWindow.Add(Spawn(windowed, quiet));
    }
  }
  std::filesystem::remove_all(folder);
  for (const Series* s : {&gameHeadless, &bareDummy, &gameWindow, &bareWindow}) {
    if (s->Failures) std::printf("note: %d runs failed and are left out\n", s->Failures);
  }

  std::printf("medians of %d interleaved rounds\n", Rounds);
  const double headlessMs = Median(gameHeadless.Milliseconds);
  Row("start to first frame, headless", headlessMs, "ms", "<= 60 ms", headlessMs <= 60);
  Row("bare SDL window, dummy video driver", Median(bareDummy.Milliseconds), "ms", "(reference)", true);
  const double headlessMb = Median(gameHeadless.Megabytes);
  Row("resident memory, headless", headlessMb, "MB", "<= 30 MB", headlessMb <= 30);
  if (display) {
    const double windowMs = Median(gameWindow.Milliseconds), bareMs = Median(bareWindow.Milliseconds);
    Row("start to first frame, window", windowMs, "ms", "<= bare + 60 ms", windowMs <= bareMs + 60);
    Row("bare SDL window, one present", bareMs, "ms", "(reference)", true);
    Row("window start minus bare window", windowMs - bareMs, "ms", "<= 60 ms", windowMs - bareMs <= 60);
    const double windowMb = Median(gameWindow.Megabytes), bareMb = Median(bareWindow.Megabytes);
    Row("resident memory, window", windowMb, "MB", "<= bare + 20 MB", windowMb <= bareMb + 20);
    Row("resident memory, bare SDL window", bareMb, "MB", "(reference)", true);
  } else {
    std::printf("no display: the window figures are left out (run under xvfb-run)\n");
  }
  return 0;
}
