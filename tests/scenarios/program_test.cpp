#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/loopback_http_server.h"
#include "support/engine_fixture.h"

extern char** environ;

namespace torvane {
namespace {

const std::string ProgramPath = std::string(TORVANE_TEST_BINARY_DIR) + "/../src/app/torvane";

struct ProgramRun {
  int ExitCode = -1;
  std::string Output;  // stdout and stderr
};

// The environment of this process with some variables replaced.
std::vector<std::string> EnvironmentWith(const std::vector<std::pair<std::string, std::string>>& overrides) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    bool replaced = false;
    for (const auto& [name, value] : overrides) replaced = replaced || entry.rfind(name + "=", 0) == 0;
    if (!replaced) env.push_back(entry);
  }
  for (const auto& [name, value] : overrides) env.push_back(name + "=" + value);
  return env;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> p;
  for (auto& s : strings) p.push_back(s.data());
  p.push_back(nullptr);
  return p;
}

// Starts a program from an argument vector (no shell), its output into a file.
pid_t Spawn(std::vector<std::string> args, std::vector<std::string> env, const std::string& outputPath) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::vector<char*> argv = Pointers(args), envp = Pointers(env);
  pid_t pid = -1;
  int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return error == 0 ? pid : -1;
}

int WaitFor(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class ProgramTest : public testing::EngineTest {
 protected:
  ProgramRun Game(std::vector<std::string> args, std::vector<std::pair<std::string, std::string>> env = {}) {
    args.insert(args.begin(), ProgramPath);
    std::string output = TempDir() + "/output.txt";
    env.emplace_back("SDL_AUDIODRIVER", "dummy");
    pid_t pid = Spawn(args, EnvironmentWith(env), output);
    ProgramRun run;
    if (pid < 0) return run;
    run.ExitCode = WaitFor(pid);
    run.Output = ReadFile(output);
    return run;
  }
  std::string DataDir() const { return TempDir() + "/data"; }
};

// The picture's size and how many different colours it holds (a blank frame has one).
struct Picture {
  int Width = 0, Height = 0;
  size_t Colours = 0;
};

Picture Inspect(const std::string& path) {
  Picture p;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return p;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  p.Width = s->w;
  p.Height = s->h;
  std::set<Uint32> colours;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) colours.insert(row[x]);
  }
  p.Colours = colours.size();
  SDL_FreeSurface(s);
  return p;
}

TEST_F(ProgramTest, HeadlessRunsItsFramesAndExitsCleanly) {
  ProgramRun run = Game({"--headless", "--frames", "600", "--data-dir", DataDir()});
  EXPECT_EQ(run.ExitCode, 0) << run.Output;
  std::string log = ReadFile(DataDir() + "/torvane.log");
  EXPECT_NE(log.find("Torvane starting headless"), std::string::npos) << log;
  EXPECT_NE(log.find("Torvane stopped"), std::string::npos) << log;
  // The quit wrote the game's two save files.
  EXPECT_TRUE(std::filesystem::exists(DataDir() + "/nx_l_hndlr"));
  EXPECT_TRUE(std::filesystem::exists(DataDir() + "/nx_l_hndlr_g"));
}

// The transfer behind the remote configuration is a module beside the program, loaded by the
// fetch's worker; without it the fetch fails with its reason and the game plays on. A plain
// file address (the bundled configuration, by default) is read without the module.
TEST_F(ProgramTest, RemoteConfigurationIsFetchedThroughTheModuleBesideTheProgram) {
  testing::LoopbackHttpServer server;
  server.Serve("/config", R"({"a": 5})");
  const std::string alone = TempDir() + "/alone/torvane";
  std::filesystem::create_directories(TempDir() + "/alone");
  std::filesystem::copy_file(ProgramPath, alone);
  struct Case {
    std::string Program;
    std::string DataDir;
    std::string Address;  // empty for the default
    const char* Says;
  };
  const Case cases[] = {
      {ProgramPath, TempDir() + "/beside", server.Url("/config"), "Remote data loaded and ready for use"},
      {alone, TempDir() + "/without", server.Url("/config"),
       "Remote configuration fetch failed: the transfer module libtorvane_http.so could not be loaded"},
      {alone, TempDir() + "/bundled", "", "Remote data loaded and ready for use"},
  };
  const std::string output = TempDir() + "/output.txt";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.DataDir);
    std::filesystem::create_directories(c.DataDir);
    if (!c.Address.empty())
      std::ofstream(c.DataDir + "/settings.json") << R"({"remote_config_url": ")" << c.Address << R"("})";
    // In real time until the fetch has ended one way or the other, then stopped as by the desktop.
    pid_t pid = Spawn({c.Program, "--headless", "--data-dir", c.DataDir},
                      EnvironmentWith({{"SDL_AUDIODRIVER", "dummy"}}), output);
    ASSERT_GT(pid, 0);
    std::string log;
    bool exited = false;
    while ((log = ReadFile(c.DataDir + "/torvane.log")).find("Remote data loaded") == std::string::npos &&
           log.find("Remote configuration fetch failed") == std::string::npos) {
      int status = 0;
      if ((exited = waitpid(pid, &status, WNOHANG) == pid)) break;
      usleep(20000);
    }
    ASSERT_FALSE(exited) << ReadFile(output);
    kill(pid, SIGTERM);
    EXPECT_EQ(WaitFor(pid), 0) << ReadFile(output);
    log = ReadFile(c.DataDir + "/torvane.log");
    EXPECT_NE(log.find(c.Says), std::string::npos) << log;
    EXPECT_NE(log.find("Torvane stopped"), std::string::npos) << log;
  }
}

TEST_F(ProgramTest, CommandLineIsCheckedBeforeAnythingRuns) {
  struct Case {
    std::vector<std::string> Args;
    int ExitCode;
    const char* Says;
  };
  const Case cases[] = {
      {{"--help"}, 0, "usage: torvane"},
      {{"--frames", "0"}, 2, "--frames needs a whole number"},
      {{"--frames", "12x"}, 2, "--frames needs a whole number"},
      {{"--frames"}, 2, "--frames needs a value"},
      {{"--screenshot", "shot.bmp"}, 2, "ending in .png"},
      {{"--camera-png", "camera.jpg"}, 2, "--camera-png needs a file name ending in .png"},
      {{"--fullscreen"}, 2, "unknown option '--fullscreen'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Args[0]);
    ProgramRun run = Game(c.Args);
    EXPECT_EQ(run.ExitCode, c.ExitCode);
    EXPECT_NE(run.Output.find(c.Says), std::string::npos) << run.Output;
  }
  EXPECT_FALSE(std::filesystem::exists(DataDir()));
}

TEST_F(ProgramTest, HeadlessScreenshotShowsTheGame) {
  std::string shot = TempDir() + "/headless.png";
  ProgramRun run = Game({"--headless", "--frames", "30", "--screenshot", shot, "--data-dir", DataDir()});
  ASSERT_EQ(run.ExitCode, 0) << run.Output;
  Picture p = Inspect(shot);
  EXPECT_EQ(p.Width, 540);
  EXPECT_EQ(p.Height, 960);
  EXPECT_GT(p.Colours, 100u) << "the board, the market and the counters, not a blank frame";
}

// The leaderboard's gRPC client is a module that the game loads only for a valid server
// address; without the module file beside it the game plays on with the client off.
TEST_F(ProgramTest, LeaderboardClientModuleIsLoadedOnlyForAServerAddress) {
  const std::string alone = TempDir() + "/alone/torvane";  // a copy without the modules beside it
  std::filesystem::create_directories(TempDir() + "/alone");
  std::filesystem::copy_file(ProgramPath, alone);
  struct Case {
    std::string Program, Address;
    const char* Says;
    bool MissingModule;  // logs that the module file is not there
  };
  const Case cases[] = {
      {alone, "", "GRPC Status: UNAVAILABLE - no leaderboard server address is set", false},
      {alone, "http://127.0.0.1:1", "GRPC Status: UNAVAILABLE - the leaderboard server address is not valid", false},
      {alone, "https://127.0.0.1:1", "GRPC Status: UNAVAILABLE - the leaderboard's gRPC client cannot be loaded", true},
      {ProgramPath, "https://127.0.0.1:1", "GRPC Leaderboard initialized.", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Program + " " + c.Address);
    std::filesystem::remove_all(DataDir());
    std::filesystem::create_directories(DataDir());
    std::ofstream(DataDir() + "/settings.json") << R"({"leaderboard_server_address": ")" << c.Address << R"("})";
    std::vector<std::string> args = {c.Program, "--headless", "--frames", "30", "--data-dir", DataDir()};
    pid_t pid = Spawn(args, EnvironmentWith({{"SDL_AUDIODRIVER", "dummy"}}), TempDir() + "/output.txt");
    ASSERT_GT(pid, 0);
    EXPECT_EQ(WaitFor(pid), 0) << ReadFile(TempDir() + "/output.txt");
    const std::string log = ReadFile(DataDir() + "/torvane.log");
    EXPECT_NE(log.find(c.Says), std::string::npos) << log;
    EXPECT_EQ(log.find("/alone/libtorvane_grpc.so") != std::string::npos, c.MissingModule) << log;
    EXPECT_EQ(log.find("cannot be loaded") != std::string::npos, c.MissingModule) << log;
  }
}

bool OnPath(const std::string& program, std::string& found) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    std::string candidate = dir + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) {
      found = candidate;
      return true;
    }
  }
  return false;
}

// The real SDL back end in a window, on a virtual display of its own.
TEST_F(ProgramTest, WindowUnderXvfbRendersTheGame) {
  std::string xvfb;
  if (!OnPath("Xvfb", xvfb)) GTEST_SKIP() << "Xvfb is not installed";
  // Xvfb picks a free display and writes its number to the pipe once it accepts clients.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  fcntl(ready[0], F_SETFD, FD_CLOEXEC);
  std::vector<std::string> server = {
      xvfb, "-displayfd", std::to_string(ready[1]), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"};
  pid_t xvfbPid = Spawn(server, EnvironmentWith({}), TempDir() + "/xvfb.txt");
  close(ready[1]);
  ASSERT_GT(xvfbPid, 0);
  std::string display;
  char c;
  while (read(ready[0], &c, 1) == 1 && c != '\n') display += c;
  close(ready[0]);
  if (display.empty()) {
    kill(xvfbPid, SIGTERM);
    WaitFor(xvfbPid);
    FAIL() << "Xvfb did not start: " << ReadFile(TempDir() + "/xvfb.txt");
  }

  std::string shot = TempDir() + "/window.png";
  // The system's display libraries (D-Bus, the GL driver unloaded at exit) keep memory to
  // the end on purpose; the leak check of the game's own code is the headless runs'.
  const char* asan = std::getenv("ASAN_OPTIONS");
  std::string asanOptions = std::string(asan ? asan : "") + (asan && *asan ? ":" : "") + "detect_leaks=0";
  ProgramRun run = Game({"--frames", "20", "--screenshot", shot, "--data-dir", DataDir()},
                        {{"DISPLAY", ":" + display}, {"SDL_VIDEODRIVER", "x11"}, {"ASAN_OPTIONS", asanOptions}});
  kill(xvfbPid, SIGTERM);
  WaitFor(xvfbPid);
  ASSERT_EQ(run.ExitCode, 0) << run.Output;
  Picture p = Inspect(shot);
  EXPECT_EQ(p.Width, 540);
  EXPECT_EQ(p.Height, 960);
  EXPECT_GT(p.Colours, 100u) << "the board, the market and the counters, not a blank frame";
}

}  // namespace
}  // namespace torvane

namespace torvane {
namespace {

const std::string GearPngPath = std::string(TORVANE_TEST_BINARY_DIR) + "/../src/app/gearpng";

// The programs that must leave the player's own folder and the temporary folder as they were.
class ProgramDataTest : public ProgramTest {
 protected:
  std::vector<std::pair<std::string, std::string>> Home() {
    std::filesystem::create_directories(TempDir() + "/home");
    std::filesystem::create_directories(TempDir() + "/tmp");
    return {{"HOME", TempDir() + "/home"}, {"XDG_DATA_HOME", TempDir() + "/home/.local/share"},
            {"TMPDIR", TempDir() + "/tmp"}};
  }
  bool Untouched() const {
    return std::filesystem::is_empty(TempDir() + "/home") && std::filesystem::is_empty(TempDir() + "/tmp");
  }
};

TEST_F(ProgramDataTest, HeadlessDemoPlaysItsScriptToTheEndOnAThrowAwayFolder) {
  ProgramRun run = Game({"--headless", "--demo"}, Home());
  EXPECT_EQ(run.ExitCode, 0) << run.Output;
  EXPECT_NE(run.Output.find("The demonstration is over"), std::string::npos) << run.Output;
  EXPECT_TRUE(Untouched());
}

TEST_F(ProgramDataTest, ADemoFileThatDoesNotLoadNamesItsFault) {
  const std::string broken = TempDir() + "/broken.json", deep = TempDir() + "/deep.json";
  std::ofstream(broken) << R"({"board": {"name": "x"}, "actions": []})";
  std::ofstream(deep) << R"({"board": )" << std::string(100000, '[') << std::string(100000, ']') << "}";
  struct Case {
    std::string File;
    std::string Fault;
  };
  const Case cases[] = {
      {broken, ": has no \"mainGears\""},
      {deep, ": nests arrays and objects deeper than 32 levels"},
      {"/dev/zero", ": is larger than 4194304 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.File);
    ProgramRun run = Game({"--headless", "--demo-file", c.File}, Home());
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_NE(run.Output.find(c.File + c.Fault), std::string::npos) << run.Output;
    EXPECT_TRUE(Untouched());
  }
}

// Every write of a picture fails as on a full disk (a file size limit of 1 KiB, its signal
// ignored): the tool and the game's screenshot say so, exit 1 and leave no half picture.
TEST_F(ProgramDataTest, APictureThatCannotBeWrittenIsAnErrorAndLeavesNoFile) {
  const std::string out = TempDir() + "/pictures";
  std::filesystem::create_directories(out);
  struct Case {
    const char* Name;
    std::vector<std::string> Args;
    std::string Says;
  };
  const Case cases[] = {
      {"GearImageTool", {GearPngPath, "--powers", "1", "--out", out}, "gearpng: cannot write " + out + "/gear_1.png"},
      {"Screenshot",
       {ProgramPath, "--headless", "--frames", "2", "--screenshot", out + "/shot.png", "--data-dir", DataDir()},
       "Cannot write " + out + "/shot.png: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string output = TempDir() + "/limited.txt";
    std::vector<std::pair<std::string, std::string>> env = Home();
    env.emplace_back("SDL_AUDIODRIVER", "dummy");
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 1024;
    auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);  // the child inherits both
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    pid_t pid = Spawn(c.Args, EnvironmentWith(env), output);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(WaitFor(pid), 1);
    const std::string said = ReadFile(output);
    EXPECT_NE(said.find(c.Says), std::string::npos) << said;
    EXPECT_EQ(said.find("wrote"), std::string::npos) << said;
    EXPECT_TRUE(std::filesystem::is_empty(out)) << "no picture, whole or half, and no temporary";
  }
}

// The main camera's photograph: the world without the interface, 2048 x 2048, and transparent
// where the world shows nothing (the demonstration board has no background).
TEST_F(ProgramDataTest, TheCameraPictureShowsTheWorldOnATransparentBackground) {
  const std::string picture = TempDir() + "/camera.png";
  ProgramRun run = Game({"--headless", "--demo", "--camera-png", picture}, Home());
  ASSERT_EQ(run.ExitCode, 0) << run.Output;
  EXPECT_NE(run.Output.find("Creating PNG: " + picture), std::string::npos) << run.Output;
  SDL_Surface* loaded = IMG_Load(picture.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  EXPECT_EQ(s->w, 2048);
  EXPECT_EQ(s->h, 2048);
  size_t opaque = 0;
  for (int y = 0; y < s->h; y += 16) {
    for (int x = 0; x < s->w; x += 16) opaque += static_cast<const Uint8*>(s->pixels)[y * s->pitch + x * 4 + 3] == 255;
  }
  EXPECT_EQ(static_cast<const Uint8*>(s->pixels)[3], 0) << "the corner is background";
  EXPECT_GT(opaque, 500u) << "the board's tiles and gears";
  SDL_FreeSurface(s);
  EXPECT_TRUE(Untouched());
}

// The throw-away folder goes on the early ways out too, such as a window that cannot open.
TEST_F(ProgramDataTest, ADemoThatCannotOpenItsWindowLeavesNoFolder) {
  auto env = Home();
  env.emplace_back("SDL_VIDEODRIVER", "no-such-driver");
  ProgramRun run = Game({"--demo", "--frames", "5"}, env);
  EXPECT_EQ(run.ExitCode, 1) << run.Output;
  EXPECT_NE(run.Output.find("No window could be opened"), std::string::npos) << run.Output;
  EXPECT_TRUE(Untouched());
}

TEST_F(ProgramDataTest, GearImageToolWritesTheAskedPowersOnly) {
  const std::string out = TempDir() + "/pictures";
  std::vector<std::string> args = {GearPngPath, "--powers", "1-3", "--out", out};
  std::string output = TempDir() + "/gearpng.txt";
  pid_t pid = Spawn(args, EnvironmentWith(Home()), output);
  ASSERT_GT(pid, 0);
  EXPECT_EQ(WaitFor(pid), 0) << ReadFile(output);
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(out)) files.insert(entry.path().filename().string());
  EXPECT_EQ(files, (std::set<std::string>{"gear_1.png", "gear_2.png", "gear_3.png"}));
  EXPECT_TRUE(Untouched());
}

}  // namespace
}  // namespace torvane
