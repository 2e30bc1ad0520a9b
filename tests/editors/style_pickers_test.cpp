// The style-name dialog (10, the module's style) on the headless screen
// with the program's resource file: names typed and styles picked from the
// pictures go through the same checks (stored, not edited at another
// station, of the window's category), each refusal its box and the dialog
// again. The edit lock is held by a second station, a real process on one
// lock file.
#include "editors/design/style_pickers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "editors/design/recalc_reports.h"
#include "editors/design/style_grid.h"
#include "editors/styles/style_price_lists.h"
#include "model/setup_lookups.h"
#include "setupdata/product_systems.h"
#include "foundation/multi_user.h"
#include "foundation/record_file.h"
#include "tests/editors/picker_support.h"
#include "tests/setupdata/setup_test_support.h"
#include "tests/support/station_process.h"

namespace kelvor {
namespace {

constexpr int StyleDialog = 10;

class StyleNameTest : public test::PickerTest {
 public:
  WindowSpec Design;
  PickList Candidates;  // none: every style can be made
  std::string Name = "START";

  // A style of one pane 400 x 200: square, or raked with its head at HeadLeft
  // and HeadRight below the top at the two sides.
  static void Store(const std::string& name, bool raked = false, int32_t headLeft = 0, int32_t headRight = 0) {
    BoxList design;
    WindowBox b = test::DesignBox(0, 0, 400, 200, SideBytes{1, 1, 1, 1});
    b.Raked = raked;
    b.HeadYLeft = headLeft;
    b.HeadYRight = headRight;
    GetNewLink(design) = b;
    ASSERT_TRUE(WriteStyle(name, design));
  }
  // The three kinds of head: square, raked with both ends level, raked with
  // the right end 50 lower.
  static void StoreTheThreeKinds() {
    Store("SQUARE");
    Store("LEVEL", true, 50, 50);
    Store("ONEEND", true, 0, 50);
  }
  // The name typed over the field's text and taken (F2, Get).
  static void Type(const std::string& name) {
    test::Script.push_back(test::Key(test::ScanCtrlY));
    Keys(name);
    PressKey(test::ScanF2);
  }
  // A box answered, the dialog then escaped.
  static void AnswerBoxThenEscape() {
    Pause();
    Keys("\n");
    Pause();
    Keys("\x1b");
  }
  void Enter(int category, bool lockCheck = false, bool mustExist = true) {
    EnterStyleName(StyleDialog, Name, Design, Candidates, "SELECT STYLE FOR MODULE", category, lockCheck, mustExist);
  }
};

TEST_F(StyleNameTest, AStoredNameIsTakenAndAnUnknownOneAskedAgain) {
  StoreTheThreeKinds();
  Type("NOSUCH");
  AnswerBoxThenEscape();
  Enter(0);
  EXPECT_EQ(test::DialogsSeen(), (std::vector<int16_t>{StyleDialog, 16, StyleDialog}));
  EXPECT_EQ(Keyboard.CommandCode, CmdEscape);
  EXPECT_EQ(Name, "START");
  // The dialog shows the picker's title.
  ASSERT_FALSE(test::LinesSeenIn(StyleDialog).empty());
  EXPECT_NE(test::LinesSeenIn(StyleDialog)[0].find("SELECT STYLE FOR MODULE"), std::string::npos);

  test::Waits.clear();
  Type("LEVEL");
  Enter(0);
  EXPECT_EQ(Keyboard.CommandCode, CmdAccept);
  EXPECT_EQ(Name, "LEVEL");
  // A new name passes where the style need not exist.
  Type("NEWSTYLE");
  Enter(StyleNotRaked, false, false);
  EXPECT_EQ(Name, "NEWSTYLE");
}

TEST_F(StyleNameTest, EachCategoryRefusesTheOtherHeadsWithItsBox) {
  StoreTheThreeKinds();
  const struct {
    int Category;
    const char* Typed;
    int16_t Box;  // 0: accepted
  } cases[] = {
      {StyleNotRaked, "SQUARE", 0},       {StyleNotRaked, "LEVEL", 119},     {StyleNotRaked, "ONEEND", 119},
      {StyleLevelRaked, "LEVEL", 0},      {StyleLevelRaked, "SQUARE", 118},  {StyleLevelRaked, "ONEEND", 118},
      {StyleOneEndHigher, "ONEEND", 0},   {StyleOneEndHigher, "SQUARE", 117}, {StyleOneEndHigher, "LEVEL", 117},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Category) + " " + c.Typed);
    test::Waits.clear();
    Name = "START";
    Type(c.Typed);
    if (c.Box != 0) AnswerBoxThenEscape();
    Enter(c.Category);
    if (c.Box == 0) {
      EXPECT_EQ(Name, c.Typed);
      EXPECT_EQ(test::DialogsSeen(), (std::vector<int16_t>{StyleDialog}));
    } else {
      EXPECT_EQ(Name, "START");
      EXPECT_EQ(test::DialogsSeen(), (std::vector<int16_t>{StyleDialog, c.Box, StyleDialog}));
    }
    EXPECT_TRUE(test::Script.empty());
  }
}

// A style keeps the category it was first stored under, so the pictures of
// a category can show a style whose head has changed since: a pick of it is
// refused as a typed name is.
TEST_F(StyleNameTest, AStylePickedFromThePicturesIsCheckedAsATypedOneIs) {
  const struct {
    int Category;
    const char* Name;
    bool FirstRaked;
    int32_t FirstLeft, FirstRight;  // the head it was first stored with
    bool NowRaked;
    int32_t NowLeft, NowRight;
    int16_t Box;
  } cases[] = {
      {StyleNotRaked, "ARCH", false, 0, 0, true, 50, 50, 119},
      {StyleLevelRaked, "BOW", true, 50, 50, false, 0, 0, 118},
      {StyleOneEndHigher, "LEAN", true, 0, 50, true, 50, 50, 117},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Store(c.Name, c.FirstRaked, c.FirstLeft, c.FirstRight);
    Store(c.Name, c.NowRaked, c.NowLeft, c.NowRight);
    test::Waits.clear();
    Name = "START";
    Type(c.Name);
    test::Script.pop_back();  // not taken: the List button instead
    PressKey(test::ScanF1);
    Pause();
    ClickPicture(0);  // the first picture of the category's page
    AnswerBoxThenEscape();
    Enter(c.Category);
    EXPECT_EQ(Name, "START");
    EXPECT_EQ(test::DialogsSeen(), (std::vector<int16_t>{StyleDialog, c.Box, StyleDialog}));
    EXPECT_TRUE(test::Script.empty());
    ASSERT_TRUE(DeleteStyle(c.Name));
  }
  // A pick of the category's own kind is taken.
  StoreTheThreeKinds();
  PressKey(test::ScanF1);
  Pause();
  ClickPicture(0);
  Enter(StyleOneEndHigher);
  EXPECT_EQ(Name, "ONEEND");
  EXPECT_EQ(Keyboard.CommandCode, CmdAccept);
}

// A style deleted at another station while the pictures are shown is no
// longer stored when it is picked.
TEST_F(StyleNameTest, APickedStyleThatIsNoLongerStoredIsRefused) {
  StoreTheThreeKinds();
  PressKey(test::ScanF1);
  Pause();
  ClickPicture(0);
  AnswerBoxThenEscape();
  static bool deleted;
  deleted = false;
  platform::InputExhaustedHook = [] {
    if (!deleted && StyleGrid.HitCount > 0) deleted = DeleteStyle(StyleGrid.Hits[0].Name.str());
    test::NoteWaitAndStep();
  };
  Enter(0);
  EXPECT_TRUE(deleted);
  EXPECT_EQ(Name, "START");
  EXPECT_EQ(test::DialogsSeen(), (std::vector<int16_t>{StyleDialog, 16, StyleDialog}));
}

// A station's commands for the lock: "open", "lock NAME".
std::string RunLockCommand(const std::string& line) {
  std::istringstream in(line);
  std::string verb, name;
  in >> verb >> name;
  if (verb == "open") {
    RecordFilesInit();
    StyleLibraryInit();
    return "ok";
  }
  if (verb == "lock") return LockStyle(name) ? "held elsewhere" : "got";
  return "?";
}

class StyleLockTest : public StyleNameTest {
 public:
  std::filesystem::path OldCwd;
  void SetUp() override {
    StyleNameTest::SetUp();
    StoreTheThreeKinds();
    test::WriteWholeFile(Dir / "KELVOR.MU", "");
    OldCwd = std::filesystem::current_path();
    std::filesystem::current_path(Dir.Path);
  }
  void TearDown() override {
    CloseMultiUserFile();
    std::filesystem::current_path(OldCwd);
    StyleNameTest::TearDown();
  }
};

TEST_F(StyleLockTest, AStyleEditedAtAnotherStationIsRefusedTypedOrPicked) {
  test::StationProcess other(Dir.Path.string(), RunLockCommand);
  ASSERT_EQ(other.Ready(), "ready multi");
  ASSERT_EQ(other.Ask("open"), "ok");
  ASSERT_EQ(other.Ask("lock LEVEL"), "got");
  OpenMultiUserFile();

  Type("LEVEL");
  AnswerBoxThenEscape();
  Enter(0, true);
  EXPECT_EQ(test::DialogsSeen(), (std::vector<int16_t>{StyleDialog, 239, StyleDialog}));
  EXPECT_EQ(Name, "START");

  // Picked: LEVEL is the first picture of the L page.
  test::Waits.clear();
  Type("L");
  test::Script.pop_back();
  PressKey(test::ScanF1);
  Pause();
  ClickPicture(0);
  AnswerBoxThenEscape();
  Enter(0, true);
  EXPECT_EQ(test::DialogsSeen(), (std::vector<int16_t>{StyleDialog, 239, StyleDialog}));
  EXPECT_EQ(Name, "START");

  // Another style is taken, and its lock is this station's now; the name
  // being edited is not locked again.
  Type("SQUARE");
  Enter(0, true);
  EXPECT_EQ(Name, "SQUARE");
  EXPECT_EQ(other.Ask("lock SQUARE"), "held elsewhere");
  Name = "LEVEL";
  Type("LEVEL");
  Enter(0, true);
  EXPECT_EQ(Keyboard.CommandCode, CmdAccept);
  // A category's refusal gives back the lock taken for it.
  Name = "START";
  Type("ONEEND");
  AnswerBoxThenEscape();
  Enter(StyleNotRaked, true);
  EXPECT_EQ(Name, "START");
  EXPECT_EQ(other.Ask("lock ONEEND"), "got");
}

// ENTER SYSTEM on the demo setup (window system 1 the casement, 2 the fixed
// light) and the demo style library.
class SystemChooserTest : public test::PickerTest {
 public:
  std::filesystem::path OldCwd;
  WindowSpec Descriptor;
  void SetUp() override {
    test::PickerTest::SetUp();
    OldCwd = test::LoadDemoSetup(Dir);
    test::CopyDemoStyleLibrary(Dir);
    StructureTable.DesignMode = 0;
  }
  void TearDown() override {
    std::filesystem::current_path(OldCwd);
    test::PickerTest::TearDown();
  }
  static BoxList StyleDesign(const std::string& name) {
    BoxList design;
    EXPECT_TRUE(ReadStyleDesign(name, design));
    return design;
  }
  std::vector<std::string> Offered(const std::string& style, const BoxList& design) {
    PickList list;
    ListSystemsForDesign(style, design, Descriptor, list);
    std::vector<std::string> texts;
    for (const PickListNode& n : list.Nodes) texts.push_back(n.Text.value_or("") + "|" + std::to_string(n.Value));
    return texts;
  }
  static SetupRecord& System(int n) { return *TableRecord(SetupTables.PLSystems, n); }
};

const std::string Casement = "EUROFRAME 70MM CHAMFERED CASEMENT";
const std::string FixedLight = "EUROFRAME 70MM FIXED LIGHT";
std::string Entry(const std::string& marks, const std::string& text, int choice) {
  return marks + text + "   |" + std::to_string(choice);
}

TEST_F(SystemChooserTest, TheCasementsGlazedSystemCarriesPAndAStyleIndexRecordC) {
  // CASEMENT has openers, which the fixed-light system has no details for.
  const BoxList design = StyleDesign("CASEMENT");
  EXPECT_EQ(Offered("CASEMENT", design), (std::vector<std::string>{Entry("P  ", Casement + " GLAZED", 1),
                                                                   Entry("   ", Casement + " UN-GLAZED", 2)}));
  WindowSpec unglazed;
  unglazed.SystemChoice = 2;
  WriteStyleIndexRec("CASEMENT", unglazed, StyleIndexRecord{});
  EXPECT_EQ(Offered("CASEMENT", design)[1], Entry(" C ", Casement + " UN-GLAZED", 2));
}

TEST_F(SystemChooserTest, ChoicesAreOrderedByTheMarkForTheModeTheSortNumberAndTheText) {
  const BoxList design = StyleDesign("FIXED");  // one fixed pane: both systems make it
  const std::vector<std::string> byText = {Entry("P  ", Casement + " GLAZED", 1), Entry("   ", Casement + " UN-GLAZED", 2),
                                           Entry("   ", FixedLight + " GLAZED", 3),
                                           Entry("   ", FixedLight + " UN-GLAZED", 4)};
  const std::vector<std::string> fixedFirst = {byText[2], byText[3], byText[0], byText[1]};
  EXPECT_EQ(Offered("FIXED", design), byText);  // both sort number 1
  SetInt16Field(System(1), PLSystemRec::ChoiceOrder, 5);
  SetInt16Field(System(2), PLSystemRec::ChoiceOrder, 2);
  EXPECT_EQ(Offered("FIXED", design), fixedFirst);
  SetInt16Field(System(2), PLSystemRec::ChoiceOrder, 0);  // none: after those that have one
  EXPECT_EQ(Offered("FIXED", design), byText);
  // A system marked for conservatories and bays comes after the others for
  // a window of its own, first for a structure's.
  SetInt16Field(System(2), PLSystemRec::ChoiceOrder, 1);
  SetInt16Field(System(1), PLSystemRec::ChoiceOrder, 1);
  SetFlagField(System(1), PLSystemRec::ChoiceGroupFlag, true);
  EXPECT_EQ(Offered("FIXED", design), fixedFirst);
  StructureTable.DesignMode = 2;  // a house: every system, the marked first
  EXPECT_EQ(Offered("FIXED", design), byText);
}

TEST_F(SystemChooserTest, InConservatoriesAndBaysOnlyMarkedSystemsAndAKeptSystemRemain) {
  const BoxList design = StyleDesign("FIXED");
  StructureTable.DesignMode = 5;
  CurrentStructure().TypeNumber = 3;  // the lean-to
  EXPECT_TRUE(Offered("FIXED", design).empty());  // no system of the demo is marked
  SetFlagField(System(1), PLSystemRec::ChoiceGroupFlag, true);
  SetFlagField(System(2), PLSystemRec::ChoiceGroupFlag, true);
  EXPECT_EQ(Offered("FIXED", design).size(), 4u);
  // A type that keeps its windows' system offers only the design's own.
  SetFlagField(*TableRecord(SetupTables.ConsSystems, 3), ConsSystemRec::KeepsWindowSystem, true);
  Descriptor.SystemChoice = 3;
  DecodeSystemChoice(Descriptor);
  EXPECT_EQ(Offered("FIXED", design),
            (std::vector<std::string>{Entry("   ", FixedLight + " GLAZED", 3), Entry("   ", FixedLight + " UN-GLAZED", 4)}));
  StructureTable.DesignMode = 8;  // a bay of the same type
  EXPECT_EQ(Offered("FIXED", design).size(), 2u);
}

TEST_F(SystemChooserTest, ThePickedChoiceIsTheDescriptorsAndNoSuitableSystemGives25) {
  const BoxList design = StyleDesign("CASEMENT");
  Descriptor.SystemChoice = 2;  // preselected
  Keys("\n");
  EnterSystem("CASEMENT", design, Descriptor);
  EXPECT_EQ(Keyboard.CommandCode, CmdAccept);
  EXPECT_EQ(std::make_tuple(Descriptor.SystemChoice, Descriptor.WindowSystem, Descriptor.Glazed),
            std::make_tuple(int16_t{2}, int16_t{1}, uint8_t{0}));
  Keys("\x1b");
  Descriptor.SystemChoice = 1;
  EnterSystem("CASEMENT", design, Descriptor);
  EXPECT_EQ(Keyboard.CommandCode, CmdEscape);
  EXPECT_EQ(Descriptor.SystemChoice, 1);

  // An opener of code 10, for which neither system has details: no list.
  BoxList tilt;
  GetNewLink(tilt) = test::DesignBox(0, 0, 200, 200, SideBytes{1, 1, 1, 1}, 10);
  test::Waits.clear();
  EnterSystem("TILT", tilt, Descriptor);
  EXPECT_EQ(Keyboard.CommandCode, CmdEscape);
  EXPECT_TRUE(test::Waits.empty());
  EXPECT_FALSE(StyleFitsSystem("TILT", tilt));
  EXPECT_TRUE(StyleFitsSystem("CASEMENT", design));
}

// StyleFitsSystem tries the systems in number order, each once: a style
// that only the second can make fits.
TEST_F(SystemChooserTest, AStyleFitsWhenAnyWindowSystemCanMakeIt) {
  const BoxList design = StyleDesign("FIXED");
  SetTextField(System(1), PLSystemRec::StyleMask, 12, "X*");  // the casement makes styles X... only
  EXPECT_TRUE(StyleFitsSystem("FIXED", design));
  SetTextField(System(2), PLSystemRec::StyleMask, 12, "Y*");
  EXPECT_FALSE(StyleFitsSystem("FIXED", design));
  EXPECT_TRUE(StyleFitsSystem("YFIXED", design));
}

}  // namespace
}  // namespace kelvor
