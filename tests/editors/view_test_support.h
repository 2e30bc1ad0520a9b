#pragma once
// What the tests of the views share: the screen units on a headless EGA
// screen, drawing in the work area cleared to the paper of colour pair 2,
// a structure table and setup tables of their own, the mouse pointer moved
// as the operator would, and the pixels and drawing calls read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/views/elevation_drawing.h"
#include "foundation/degree_maths.h"
#include "model/structures.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/memory_budget.h"
#include "setupdata/setup_tables.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/ui_test_support.h"
#include "ui/mouse.h"
#include "ui/screen.h"

namespace kelvor::test {

class ViewTest : public ::testing::Test {
 public:
  HeadlessEgaEnv Ega;
  TempDir Dir;

  void SetUp() override {
    StartUnitsOnHeadlessScreen(Dir.Dir());
    platform::SetHeapBudget(-1);
    MathsInit();
    SetupTablesInit();
    InitStructureTable();
    InitElevation();
    StructureTable.DesignMode = 0;
    SetWorkView();
    ClearScreen();
    SetNormalText();
  }
  void TearDown() override {
    platform::StopDrawingRecord();
    InitStructureTable();
    SetupTablesInit();
  }

  // The pixel at (X, Y) of the work area is in the ink (the paper) of the
  // work area's colour pair.
  static bool Inked(int x, int y) { return platform::GetPixel(x, y) == Screen.Ink; }
  static bool Paper(int x, int y) { return platform::GetPixel(x, y) == Screen.Paper; }
  // Inked pixels in the rectangle, edges included.
  static int InkIn(int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += Inked(x, y);
    return n;
  }

  // The pointer moved to (X, Y) of the work area, the right button held or
  // not, and read as the views read it.
  static void PointAt(int x, int y, bool right = false) {
    platform::SetMouseForTest(x + WorkAreaLeft, y + WorkAreaTop, false, right);
    bool l = false, r = false;
    int mx = 0, my = 0;
    GetMouseState(l, r, mx, my);
  }

  // The recorded calls of one primitive.
  static std::vector<platform::DrawingCall> Calls(const std::string& primitive) {
    std::vector<platform::DrawingCall> calls;
    for (const platform::DrawingCall& c : platform::RecordedDrawingCalls())
      if (c.Primitive == primitive) calls.push_back(c);
    return calls;
  }
};

}  // namespace kelvor::test
