/*
 * Sets up a scripted board demonstration: it loads the script, creates the persistent components
 * the scene needs, then registers and loads a one-entry build list. An optional component polls
 * the finished scene and asks the engine to quit.
 */
#include "app/ad_demo.h"

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <system_error>

#include "board/gear_handler.h"
#include "board/gear_properties.h"
#include "core/save_system.h"
#include "economy/level_manager_persistent_objects.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "services/ad_scene_controller.h"
#include "services/ad_scene_script.h"
#include "services/audio_manager.h"

namespace torvane {
namespace {

// Ends the run once the script is done and no gear is still on its way.
class AdDemoQuit : public Component {
 protected:
  void Update() override {
    // With no controller found the run goes on, so a scene that isn't built yet can't end it.
    AdSceneController* controller = Engine::FindObjectOfType<AdSceneController>();
    if (!controller || !controller->IsScriptDone()) return;
    for (GearHandler* gear : Engine::FindObjectsOfType<GearHandler>()) {
      if (gear->GetGearState() == GearState::Moving) return;
    }
    Log::Info("The demonstration is over");
    Engine::RequestQuit();
  }
};

}  // namespace

std::string MakeThrowAwayDataFolder() {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / "torvane-demo-XXXXXX").string();
  // mkdtemp overwrites the X characters in place, so pattern then holds the real path; nothing
  // here deletes the folder.
  if (!mkdtemp(pattern.data())) {
    Log::Error("Cannot make a folder for the demonstration under " + base.string());
    return "";
  }
  return pattern;
}

bool StartAdDemo(const std::string& file, bool quitWhenDone, std::string& error) {
  std::optional<AdSceneScript> loaded = AdSceneScript::LoadFile(file, GearProperties::Asset().GetMaxGearPower(), error);
  // Leaving before any object is created means a bad script leaves no half-built scene.
  if (!loaded) return false;
  auto script = std::make_shared<AdSceneScript>(std::move(*loaded));

  GameObject* components = GameObject::Create("PersistentComponents");
  components->AddComponent<PersistentComponents>();
  components->AddComponent<SaveSystem>();
  components->AddComponent<AudioManager>();
  if (quitWhenDone) components->AddComponent<AdDemoQuit>();

  // The lambda's shared pointer keeps the script alive after this function returns.
  SceneManager::SetBuildList({{"AdScene", [script] { BuildAdScene(*script); }}});
  SceneManager::LoadSceneImmediately(0);
  return true;
}

}  // namespace torvane
