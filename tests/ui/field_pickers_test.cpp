// The field pickers of the setup screens on the demo setup's lists, driven
// through the keyboard queue with their lists read back from the screen.
#include "ui/field_pickers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/text_convert.h"
#include "platform/input.h"
#include "setupdata/product_systems.h"
#include "setupdata/setup_records.h"
#include "setupdata/setup_tables.h"
#include "setupdata/window_components.h"
#include "tests/ui/setup_screen_fixture.h"
#include "ui/keyboard.h"

namespace kelvor {
namespace {

using namespace test;

struct FieldPickerTest : DemoSetupScreenFixture {
  SetupScreenRec Rec;

  void SetUp() override {
    DemoSetupScreenFixture::SetUp();
    Rec.CurrentPick = 2;
  }
  int16_t& Value() { return Rec.PickValues[1]; }
  uint8_t& Flag() { return Rec.PickFlags[1]; }
  // Runs Picker on the keys pushed; the text it gives.
  std::string Pick(FieldPicker picker, const std::string& text = "") {
    std::string t = text;
    Keyboard.CommandCode = CmdNone;
    picker(t, Rec);
    EXPECT_FALSE(platform::KeyWaiting()) << "keys left over";
    return t;
  }
  // The non-empty rows of the list, as the first look saw them; the empty
  // item shows as "".
  static std::vector<std::string> Items(const ScreenLook& look) {
    std::vector<std::string> items;
    for (const std::string& row : look.Over) items.push_back(TrimLeading(row));
    while (!items.empty() && items.back().empty()) items.pop_back();
    return items;
  }
};

void PushEnd() { platform::PushKey(79, 0); }

TEST_F(FieldPickerTest, AGroupPickerOffersEachNameOnceInOrder) {
  PickList names;
  for (const char* n : {"A", "B", "A", "C"}) AddPickItem(n, names, 0, true);
  int16_t value = 0;
  uint8_t byText = 0;
  for (bool blank : {false, true}) {
    Shared.Looks.clear();
    PushLook();
    PushDown();
    PushEnter();
    std::string text = "KEEP";
    value = 0;
    PickGroup(text, names, blank, value, byText);
    ASSERT_EQ(Shared.Looks.size(), 1u);
    std::vector<std::string> items = Items(Look(0));
    if (blank) {
      ASSERT_FALSE(items.empty());
      EXPECT_EQ(items.front(), "");
      items.erase(items.begin());
    }
    EXPECT_EQ(items, (std::vector<std::string>{"A", "B", "C"})) << blank;
    // The second line: B (position 2), or A after the empty item (1).
    EXPECT_EQ(text, blank ? "A" : "B");
    EXPECT_EQ(value, blank ? 1 : 2);
  }
}

TEST_F(FieldPickerTest, AGroupPickerStartsAtTheFieldsTextWhenAskedAndClearsTheAsking) {
  // The demo's pivot names; the field holds the name of one of them.
  Value() = 0;
  Flag() = 1;
  PushEnter();
  EXPECT_EQ(Pick(PickPivot, "HIPCUT"), "HIPCUT");
  EXPECT_EQ(Flag(), 0);
  // Sorted with the empty item first: "", BAYJOINT, BAYPOLE, CORNERPOST,
  // GUTTERANGLE, HIPCUT: line 6, stored as 5.
  EXPECT_EQ(Value(), 5);
}

TEST_F(FieldPickerTest, EscapeInAnyPickerLeavesTheFieldAndItsValue) {
  const std::vector<std::pair<const char*, FieldPicker>> pickers = {
      {"hinge", PickHinge},        {"reinforcing", PickReinforcing},   {"pivot", PickPivot},
      {"bead", PickBead},          {"gasket", PickGasket},             {"hip", PickHip},
      {"preparation", PickPrepTime}, {"lock type", PickLockType},      {"extrusion finish", PickExtrusionFinish},
      {"item finish", PickItemFinish}, {"cut", PickCut},              {"over-hang", PickOverhangType},
      {"option", PickOption},      {"number", PickNumber},             {"unit type", PickUnitType},
      {"glass type", PickGlassType}, {"top cut", PickTopCut},          {"bottom cut", PickBottomCut},
      {"rafters", PickRafter},
  };
  for (const auto& [what, picker] : pickers) {
    Value() = 2;
    Flag() = 0;
    PushDown();
    PushEsc();
    EXPECT_EQ(Pick(picker, "KEEP"), "KEEP") << what;
    EXPECT_EQ(Keyboard.CommandCode, CmdEscape) << what;
    EXPECT_EQ(Value(), 2) << what;
  }
}

TEST_F(FieldPickerTest, ListPickersStoreThePositionAndGiveTheNameOrText) {
  struct Case {
    const char* What;
    FieldPicker Picker;
    int Downs;            // from the start line
    int16_t Value;        // stored
    const char* Text;     // given
  };
  const std::vector<Case> cases = {
      {"cut: the empty item, then N and M", PickCut, 2, 2, "M MITRE"},
      {"over-hang: no empty item", PickOverhangType, 1, 2, "FIXED OVER-HANG"},
      {"lock type: the text", PickLockType, 2, 2, "COCKSPUR HANDLE"},
      {"item finish: the name", PickItemFinish, 4, 4, "ANTH/WHITE"},
      {"glass type: the name", PickGlassType, 2, 2, "LOW-E"},
      {"rafters: shown by name", PickRafter, 2, 2, "JACK RAFTER"},
  };
  for (const Case& c : cases) {
    Value() = 0;
    Flag() = 0;
    PushDown(c.Downs);
    PushEnter();
    EXPECT_EQ(Pick(c.Picker), c.Text) << c.What;
    EXPECT_EQ(Value(), c.Value) << c.What;
  }
}

TEST_F(FieldPickerTest, TheUnitTypePickerLeavesOutTheFirstAndTheLast) {
  PickList saved;
  CopyPickList(saved, SetupTables.Names.UnitTypes);
  FreePickList(SetupTables.Names.UnitTypes);
  for (const char* n : {"U1", "U2", "U3", "U4", "U5"}) AddPickItem(n, SetupTables.Names.UnitTypes, 0, true);
  Value() = 3;  // unit type 3: the second line
  PushLook();
  PushEnter();
  EXPECT_EQ(Pick(PickUnitType), "U3");
  EXPECT_EQ(Items(Look(0)), (std::vector<std::string>{"U2", "U3", "U4"}));
  EXPECT_EQ(Value(), 3);
  PushDown();
  PushEnter();
  EXPECT_EQ(Pick(PickUnitType), "U4");
  EXPECT_EQ(Value(), 4);
  FreePickList(SetupTables.Names.UnitTypes);
  CopyPickList(SetupTables.Names.UnitTypes, saved);
}

TEST_F(FieldPickerTest, TheExtrusionFinishStartsAtTheFinishItsValueNames) {
  // Finish 3 (LIGHT OAK) is line 4 of the sub-list after the empty item.
  Value() = 3;
  Flag() = 1;
  PushEnter();
  EXPECT_EQ(Pick(PickExtrusionFinish), "LIGHT OAK");
  EXPECT_EQ(Value(), 3);
  EXPECT_EQ(Flag(), 0);
}

// The kind told apart is single or compound: the demo's fourteen extrusions
// are single ("I" profiles); two made compound. The flag of the profile's
// finish kind (G1) plays no part. A choice gives the description.
TEST_F(FieldPickerTest, TheExtrusionPickerFiltersSingleAndCompoundExtrusions) {
  for (int n : {12, 13}) SetFlagField(*TableRecord(SetupTables.Extrusions, n), ExtrusionRec::SingleFlag, false);
  for (int n : {1, 14}) SetFlagField(*TableRecord(SetupTables.Extrusions, n), ExtrusionRec::G1, true);
  struct Case {
    bool FilterByKind, KindClear;
    int16_t Offered;
    const char* Last;
  };
  for (Case c : {Case{false, false, 2, "64MM SASH T BAR"}, Case{true, true, 12, "8MM FRAME COUPLER"},
                 Case{true, false, 14, "8MM FRAME COUPLER"}}) {
    int16_t value = 0;
    uint8_t byText = 0;
    std::string text;
    PushEnd();
    PushEnter();
    PickExtrusion(text, value, byText, false, c.FilterByKind, c.KindClear, true, true, true, WindowSpec{});
    EXPECT_EQ(value, c.Offered) << c.FilterByKind << c.KindClear;  // the last line's position
    EXPECT_EQ(text, c.Last);
  }
}

TEST_F(FieldPickerTest, TheExtrusionPickerOffersTheSystemsProfilesInTheRolesAskedFor) {
  // Window system 1's profile chain made 13 -> 14 -> 13; extrusion 14 alone
  // may be used in role 1. Every extrusion offered, single or compound.
  SetInt16Field(*TableRecord(SetupTables.PLSystems, 1), PLSystemRec::FirstProfile, 13);
  SetInt16Field(*TableRecord(SetupTables.Extrusions, 13), ExtrusionRec::N1, 14);
  SetInt16Field(*TableRecord(SetupTables.Extrusions, 14), ExtrusionRec::N1, 13);
  for (int n = 1; n <= 14; ++n)
    for (int flag : {ExtrusionRec::G4, ExtrusionRec::G5, ExtrusionRec::G6})
      SetFlagField(*TableRecord(SetupTables.Extrusions, n), flag, false);
  SetFlagField(*TableRecord(SetupTables.Extrusions, 14), ExtrusionRec::G6, true);
  WindowSpec descriptor;
  descriptor.WindowSystem = 1;
  struct Case {
    bool Role1, Role2, Role3;
    int16_t Offered;  // the lines offered: 0 when the picker shows nothing
  };
  for (Case c : {Case{true, true, true, 2}, Case{true, false, false, 1}, Case{false, true, true, 0}}) {
    int16_t value = 0;
    uint8_t byText = 0;
    std::string text;
    if (c.Offered > 0) {
      PushEnd();
      PushEnter();
    }
    PickExtrusion(text, value, byText, false, true, false, c.Role1, c.Role2, c.Role3, descriptor);
    EXPECT_EQ(value, c.Offered) << c.Role1 << c.Role2 << c.Role3;
    EXPECT_EQ(text, c.Offered > 0 ? "8MM FRAME COUPLER" : "");
    EXPECT_FALSE(platform::KeyWaiting());
  }
}

}  // namespace
}  // namespace kelvor
