#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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

}  // namespace torvane::testing
