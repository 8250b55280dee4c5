#pragma once

#include <string>

namespace torvane {

// Starts the scripted demonstration scene of a script file (see AdSceneScript): the save
// system and audio it needs, the scaled board and the script. With quitWhenDone the run ends
// once the script is done and every gear has settled. Call it once the data folder is set up
// (a throw-away one: the scene saves its gears and the sound switch). Returns false, with
// "<file>: <fault>" in error, when the file cannot be used.
// A new empty folder under the system's temporary folder for one demonstration run; empty
// (logged) when none could be made.
std::string MakeThrowAwayDataFolder();

bool StartAdDemo(const std::string& file, bool quitWhenDone, std::string& error);

}  // namespace torvane
