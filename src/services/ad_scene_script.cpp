/*
 * Reads a demonstration script from JSON and builds the playable scene from it. LoadFile passes
 * the text to Parse, which limits the nesting, parses, and lets ParseScript check each field; a
 * broken rule travels as a Fault and becomes one error text that starts with the file.
 * BuildAdScene relies on those checks. It builds and scales the board, adjusts the camera, and
 * only then wakes the controller, which links tiles by their final distances.
 */
#include "services/ad_scene_script.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "board/board_scene.h"
#include "engine/camera.h"
#include "engine/json_text.h"
#include "engine/engine.h"
#include "engine/file_util.h"
#include "engine/game_object.h"

namespace torvane {
namespace {

using nlohmann::json;

// Carries a message without the file name; Parse catches it and puts the file in front.
struct Fault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A script is a few kilobytes; and no step of a recording waits longer than this.
constexpr size_t MaxFileBytes = 4u << 20;
// Bounds the opening delay and both pan times as well as each wait.
constexpr double MaxSeconds = 3600;
// Arrays and objects nested deeper than any script needs (a board's tile positions are four
// levels down).
constexpr size_t MaxNesting = 32;
// The controller links every pair of tiles when it starts, and each step takes a frame.
constexpr size_t MaxTiles = 1000;
// With a step a frame, a full list takes 10000 frames even without waits.
constexpr size_t MaxActions = 10000;
// The board's size in the world, and the camera's depth, within reason.
constexpr double MinScale = 0.01, MaxScale = 100;
// Applies on both sides of the board plane: pan depths run from -1000 to 1000.
constexpr double MaxDepth = 1000;

std::string NumberText(double value) {
  char text[32];
  // %g keeps limits short in messages: 3600 and 0.01, where std::to_string would give 3600.000000
  // and 0.010000. Six significant digits fit easily in 32 characters.
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// Checked as the double the file holds, before it narrows to a float (where 1e300 becomes infinite).
float Number(const json& object, const char* key, float fallback, const std::string& where, double min, double max) {
  // Only a missing key takes the fallback; a null or a string is an error. The test also has to
  // come first, because operator[] on a const json needs an existing key.
  if (!object.contains(key)) return fallback;
  const json& value = object[key];
  if (!value.is_number() || !(value.get<double>() >= min && value.get<double>() <= max)) {
    throw Fault(where + "'s \"" + key + "\" is not a number from " + NumberText(min) + " to " + NumberText(max));
  }
  return value.get<float>();
}

// Reads a required position in a list of count entries, counted from 0. With 12 tiles, 11 passes
// and 12 fails; with none, every value fails. A number written as 2.0 is not an integer to the
// JSON library and is refused.
int Index(const json& object, const char* key, const std::string& where, int count, const char* what) {
  if (!object.contains(key) || !object[key].is_number_integer()) throw Fault(where + " needs a whole \"" + key + "\"");
  // An unsigned value too large for int64_t comes out negative here, so the range test below
  // refuses it too.
  const int64_t value = object[key].get<int64_t>();
  if (value < 0 || value >= count) {
    throw Fault(where + "'s \"" + key + "\" " + std::to_string(value) + " is not a " + what + " (there are " +
                std::to_string(count) + ")");
  }
  return static_cast<int>(value);
}

// Accepts the name or the enumeration's number, so 1 and "SpawnGear" mean the same. An unknown
// name drops out of the first branch to the throw. A new action type needs both a name here and a
// higher upper limit.
SceneActionTypes ActionType(const json& value, const std::string& where) {
  if (value.is_string()) {
    const std::string name = value.get<std::string>();
    if (name == "Wait") return SceneActionTypes::Wait;
    if (name == "SpawnGear") return SceneActionTypes::SpawnGear;
    if (name == "MoveGear") return SceneActionTypes::MoveGear;
  } else if (value.is_number_integer() && value.get<int64_t>() >= 0 && value.get<int64_t>() <= 2) {
    return static_cast<SceneActionTypes>(value.get<int>());
  }
  throw Fault(where + " has a \"type\" other than Wait, SpawnGear or MoveGear");
}

AdSceneScript ParseScript(const json& root, const std::string& file, int maxGearPower) {
  if (!root.is_object()) throw Fault("is not a JSON object");
  if (!root.contains("board")) throw Fault("has no \"board\"");
  // Counted before the board is read: its layout compares every pair of tiles too.
  const json& board = root["board"];
  if (board.is_object() && board.contains("tiles") && board["tiles"].is_array() && board["tiles"].size() > MaxTiles) {
    throw Fault("has " + std::to_string(board["tiles"].size()) + " tiles; a demonstration has at most " +
                std::to_string(MaxTiles));
  }
  AdSceneScript script;
  std::string boardError;
  // The layout parser takes text, so the board is written out again. On failure its message loses
  // the leading file name and the two characters after it, since Parse adds them back: for
  // "demo.json" that is 9 + 2 = 11 characters. The std::min keeps substr from throwing on a
  // shorter message.
  std::optional<BoardLayout> layout = BoardLayout::Parse(board.dump(), file, boardError);
  // The layout's own message already starts with the file.
  if (!layout) throw Fault(boardError.substr(std::min(boardError.size(), file.size() + 2)));
  for (const TileLayout& tile : layout->Tiles) {
    if (!tile.Neighbours.empty()) {
      throw Fault("tile \"" + tile.Name + "\" lists neighbours; the demonstration links its tiles by distance");
    }
  }
  script.Board = std::move(*layout);
  // Counted from script.Board because the layout has just been moved from. The steps' tile indices
  // are checked against this number, so the board has to be read before the actions.
  const int tileCount = static_cast<int>(script.Board.Tiles.size());

  script.Scale = Number(root, "scale", 1, "the scene", MinScale, MaxScale);
  script.InitialActionDelay = Number(root, "initialActionDelay", 0, "the scene", 0, MaxSeconds);
  if (root.contains("audioEnabled")) {
    if (!root["audioEnabled"].is_boolean()) throw Fault("\"audioEnabled\" is not true or false");
    script.AudioEnabled = root["audioEnabled"].get<bool>();
  }
  // Without a camera section the script keeps its own initial pan values; within one, a missing
  // key becomes 0.
  if (root.contains("camera")) {
    const json& camera = root["camera"];
    if (!camera.is_object()) throw Fault("\"camera\" is not an object");
    script.PanOutStartsInSeconds = Number(camera, "panOutStartsInSeconds", 0, "the camera", 0, MaxSeconds);
    script.PanOutInSeconds = Number(camera, "panOutInSeconds", 0, "the camera", 0, MaxSeconds);
    script.PanOutStartingZ = Number(camera, "panOutStartingZ", 0, "the camera", -MaxDepth, MaxDepth);
    script.PanOutEndingZ = Number(camera, "panOutEndingZ", 0, "the camera", -MaxDepth, MaxDepth);
  }

  // The list is required but may be empty, which gives a scene that plays no steps.
  if (!root.contains("actions") || !root["actions"].is_array()) throw Fault("has no \"actions\" list");
  if (root["actions"].size() > MaxActions) {
    throw Fault("has " + std::to_string(root["actions"].size()) + " steps; a demonstration has at most " +
                std::to_string(MaxActions));
  }
  for (const json& item : root["actions"]) {
    // Each accepted step is appended, so the size plus one numbers the current step from 1, as the
    // controller's warning does.
    const std::string where = "step " + std::to_string(script.Actions.size() + 1);
    if (!item.is_object()) throw Fault(where + " is not an object");
    if (!item.contains("type")) throw Fault(where + " has no \"type\"");
    SceneAction action;
    action.actionType = ActionType(item["type"], where);
    // Only the keys of the step's own type are read; others in the same object are ignored.
    switch (action.actionType) {
      case SceneActionTypes::Wait:
        // A Wait without "seconds" lasts 0, which costs just the frame that runs it.
        action.waitForSeconds = Number(item, "seconds", 0, where, 0, MaxSeconds);
        break;
      case SceneActionTypes::SpawnGear:
        action.atTile = Index(item, "atTile", where, tileCount, "tile");
        // The type test comes first, so get runs only on an integer. With a maximum of 8, both 0
        // and 9 are refused.
        if (!item.contains("gearPower") || !item["gearPower"].is_number_integer() ||
            item["gearPower"].get<int64_t>() < 1 || item["gearPower"].get<int64_t>() > maxGearPower) {
          throw Fault(where + " needs a \"gearPower\" from 1 to " + std::to_string(maxGearPower));
        }
        action.gearPower = item["gearPower"].get<int>();
        break;
      case SceneActionTypes::MoveGear:
        action.fromTile = Index(item, "fromTile", where, tileCount, "tile");
        action.toTile = Index(item, "toTile", where, tileCount, "tile");
        break;
    }
    script.Actions.push_back(action);
  }
  return script;
}

}  // namespace

std::optional<AdSceneScript> AdSceneScript::Parse(const std::string& jsonText, const std::string& file,
                                                  int maxGearPower, std::string& error) {
  // Checked on the raw text, before a tree exists: writing the board out again in ParseScript
  // recurses once per level, so depth costs stack.
  if (JsonNestsDeeperThan(jsonText, MaxNesting)) {
    error = file + ": nests arrays and objects deeper than " + std::to_string(MaxNesting) + " levels";
    return std::nullopt;
  }
  // The last argument turns exceptions off: a syntax error gives a discarded value instead.
  json root = json::parse(jsonText, nullptr, false);
  if (root.is_discarded()) {
    error = file + ": is not valid JSON";
    return std::nullopt;
  }
  try {
    return ParseScript(root, file, maxGearPower);
  } catch (const Fault& fault) {
    error = file + ": " + fault.what();
  } catch (const json::exception& e) {
    error = file + ": " + e.what();
  }
  return std::nullopt;
}

std::optional<AdSceneScript> AdSceneScript::LoadFile(const std::string& path, int maxGearPower, std::string& error) {
  // Tells the two failures apart, since an empty result alone does not say whether the file was
  // too large or unreadable.
  bool tooLarge = false;
  std::optional<std::string> text = ReadWholeFile(path, MaxFileBytes, &tooLarge);
  if (!text) {
    error = path + (tooLarge ? ": is larger than " + std::to_string(MaxFileBytes) + " bytes" : ": cannot be read");
    return std::nullopt;
  }
  return Parse(*text, path, maxGearPower, error);
}

AdSceneController* BuildAdScene(const AdSceneScript& script) {
  BuildBoardScene(script.Board);
  // The link rule works in world units: the board shrinks as a whole, gears and all.
  if (GameObject* root = Engine::Find(script.Board.Name))
    root->GetTransform().LocalScale = Vector3::One() * script.Scale;
  // Position and visible size shrink with the board so that it fills the same part of the screen:
  // at scale 0.5, a camera at (2, 4) with size 10 moves to (1, 2) with size 5. Z stays, as depth
  // does not change an orthographic picture. The pan's Start must see this scaled size, because it
  // derives its ratio from it.
  if (Camera* camera = Camera::Main()) {
    Transform& transform = camera->GetTransform();
    const Vector3 p = transform.Position();
    transform.SetPosition({p.X * script.Scale, p.Y * script.Scale, p.Z});
    camera->OrthographicSize *= script.Scale;
    auto* pan = camera->GetGameObject().AddComponent<AdSceneCamera>();
    pan->PanOutStartsInSeconds = script.PanOutStartsInSeconds;
    pan->PanOutInSeconds = script.PanOutInSeconds;
    pan->PanOutStartingZ = script.PanOutStartingZ;
    pan->PanOutEndingZ = script.PanOutEndingZ;
  }
  GameObject* object = GameObject::Create("AdSceneController");
  // Inactive while its fields are filled: Awake links the tiles, so it must not run until the list
  // is complete.
  object->SetActive(false);
  auto* controller = object->AddComponent<AdSceneController>();
  for (const TileLayout& layout : script.Board.Tiles) {
    GameObject* tile = Engine::Find(layout.Name);
    // A tile that is not found still takes a place as null. Leaving it out would shift all later
    // tiles, and a step for tile 4 would act on tile 5.
    controller->Tiles.push_back(tile ? tile->GetComponent<Tile>() : nullptr);
  }
  controller->InitialActionDelay = script.InitialActionDelay;
  controller->AudioEnabled = script.AudioEnabled;
  controller->Actions = script.Actions;
  // Wakes the controller with the board already scaled: tiles 1 apart at scale 0.6 are now 0.6
  // apart, below LinkDistance, and link.
  object->SetActive(true);
  return controller;
}

// The folder is a macro fixed when the program is built, so the path does not depend on the
// working directory if that folder is absolute.
std::string DefaultAdSceneFile() { return std::string(TORVANE_ASSETS_DIR) + "/demo/demo_scene.json"; }

}  // namespace torvane
