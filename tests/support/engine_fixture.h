#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/vector3.h"

namespace torvane::testing {

// Gives each test a clean engine (no objects, time at 0) and a temporary folder.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A fresh folder for this test, removed afterwards.
  const std::string& TempDir() const { return tempDir; }

 private:
  std::string tempDir;
};

// A finger drags from one world point to another under the main camera: down, ten moves and
// up, with one frame (run by `frame`) after the touch and after each move.
void DragFinger(Vector3 from, Vector3 to, const std::function<void()>& frame);

}  // namespace torvane::testing
