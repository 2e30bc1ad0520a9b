#pragma once
// What the window-calculation tests share: a window system, profiles with
// their joint measures, reinforcement and stock items written field by
// field as the setup screens would leave them, the outer-frame box of a
// window, the demo setup loaded, and the stock-item entries of the parts
// list read back.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "calc/windows/window_fields.h"
#include "calc/windows/window_step.h"
#include "model/box_outlines.h"
#include "setupdata/fixed_blocks.h"
#include "setupdata/setup_file.h"
#include "setupdata/text_lists.h"
#include "tests/calc/calc_test_support.h"
#include "tests/model/box_fixtures.h"
#include "tests/model/setup_fixtures.h"
#include "tests/setupdata/setup_test_support.h"

namespace kelvor::test {

// A profile of the window calculation: its measures and the one stock item
// its item link puts.
struct WindowProfile {
  double MitreDepth = 0;
  double ButtWidth = 0;
  double MAllowance = 0;
  double Code7Allowance = 0;
  double VAllowance = 0;
  double CornerOffset = 0;
  int16_t Item = 0;
  int16_t FrameReinforcement = 0;
  int16_t BarReinforcement = 0;
};

inline int16_t AddWindowProfile(const WindowProfile& p) {
  SetupRecord& rec = *TableRecord(SetupTables.Extrusions, AddProfile({.Depth = p.MitreDepth}));
  SetRealField(rec, ProfileField::ButtWidth, p.ButtWidth);
  SetRealField(rec, ProfileField::MAllowance, p.MAllowance);
  SetRealField(rec, ProfileField::Code7Allowance, p.Code7Allowance);
  SetRealField(rec, ProfileField::VAllowance, p.VAllowance);
  SetRealField(rec, ProfileField::CornerOffset, p.CornerOffset);
  SetInt16Field(rec, ProfileField::FrameReinforcement, p.FrameReinforcement);
  SetInt16Field(rec, ProfileField::BarReinforcement, p.BarReinforcement);
  if (p.Item) ListAt(rec, ExtrusionLayout, ExtrusionRec::L1).Links.push_back(Link(p.Item));
  return static_cast<int16_t>(LastNumber(SetupTables.Extrusions));
}

// A reinforcement of any length putting Item, cut Clearance shorter at each
// end; Angled lets its ends take the member's angles.
inline int16_t AddReinforcement(int16_t item, double clearance, bool angled = false) {
  SetupRecord& rec = AddRecord(SetupTables.Reinforcing, ReinforcingLayout);
  SetInt32Field(rec, ReinforcingRec::N3, 99999);
  SetInt32Field(rec, ReinforcingRec::N5, 99999);
  SetFlagField(rec, ReinforcingRec::G5, angled);
  SetRealField(rec, ReinforcingRec::R1, clearance);
  ListAt(rec, ReinforcingLayout, ReinforcingRec::L1).Links.push_back(Link(item));
  SetupTables.ReinforcingCount = CountTableRecords(SetupTables.Reinforcing);
  return static_cast<int16_t>(SetupTables.ReinforcingCount);
}

// Window system 1 with these corner codes (top-left, bottom-left,
// bottom-right, top-right, head corner) and weld allowance.
inline SetupRecord& WindowSystemWith(std::array<uint8_t, 5> corners, double weld) {
  SetupRecord& system = System();
  for (int c = 0; c < 5; ++c)
    SetByteField(system, WindowSystemField::CornerCodes + c, corners[static_cast<std::size_t>(c)]);
  SetRealField(system, WindowSystemField::WeldAllowance, weld);
  return system;
}

// The outer-frame box of a window Width x Height with the profile all
// round, as the window's members are cut along it.
inline WindowBox FrameBox(int32_t width, int32_t height, int16_t profile) {
  WindowBox box = MakeBox(0, 0, width, height, {1, 1, 1, 1});
  box.Profiles = box.SashMemberProfiles = {profile, profile, profile, profile};
  box.CornerTopRight = box.CornerTopLeft = 90;
  box.CornerRake = 180;
  box.OpenerCode = 255;
  SetWorkingOutline(box);
  return box;
}

// Runs Action, which must end with a fatal error, and gives its first two
// message lines and its number, as the error log holds them.
struct Fatal {
  std::string Message1, Message2, Number;
};
inline Fatal FatalLines(const std::function<void()>& action) {
  const std::pair<std::string, std::string> first = FatalOf(action);
  const PickListNode* second = GetListNode(ErrorLog.LastErrorList, 2);
  return {first.first, second ? second->Text.value_or("") : "", first.second};
}

// The calculation's units with the demo setup loaded as the program loads
// it (Edit, when given, changes the setup file's text first), in a
// temporary directory that is current while they live.
struct DemoCalcUnits {
  CalcUnits Units;
  TempDir Top;
  std::filesystem::path OldCwd;
  explicit DemoCalcUnits(void (*edit)(std::string& text) = nullptr) {
    SetupFileInit();
    TextListsInit();
    FixedBlocksInit();
    MathsInit();
    OldCwd = LoadDemoSetup(Top, edit);
  }
  ~DemoCalcUnits() {
    std::filesystem::current_path(OldCwd);
    TextListsInit();
    FixedBlocksInit();
  }
};

// The stock item's code.
inline std::string ItemCode(int16_t item) {
  const SetupRecord* rec = TableRecord(SetupTables.StockItems, item);
  return rec ? GetTextField(*rec, StockItemRec::C2) : "";
}

// A stock-item entry as the tests compare it.
struct Part {
  int16_t StockItem = 0;
  int32_t Quantity = 0;
  double CutLength = 0;
  double SecondLength = 0;
  uint8_t EndCode1 = 0, EndCode2 = 0;
  double EndAngle1 = 0, EndAngle2 = 0;
  int16_t Reference = 0;
  uint8_t FlagByte = 0;
  int16_t Component = 0;
};

inline std::vector<Part> StockParts() {
  std::vector<Part> parts;
  for (const PartsListEntry& e : WalkBDList())
    if (e.Kind == EntryStockItem)
      parts.push_back({e.StockItem, e.Quantity, e.Stock.CutLength, e.SecondLength, e.Stock.EndCode1,
                       e.Stock.EndCode2, e.Stock.EndAngle1, e.Stock.EndAngle2, e.Stock.Reference, e.FlagByte,
                       e.Component});
  return parts;
}

// The parts of one stock item, in list order.
inline std::vector<Part> PartsOf(int16_t item) {
  std::vector<Part> parts;
  for (const Part& p : StockParts())
    if (p.StockItem == item) parts.push_back(p);
  return parts;
}

}  // namespace kelvor::test
