/*
 * Reads board layouts from JSON and turns them into scene definitions. LoadBoardLayouts lists and
 * sorts the files of a folder, and LoadFile hands each text to Parse. There ParseLayout checks
 * every field by itself and fills a BoardLayout, then Check tests what holds between the parts:
 * names, positions and references. Both throw a Fault at the first problem, which Parse turns into
 * an error text with the file's name in front. BoardBuildList then pairs each layout with the
 * function that builds it.
 */
#include "board/board_layout.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>

#include "engine/file_util.h"
#include "engine/log.h"

namespace torvane {
namespace {

using nlohmann::json;

// Carries a message without the file's name, which Parse adds. It does not leave this file's
// Parse, so callers see an error text and no exception.
struct Fault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

std::string PositionText(Vector3 p) {
  std::ostringstream out;
  out << "(" << p.X << ", " << p.Y << ")";
  return out.str();
}

// Returns a reference into object, which must outlive it. The contains test has to come first:
// reading a missing key from a const json is undefined behaviour.
const json& Field(const json& object, const char* key, const std::string& where) {
  if (!object.contains(key)) throw Fault(where + " has no \"" + key + "\"");
  return object[key];
}

// Called first for a list item, because it also makes sure that the item is an object. The caller
// passes a number as where, since the name is not known yet.
std::string Name(const json& object, const std::string& where) {
  if (!object.is_object()) throw Fault(where + " is not an object");
  if (!object.contains("name") || !object["name"].is_string() || object["name"].get<std::string>().empty()) {
    throw Fault(where + " has no name");
  }
  return object["name"].get<std::string>();
}

// Checked as the float it becomes: a double beyond the float range would turn infinite.
float Number(const json& value, const std::string& what) {
  if (!value.is_number()) throw Fault(what + " is not a finite number");
  const double wide = value.get<double>();
  if (!std::isfinite(wide) || std::fabs(wide) > std::numeric_limits<float>::max()) {
    throw Fault(what + " is not a finite number");
  }
  return static_cast<float>(wide);
}

// Exactly two numbers; z is set to 0, so layout positions can differ only in x and y.
Vector3 Position(const json& object, const std::string& where) {
  const json& value = Field(object, "position", where);
  if (!value.is_array() || value.size() != 2) throw Fault(where + " needs \"position\" as two numbers");
  return Vector3(Number(value[0], where + "'s x"), Number(value[1], where + "'s y"), 0);
}

// A missing key gives an empty list, while a key that holds something else is a fault. Repeated
// names are kept here.
std::vector<std::string> Names(const json& object, const char* key, const std::string& where) {
  std::vector<std::string> names;
  if (!object.contains(key)) return names;
  const json& list = object[key];
  if (!list.is_array()) throw Fault(where + "'s \"" + key + "\" is not a list");
  for (const json& name : list) {
    if (!name.is_string() || name.get<std::string>().empty()) throw Fault(where + "'s \"" + key + "\" holds a non-name");
    names.push_back(name.get<std::string>());
  }
  return names;
}

// For lists that must be present; an empty list is accepted.
const json& List(const json& root, const char* key) {
  if (!root.contains(key)) throw Fault(std::string("has no \"") + key + "\"");
  if (!root[key].is_array()) throw Fault(std::string("\"") + key + "\" is not a list");
  return root[key];
}

// Fills the layout in one pass. Names of other parts are only stored, since a tile may name a
// neighbour that comes later in the file; Check looks them up once everything is read.
BoardLayout ParseLayout(const json& root) {
  if (!root.is_object()) throw Fault("is not a JSON object");
  BoardLayout board;
  if (!root.contains("name") || !root["name"].is_string() || root["name"].get<std::string>().empty()) {
    throw Fault("the board has no name");
  }
  board.Name = root["name"].get<std::string>();

  for (const json& item : List(root, "mainGears")) {
    MainGearLayout gear;
    // The item's number counts from 1: with no gear stored yet, a nameless first item is reported
    // as "main gear 1". Later messages use its name.
    gear.Name = Name(item, "main gear " + std::to_string(board.MainGears.size() + 1));
    const std::string where = "main gear " + Quoted(gear.Name);
    gear.Position = Position(item, where);
    gear.Radius = Number(Field(item, "radius", where), where + "'s radius");
    if (!(gear.Radius > 0)) throw Fault(where + " needs a positive radius");
    const json& teeth = Field(item, "toothCount", where);
    // Compared as 64-bit before narrowing: 4294967297 read straight into a 32-bit int could turn
    // into 1 and pass. A count written as 12.0 is refused too, as it is not a JSON integer.
    if (!teeth.is_number_integer() || teeth.get<int64_t>() < 1 || teeth.get<int64_t>() > 360) {
      throw Fault(where + " needs a tooth count of 1 to 360");
    }
    gear.ToothCount = teeth.get<int>();
    const json& direction = Field(item, "direction", where);
    // 0 is refused along with the larger numbers, so the value can serve as a plain sign.
    if (!direction.is_number_integer() || (direction.get<int64_t>() != 1 && direction.get<int64_t>() != -1)) {
      throw Fault(where + " needs a direction of 1 or -1");
    }
    gear.Direction = direction.get<int>();
    gear.Speed = Number(Field(item, "speed", where), where + "'s speed");
    // Optional: without the key InContactWith keeps its default, and Check passes over an empty
    // one.
    if (item.contains("inContactWith")) {
      if (!item["inContactWith"].is_string()) throw Fault(where + "'s \"inContactWith\" is not a name");
      gear.InContactWith = item["inContactWith"].get<std::string>();
    }
    if (item.contains("rotationOffset")) gear.RotationOffset = Number(item["rotationOffset"], where + "'s rotation offset");
    board.MainGears.push_back(std::move(gear));
  }

  for (const json& item : List(root, "tiles")) {
    TileLayout tile;
    tile.Name = Name(item, "tile " + std::to_string(board.Tiles.size() + 1));
    const std::string where = "tile " + Quoted(tile.Name);
    tile.Position = Position(item, where);
    if (item.contains("order")) {
      if (!item["order"].is_number_integer()) throw Fault(where + "'s order is not a whole number");
      tile.Order = item["order"].get<int>();
    }
    tile.Neighbours = Names(item, "neighbours", where);
    if (item.contains("mainGear")) {
      if (!item["mainGear"].is_string()) throw Fault(where + "'s \"mainGear\" is not a name");
      tile.MainGear = item["mainGear"].get<std::string>();
    }
    board.Tiles.push_back(std::move(tile));
  }

  for (const json& item : List(root, "stalls")) {
    StallLayout stall;
    stall.Name = Name(item, "stall " + std::to_string(board.Stalls.size() + 1));
    stall.Position = Position(item, "stall " + Quoted(stall.Name));
    board.Stalls.push_back(std::move(stall));
  }

  // A single object, not a list, and required; Name refuses it when it is of another type.
  if (!root.contains("trashCan")) throw Fault("has no \"trashCan\"");
  board.TrashCan.Name = Name(root["trashCan"], "the trash can");
  board.TrashCan.Position = Position(root["trashCan"], "the trash can");

  // Unlike the other lists this one may be left out, but when present it must still be a list.
  if (root.contains("blockers")) {
    for (const json& item : List(root, "blockers")) {
      BlockerLayout blocker;
      blocker.Name = Name(item, "blocker " + std::to_string(board.Blockers.size() + 1));
      const std::string where = "blocker " + Quoted(blocker.Name);
      blocker.Position = Position(item, where);
      blocker.Tiles = Names(item, "tiles", where);
      blocker.MainGears = Names(item, "mainGears", where);
      // Read before the price, the share and the gear power, because the tests on those depend on
      // the kind. Without the key the layout's default kind stands.
      if (item.contains("kind")) {
        const json& kind = item["kind"];
        static const std::map<std::string, BlockerKind> kinds = {{"coins", BlockerKind::Coins},
                                                                 {"gems", BlockerKind::Gems},
                                                                 {"ad", BlockerKind::Ad},
                                                                 {"gearPower", BlockerKind::GearPower}};
        // A kind that is not text goes straight to end(), so a number and an unknown word give the
        // same message.
        auto found = kind.is_string() ? kinds.find(kind.get<std::string>()) : kinds.end();
        if (found == kinds.end()) throw Fault(where + " has an unknown kind " + kind.dump());
        blocker.Kind = found->second;
      }
      // Only the type is tested here; whether the text reads as an amount is not.
      if (item.contains("price")) {
        if (!item["price"].is_string()) throw Fault(where + "'s price is not amount text");
        blocker.Price = item["price"].get<std::string>();
      }
      // A share stands in place of a price, so having both is refused instead of letting one win
      // silently. The upper limit also keeps the value within an int.
      if (item.contains("boardCostPercent")) {
        const json& share = item["boardCostPercent"];
        if (blocker.Kind != BlockerKind::Coins) {
          throw Fault(where + " has a share of the board's cost but is not paid in coins");
        }
        if (item.contains("price")) throw Fault(where + " has both a price and a share of the board's cost");
        if (!share.is_number_integer() || share.get<int64_t>() < 1 || share.get<int64_t>() > 1000000) {
          throw Fault(where + " needs a share of the board's cost of 1 to 1000000 percent");
        }
        blocker.BoardCostPercent = share.get<int>();
      }
      // Required for this kind; on a blocker of another kind the key is not read.
      if (blocker.Kind == BlockerKind::GearPower) {
        const json& power = Field(item, "gearPower", where);
        if (!power.is_number_integer() || power.get<int64_t>() < 1 || power.get<int64_t>() > 1000000) {
          throw Fault(where + " needs a gear power of at least 1");
        }
        blocker.GearPower = power.get<int>();
      }
      board.Blockers.push_back(std::move(blocker));
    }
  }
  return board;
}

// Needs the whole layout, because references may point forward. It changes nothing and returns
// normally only when no rule is broken.
void Check(const BoardLayout& board) {
  // Names are save keys: unique over every kind of location.
  std::set<std::string> names;
  auto claim = [&](const std::string& name) {
    // insert reports false for a name already in the set, so a tile and a stall both called "A"
    // are refused even though they sit in different lists.
    if (!names.insert(name).second) throw Fault("the name " + Quoted(name) + " is used twice");
  };
  for (const auto& g : board.MainGears) claim(g.Name);
  for (const auto& t : board.Tiles) claim(t.Name);
  for (const auto& s : board.Stalls) claim(s.Name);
  claim(board.TrashCan.Name);
  for (const auto& b : board.Blockers) claim(b.Name);

  // Gears find their location by position, so no two locations share one.
  std::vector<std::pair<Vector3, std::string>> places;
  for (const auto& t : board.Tiles) places.push_back({t.Position, "tile " + Quoted(t.Name)});
  for (const auto& s : board.Stalls) places.push_back({s.Position, "stall " + Quoted(s.Name)});
  places.push_back({board.TrashCan.Position, "the trash can " + Quoted(board.TrashCan.Name)});
  auto checkPlaces = [](const std::vector<std::pair<Vector3, std::string>>& list) {
    // j starts after i, so a pair is compared once and no place with itself: three places make
    // three comparisons.
    for (size_t i = 0; i < list.size(); ++i) {
      for (size_t j = i + 1; j < list.size(); ++j) {
        if (list[i].first == list[j].first) {
          throw Fault(list[i].second + " and " + list[j].second + " share the position " + PositionText(list[i].first));
        }
      }
    }
  };
  checkPlaces(places);
  // Main gears are compared among themselves only, so one may share its position with a tile or a
  // stall. Blockers take part in neither comparison.
  std::vector<std::pair<Vector3, std::string>> mainPlaces;
  for (const auto& g : board.MainGears) mainPlaces.push_back({g.Position, "main gear " + Quoted(g.Name)});
  checkPlaces(mainPlaces);

  for (const auto& g : board.MainGears) {
    if (g.InContactWith.empty()) continue;
    if (g.InContactWith == g.Name) throw Fault("main gear " + Quoted(g.Name) + " is in contact with itself");
    if (!board.FindMainGear(g.InContactWith)) {
      throw Fault("main gear " + Quoted(g.Name) + " is in contact with unknown main gear " + Quoted(g.InContactWith));
    }
  }

  for (const auto& t : board.Tiles) {
    const std::string where = "tile " + Quoted(t.Name);
    if (!t.MainGear.empty() && !board.FindMainGear(t.MainGear)) {
      throw Fault(where + " names unknown main gear " + Quoted(t.MainGear));
    }
    // Tells a repeated neighbour from a new one; it starts empty for each tile.
    std::set<std::string> seen;
    for (const auto& n : t.Neighbours) {
      if (n == t.Name) throw Fault(where + " lists itself as a neighbour");
      if (!seen.insert(n).second) throw Fault(where + " lists the neighbour " + Quoted(n) + " twice");
      const TileLayout* other = board.FindTile(n);
      if (!other) throw Fault(where + " names unknown neighbour " + Quoted(n));
      // Neighbours must name each other: if A lists B and B does not list A, the board is refused.
      // As every tile goes through this loop, a one-way link is found whichever side holds it.
      if (std::find(other->Neighbours.begin(), other->Neighbours.end(), t.Name) == other->Neighbours.end()) {
        throw Fault(where + " lists " + Quoted(n) + " as a neighbour, but " + Quoted(n) + " does not list " +
                    Quoted(t.Name));
      }
    }
  }

  for (const auto& b : board.Blockers) {
    for (const auto& t : b.Tiles) {
      if (!board.FindTile(t)) throw Fault("blocker " + Quoted(b.Name) + " names unknown tile " + Quoted(t));
    }
    for (const auto& g : b.MainGears) {
      if (!board.FindMainGear(g)) throw Fault("blocker " + Quoted(b.Name) + " names unknown main gear " + Quoted(g));
    }
  }
}

}  // namespace

// Gives either a fully checked layout or nothing with error set; a half-read board is not
// returned. error is left alone on success.
std::optional<BoardLayout> BoardLayout::Parse(const std::string& jsonText, const std::string& file, std::string& error) {
  // With false as the third argument broken text gives a discarded value instead of an exception,
  // so it is handled before the try block.
  json root = json::parse(jsonText, nullptr, false);
  if (root.is_discarded()) {
    error = file + ": is not valid JSON";
    return std::nullopt;
  }
  try {
    BoardLayout board = ParseLayout(root);
    board.File = file;
    Check(board);
    return board;
  } catch (const Fault& fault) {
    // Faults come from the checks above, json exceptions from the library's own accessors; both
    // end as the same kind of message.
    error = file + ": " + fault.what();
  } catch (const json::exception& e) {
    error = file + ": " + e.what();
  }
  return std::nullopt;
}

// The path also serves as the file label in error texts and in the layout's File.
std::optional<BoardLayout> BoardLayout::LoadFile(const std::string& path, std::string& error) {
  std::optional<std::string> text = ReadWholeFile(path);
  if (!text) {
    error = path + ": cannot be read";
    return std::nullopt;
  }
  return Parse(*text, path, error);
}

// Searches in list order and gives nullptr when the name is absent, which Check uses to find bad
// references. The pointer leads into Tiles and is good only while that list is unchanged.
const TileLayout* BoardLayout::FindTile(const std::string& name) const {
  for (const auto& t : Tiles) {
    if (t.Name == name) return &t;
  }
  return nullptr;
}

const MainGearLayout* BoardLayout::FindMainGear(const std::string& name) const {
  for (const auto& g : MainGears) {
    if (g.Name == name) return &g;
  }
  return nullptr;
}

std::string DefaultBoardFolder() { return std::string(TORVANE_ASSETS_DIR) + "/boards"; }

BoardLayoutList LoadBoardLayouts(const std::string& folder) {
  BoardLayoutList list;
  std::vector<std::string> files;
  std::error_code ec;
  // With ec given, a folder that cannot be opened yields an empty loop rather than an exception;
  // ec is looked at after the loop.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    // rfind with position 0 can match only at the start, so it tests for the prefix.
    if (entry.is_regular_file() && name.rfind("board_", 0) == 0 && entry.path().extension() == ".json") {
      files.push_back(entry.path().string());
    }
  }
  if (ec) {
    list.Errors.push_back(folder + ": cannot be listed (" + ec.message() + ")");
    Log::Error("Board layouts: " + list.Errors.back());
    return list;
  }
  // The directory comes in no set order, and the order here becomes the boards' order. It compares
  // text, so "board_10.json" comes before "board_2.json" while "board_02.json" comes first.
  std::sort(files.begin(), files.end());
  for (const std::string& file : files) {
    std::string error;
    std::optional<BoardLayout> board = BoardLayout::LoadFile(file, error);
    if (!board) {
      list.Errors.push_back(error);
      Log::Error("Board layout refused: " + error);
      // Stops at the first refused file and keeps the boards before it: if the third of five is
      // refused, two remain. Skipping it would move the later boards one place down in the list.
      break;
    }
    list.Boards.push_back(std::move(*board));
  }
  return list;
}

std::vector<SceneDefinition> BoardBuildList(const std::vector<BoardLayout>& boards,
                                            std::function<void(const BoardLayout&)> build) {
  std::vector<SceneDefinition> scenes;
  for (const BoardLayout& board : boards) {
    // The closure holds its own copies of the layout and the build function, so a scene can be
    // built after the list passed in is gone.
    scenes.push_back({board.Name, [board, build] { build(board); }});
  }
  return scenes;
}

}  // namespace torvane
