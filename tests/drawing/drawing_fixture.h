#pragma once
// What the drawing tests share: the base units, an empty structure table,
// an unlimited heap, and a temporary directory that is the data, scratch
// and current directory for the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "drawing/hidden_lines.h"
#include "foundation/configuration.h"
#include "foundation/degree_maths.h"
#include "foundation/memory_blocks.h"
#include "model/structures.h"
#include "platform/memory_budget.h"
#include "tests/support/base_units.h"
#include "tests/support/temp_dir.h"

namespace kelvor::test {

struct DrawingTest : ::testing::Test {
  TempDir Dir;
  std::filesystem::path OldCwd = std::filesystem::current_path();

  void SetUp() override {
    StartBaseUnits();
    MathsInit();
    platform::SetHeapBudget(-1);
    InitStructureTable();
    InitHiddenLine();
    ModelBuild = ModelBuildState{};
    Env.DataDirectory = Env.ScratchDirectory = Env.PersonalDirectory = Dir.Dir();
    std::filesystem::current_path(Dir.Path);
  }
  void TearDown() override {
    InitHiddenLine();
    platform::SetHeapBudget(-1);
    InitStructureTable();
    std::filesystem::current_path(OldCwd);
  }

  // Leaves Bytes free beyond what is held now and the reserve.
  static void LeaveFree(int64_t bytes) { platform::SetHeapBudget(platform::HeapTaken() + HeapReserveBytes + bytes); }
  std::string ErrorLog() const { return ReadWholeFile(Dir / "ERROR.LOG"); }
};

}  // namespace kelvor::test
