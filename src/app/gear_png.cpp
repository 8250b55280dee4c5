/*
 * Turns gear powers into PNG pictures, one file per power. ParsePowerList reads the text form of a
 * list; WriteGearPngs takes the list, checks the powers and the folder, and only then makes an
 * off-screen renderer. For each power it builds a stage with a camera and a still gear, steps the
 * engine, draws, and destroys the stage before the next is made, so a picture holds one gear.
 */
#include "app/gear_png.h"

#include <cctype>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "board/board_scene.h"
#include "board/gear_handler.h"
#include "board/gear_properties.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/renderer.h"
#include "engine/renderer_scene.h"
#include "engine/sdl/sdl_renderer.h"

namespace torvane {
namespace {

constexpr int PictureSize = 1024;
// A little room around the gear's teeth.
constexpr float ViewMargin = 1.04f;

// Digits only, so signs and spaces are refused. Six digits at most keep the sum at 999999 or less,
// which fits an int. After a refusal out may hold a part: "12x" leaves 12.
bool ParseNumber(const std::string& text, int& out) {
  if (text.empty() || text.size() > 6) return false;
  out = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    out = out * 10 + (c - '0');
  }
  return true;
}

}  // namespace

std::optional<std::vector<int>> ParsePowerList(const std::string& text, int maxPower, std::string& error) {
  std::vector<int> powers;
  std::stringstream parts(text);
  std::string part;
  auto refuse = [&](const std::string& why) {
    error = why;
    return std::nullopt;
  };
  if (text.empty()) return refuse("no powers given");
  while (std::getline(parts, part, ',')) {
    const size_t dash = part.find('-');
    int first = 0, last = 0;
    // A single power becomes a range of one through the comma expression. "5-7" splits at its
    // first dash into 5 and 7; "-3" fails on its empty first half, and "1-2-3" on the second half
    // "2-3".
    const bool ok = dash == std::string::npos
                        ? ParseNumber(part, first) && (last = first, true)
                        : ParseNumber(part.substr(0, dash), first) && ParseNumber(part.substr(dash + 1), last);
    if (!ok || first > last) return refuse("'" + part + "' is not a power or a range of powers like 5-7");
    // first is no greater than last here, so testing the two ends covers the whole range.
    if (first < 1 || last > maxPower) {
      return refuse("'" + part + "' is outside the catalogue's powers 1 to " + std::to_string(maxPower));
    }
    for (int power = first; power <= last; ++power) powers.push_back(power);
  }
  // getline gives no empty part after a final comma, so "1," would pass as 1 without this test. In
  // "1,,2" the empty part reaches ParseNumber and is refused there.
  if (text.back() == ',') return refuse("the list ends in a comma");
  return powers;
}

bool WriteGearPngs(const GearPngRequest& request, std::string& error) {
  const GearProperties& catalogue = GearProperties::Asset();
  std::vector<int> powers = request.Powers;
  if (powers.empty()) {
    for (int power = 1; power <= catalogue.GetMaxGearPower(); ++power) powers.push_back(power);
  }
  // Checked before the folder is made, so a wrong power leaves nothing on disk.
  for (int power : powers) {
    if (power < 1 || power > catalogue.GetMaxGearPower()) {
      error = "power " + std::to_string(power) + " is not in the catalogue";
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::create_directories(request.OutFolder, ec);
  if (ec || !std::filesystem::is_directory(request.OutFolder)) {
    error = "cannot make the folder " + request.OutFolder + (ec ? " (" + ec.message() + ")" : "");
    return false;
  }

  std::unique_ptr<SdlRenderer> renderer = SdlRenderer::ForImage(PictureSize, PictureSize, SdlRenderer::DefaultFontPath);
  if (!renderer) {
    error = "cannot draw off screen";
    return false;
  }
  Screen::SetSize(PictureSize, PictureSize);
  bool written = true;
  for (int power : powers) {
    GameObject* stage = GameObject::Create("GearStage");
    GameObject* cameraObject = GameObject::Create("Main Camera", stage);
    cameraObject->Tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->BackgroundColor = Color(0, 0, 0, 0);
    camera->OrthographicSize = BoardGeometry::GearPictureSize / 2 * ViewMargin;
    // A showcase gear: still, and it raises no gear events.
    GearHandler* gear = CreateShowcaseGear(*stage, Vector3(0, 0, 0), power, catalogue);
    // Aimed at where the gear really stands, one unit back along z.
    cameraObject->GetTransform().SetPosition(gear->GetTransform().Position() + Vector3(0, 0, -1));
    Engine::Step(0);
    const std::string path =
        (std::filesystem::path(request.OutFolder) / ("gear_" + std::to_string(power) + ".png")).string();
    if (!SceneRenderer::RenderFrame(*renderer, path)) {
      error = "cannot write " + path;
      written = false;
    }
    // Reached after a failed write too: the loop is left only once the stage is destroyed.
    GameObject::Destroy(stage);
    Engine::Step(0);
    if (!written) break;
  }
  // The renderer goes before the caller shuts down the engine and SDL.
  renderer.reset();
  return written;
}

}  // namespace torvane
