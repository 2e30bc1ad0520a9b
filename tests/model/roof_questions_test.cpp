// The roof systems' question scripts, on the demo setup and its roof
// system's script (data/demo/ROOFQUES.DFT): the keywords, the replay of
// stored answers into the roof-system record, the questions asked on the
// headless screen, the report lines, the script faults and the DEBUG trace,
// the loading of scripts, and the roof-system record that a setup save
// writes while a structure holds answers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/file_helpers.h"
#include "model/design_library.h"
#include "model/question_scripts.h"
#include "model/roof_questions.h"
#include "model/roof_system_saves.h"
#include "model/setup_lookups.h"
#include "model/structure_lists.h"
#include "platform/sound.h"
#include "setupdata/roof_scripts.h"
#include "setupdata/roof_systems.h"
#include "setupdata/setup_file.h"
#include "tests/model/design_fixtures.h"
#include "tests/setupdata/setup_test_support.h"
#include "tests/support/scripted_input.h"
#include "tests/ui/ui_test_support.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"
#include "ui/pick_list_dialogs.h"

namespace kelvor {
namespace {

// The demo setup's items that the demo script names, by their place in their
// lists: unit types 4T-16-4T (4), ROOF-24 (6, the roof system's own) and
// PANEL-24 (7); finishes WHITE (1, its own), ROSEWOOD (2), LIGHT OAK (3); the
// roof light ROOF VENT (1).
constexpr int32_t Toughened = 4, SolarRoof = 6, SolidPanel = 7;
constexpr int32_t Rosewood = 2;

class RoofQuestionsTest : public ::testing::Test {
 protected:
  test::HeadlessEgaEnv Ega;
  test::TempDir Top;
  std::filesystem::path OldCwd;
  PickList Report;
  bool Answered = false;
  bool HasScript = false;

  void SetUp() override {
    test::StartSetupUnits();
    test::StartModelUnits(Top);
    std::filesystem::create_directories(Top.Path / "setup");
    std::filesystem::copy_file(std::string(KELVOR_BINARY_DIR) + "/demo/ROOFQUES.DFT", Top / "setup/ROOFQUES.DFT");
    OldCwd = test::LoadDemoSetup(Top);
    OpenResourceFile(std::string(KELVOR_BINARY_DIR) + "/KELVOR.CSC");
    ScriptKeywordsInit();
    InitStructureTable();
    StartDemoStructure();
  }
  void TearDown() override {
    Env.DebugBits = 0;
    InitStructureTable();
    CloseResourceFile();
    SetupTablesInit();
    std::filesystem::current_path(OldCwd);
  }

  // The current structure under the demo roof system, with the copy of the
  // system's record kept as a structure from a shape keeps it.
  static void StartDemoStructure() {
    Structure& s = CurrentStructure();
    s.ShapeNumber = 1;
    s.RoofSystemChoice = 1;
    DecodeRoofSystemChoice();
    s.SavedRoofSystem = std::make_unique<SetupRecord>(NewSetupRecord(RoofSystemLayout));
    SaveRoofSystem();
  }
  static SetupRecord& Roof() { return *TableRecord(SetupTables.RoofSystems, 1); }
  static void Answer(int16_t g, int16_t c, int16_t v, int16_t h) {
    Structure& s = CurrentStructure();
    s.Selections['G' - 'A'] = g;
    s.Selections['C' - 'A'] = c;
    s.Selections['V' - 'A'] = v;
    s.Numbers['H' - 'A'] = h;
    s.Answered = 1;
  }
  bool Run(uint8_t mode, int32_t number = 0) { return AskRoofQuestions(mode, number, Report, Answered, HasScript); }
  std::vector<std::string> ReportLines() const {
    std::vector<std::string> lines;
    for (const PickListNode& n : Report.Nodes) lines.push_back(n.Text.value_or(""));
    return lines;
  }
  // The headless screen with its frame, the pick lists and dialogs, and an
  // empty script of keys.
  void StartScreen() {
    test::StartHeadlessScreen(Top.Dir());
    platform::SoundInit();
    InitPickListDialogs();
    InitDialogUnit();
    DrawScreenFrame("");
    test::StartScript();
  }
  // Makes roof system 1 name the script of Lines (after the two lines a
  // script file leaves unread), written as CUSTOM.DFT.
  void UseScript(const std::vector<std::string>& lines) {
    std::string text = "A test script.\r\nIts second line.\r\n";
    for (const std::string& l : lines) text += l + "\r\n";
    test::WriteWholeFile(Env.SetupDirectory + "CUSTOM.DFT", text);
    SetupTables.RoofScripts[0].Name = "CUSTOM";
    LoadQuestions(1);
  }
};

TEST_F(RoofQuestionsTest, EveryKeywordNamesItsCommandNumber) {
  EXPECT_EQ(ScriptKeywords.Keywords.Nodes.size(), 0u);  // loaded at the first look-up
  const std::pair<const char*, int32_t> keywords[] = {
      {"SELECT", 1},   {"NUMBER", 2},   {"SET", 3},        {"CLEAR", 4},          {"IF", 5},
      {"UNITTYPE", 6}, {"RIDGE1A", 12}, {"RIDGE1B", 22},   {"RIDGE10B", 31},      {"SPLAY7B", 71},
      {"FLAG228", 73}, {"DOWNPIPEB", 88}, {"NUMBERZERO", 89}, {"LABOURRATE12", 106}, {"ROOFLIGHTSIZE2", 112},
  };
  for (const auto& [word, command] : keywords) EXPECT_EQ(FindScriptKeyword(word), command) << word;
  EXPECT_EQ(ScriptKeywords.Keywords.Nodes.size(), 112u);
  EXPECT_EQ(FindScriptKeyword("UNITTYPES"), 0);
  EXPECT_EQ(FindScriptKeyword("unittype"), 0);  // lines are looked up in upper case
}

TEST_F(RoofQuestionsTest, AReplaySetsTheRoofSystemFromTheStoredAnswers) {
  struct Case {
    int16_t Glazing, Colour, Vent;
    int32_t UnitType, Finish;
    double Markup, VentSize;
  };
  // The branches of the demo script: glazing 1 keeps the system's own unit
  // type and labour markup (30), 2 toughened, 3 solid panels with a markup
  // of 10, 4 "=NULL"; colour 1 keeps white; vent 2 makes the roof vent the
  // second roof light with its second measure 250 (0 in the system).
  const Case cases[] = {
      {1, 1, 1, SolarRoof, 1, 30, 0},
      {2, 2, 2, Toughened, Rosewood, 30, 250},
      {3, 3, 1, SolidPanel, 3, 10, 0},
      {4, 1, 2, 0, 1, 30, 250},
  };
  const SetupRecord original = CopySetupRecord(Roof());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Glazing);
    Roof() = CopySetupRecord(original);
    Answer(c.Glazing, c.Colour, c.Vent, 2100);
    EXPECT_FALSE(Run(ReplayAnswers));
    EXPECT_TRUE(HasScript);
    EXPECT_FALSE(Answered);
    EXPECT_EQ(GetInt16Field(Roof(), RoofSystemRec::UnitType), c.UnitType);
    EXPECT_EQ(GetInt16Field(Roof(), RoofSystemRec::Finish), c.Finish);
    EXPECT_EQ(GetInt16Field(Roof(), RoofSystemRec::RoofLights + 2), 1);
    EXPECT_EQ(GetRealField(Roof(), RoofSystemRec::RoofLightValues + 6), c.VentSize);
    EXPECT_EQ(GetRealField(Roof(), RoofSystemRec::LabourMarkup), c.Markup);
    // The vent sets option V; glazing 4 clears option G, which nothing set.
    EXPECT_EQ(IsScriptOptionSet('V' - 'A' + 1), c.Vent == 2);
    // The stored answers are as they were: a replay asks nothing.
    EXPECT_EQ(CurrentStructure().Selections['G' - 'A'], c.Glazing);
    EXPECT_TRUE(ReportLines().empty());
  }
}

TEST_F(RoofQuestionsTest, SavedReloadedAndReplayedTheRoofSystemComesBackByteForByte) {
  const std::vector<uint8_t> original = Roof().Image;
  Answer(3, 2, 2, 1950);
  Run(ReplayAnswers);
  const std::vector<uint8_t> answered = Roof().Image;
  ASSERT_NE(answered, original);
  // Stored in the design library and the structure freed: the table has its
  // own record again.
  test::StartDesignLibraryUnits(Top);
  Structure& s = CurrentStructure();
  s.SideCount = s.SegmentCount = 1;
  NewPlanSide(s.PlanSides);
  NewRoofSegment(s.RoofSegments);
  ASSERT_EQ(SaveConsDesign("ANSWERED", true), DesignSaveResult::Saved) << DesignLibrary.Fault;
  FreeStructure();
  EXPECT_EQ(Roof().Image, original);
  // Loaded and made ready as the set-up of a stored structure does it.
  ASSERT_TRUE(LoadConsDesign("ANSWERED")) << DesignLibrary.Fault;
  EXPECT_EQ(CurrentStructure().Answered, 1);
  EXPECT_EQ(CurrentStructure().Numbers['H' - 'A'], 1950);
  DecodeRoofSystemChoice();
  SaveRoofSystem();
  Run(ReplayAnswers);
  EXPECT_EQ(Roof().Image, answered);
  FreeStructure();
  EXPECT_EQ(Roof().Image, original);
}

TEST_F(RoofQuestionsTest, QuestionsAreAskedOnTheScreenAndTheirAnswersStored) {
  StartScreen();
  using test::Key;
  // Glazing: down to TOUGHENED GLASS; colour: WHITE; vent: down to ONE ROOF
  // VENT; the height 40000 is refused (a number variable holds up to 32767),
  // then 1200 is taken.
  test::Script = {Key(test::ScanDown), Key(test::ScanEnter), Key(test::ScanEnter), Key(test::ScanDown),
                  Key(test::ScanEnter)};
  for (char c : std::string("40000")) test::Script.push_back(test::Char(c));
  test::Script.push_back(Key(test::ScanF1));
  test::Script.push_back(Key(test::ScanCtrlY));
  for (char c : std::string("1200")) test::Script.push_back(test::Char(c));
  test::Script.push_back(Key(test::ScanF1));
  EXPECT_TRUE(Run(AskQuestions));
  EXPECT_TRUE(Answered);
  const Structure& s = CurrentStructure();
  EXPECT_EQ(s.Answered, 1);
  EXPECT_EQ(std::make_tuple(s.Selections['G' - 'A'], s.Selections['C' - 'A'], s.Selections['V' - 'A'],
                            s.Numbers['H' - 'A']),
            std::make_tuple(2, 1, 2, 1200));
  EXPECT_EQ(GetInt16Field(Roof(), RoofSystemRec::UnitType), Toughened);
  EXPECT_EQ(GetRealField(Roof(), RoofSystemRec::RoofLightValues + 6), 250);
  EXPECT_EQ(Keyboard.CommandCode, CmdNone);
  EXPECT_TRUE(test::Script.empty());

  // Escape at the first question ends the script: the answer stays, the
  // questions after it are not asked.
  test::Script = {Key(test::ScanDown), Key(test::ScanDown), Key(test::ScanEsc)};
  CurrentStructure().Answered = 0;
  Run(AskQuestions);
  EXPECT_FALSE(Answered);
  EXPECT_EQ(s.Answered, 0);
  EXPECT_EQ(s.Selections['G' - 'A'], 2);
  EXPECT_TRUE(test::Script.empty());
  ClearSavedStrips();
}

TEST_F(RoofQuestionsTest, AStoredAnswerThatIsTheLastChoiceIsOfferedAndListed) {
  UseScript({"SELECT", "A", "PICK", "Y FIRST", "N", "N", "ONE", "TWO", "THREE", ""});
  CurrentStructure().Selections[0] = 3;
  Run(ListFlagged);
  EXPECT_EQ(ReportLines(), (std::vector<std::string>{"FIRST", "THREE"}));
  // Asked again, the list starts on the stored third choice: Enter keeps it.
  StartScreen();
  test::Script = {test::Key(test::ScanEnter)};
  EXPECT_TRUE(Run(AskQuestions));
  EXPECT_TRUE(test::Script.empty());
  EXPECT_EQ(CurrentStructure().Selections[0], 3);
  ClearSavedStrips();
}

TEST_F(RoofQuestionsTest, TheFlagCommandsSetEachTheirOwnOptionFlag) {
  // Option flags 230 to 236 of the roof system set apart from what the
  // script gives them; 230 and 234 have no command.
  const std::pair<int, bool> before[] = {{230, true}, {231, true}, {232, false}, {233, true},
                                         {234, true}, {235, true}, {236, false}};
  for (const auto& [offset, value] : before) SetFlagField(Roof(), offset, value);
  UseScript({"FLAG231 N", "FLAG232 Y", "FLAG233 N", "FLAG235 N", "FLAG236 Y"});
  Run(ReplayAnswers);
  const std::pair<int, bool> after[] = {{230, true}, {231, false}, {232, true}, {233, false},
                                        {234, true}, {235, false}, {236, true}};
  for (const auto& [offset, value] : after) EXPECT_EQ(GetFlagField(Roof(), offset), value) << offset;
}

TEST_F(RoofQuestionsTest, TheReportModesListTheFlaggedQuestionsOrTheOneAskedFor) {
  Answer(3, 2, 2, 2100);
  Run(ListFlagged);  // report 1: glazing, colour and vent are flagged
  EXPECT_EQ(ReportLines(),
            (std::vector<std::string>{"GLAZING", "SOLID PANELS", "COLOUR", "ROSEWOOD", "VENT", "ONE ROOF VENT"}));
  Run(ListFlagged << 1);  // report 2: colour and the height
  EXPECT_EQ(ReportLines(), (std::vector<std::string>{"COLOUR", "ROSEWOOD", "DOOR HEIGHT",
                                                     "HEIGHT OF THE DOOR OPENING MM 2100"}));
  Run(ListFlagged, 2);  // the second question only
  EXPECT_EQ(ReportLines(), (std::vector<std::string>{"COLOUR", "ROSEWOOD"}));
  Run(ListByVariable << 2, 'H' - 'A' + 1);  // report 3: the question of H, though it is not flagged for it
  EXPECT_EQ(ReportLines(), (std::vector<std::string>{"", "HEIGHT OF THE DOOR OPENING MM 2100"}));
  // A report run never marks the structure answered.
  CurrentStructure().Answered = 0;
  Keyboard.CommandCode = CmdAccept;
  Run(ListFlagged);
  EXPECT_EQ(CurrentStructure().Answered, 0);
}

TEST_F(RoofQuestionsTest, TheLinesOfAQuestionAndOfAConditionFollowTheirLevels) {
  UseScript({
      "NUMBER", "A", "FIRST", "Y SHOWN", "N", "N", "",  // closed by the empty line
      "NUMBERZERO", "B", "SECOND", "Y ZERO", "N", "N", "",
      "IF A 5",                       // A is 0: the lines below are passed over,
      "   RIDGE1A JACK_RAFTER",       // empty ones among them
      "",
      "      RIDGE1B JACK_RAFTER",
      "IF B 0",
      "   RIDGE3A JACK_RAFTER",
      "   RIDGE3B GLAZING_BAR",
      "SELECT", "C", "NEVER_ASKED", "Y NEVER", "N", "N", "ONE",  // no empty line: never asked
  });
  Run(ListFlagged);
  // Question A shows its answer 0 as nothing, B as 0.
  EXPECT_EQ(ReportLines(), (std::vector<std::string>{"SHOWN", "FIRST ", "ZERO", "SECOND 0"}));
  // Ridge position 1 keeps the demo's glazing bars (1) on both sides; the
  // first and second side of position 3 (0 in the demo) are fields of their
  // own.
  EXPECT_EQ(GetInt16Field(Roof(), RoofSystemRec::RidgeRafters), 1);
  EXPECT_EQ(GetInt16Field(Roof(), RoofSystemRec::RidgeRafters + 2), 1);
  EXPECT_EQ(GetInt16Field(Roof(), RoofSystemRec::RidgeRafters + 8), 2);
  EXPECT_EQ(GetInt16Field(Roof(), RoofSystemRec::RidgeRafters + 10), 1);
}

TEST_F(RoofQuestionsTest, ScriptFaultsEndTheProgramExceptInAReplay) {
  struct Fault {
    const char* Line;
    const char* First;
    const char* Second;
    std::string Code;
  };
  const Fault faults[] = {
      {"UNITTYPES 4-16-4", "Invalid Command", "UNITTYPES 4-16-4", ""},
      {"UNITTYPE NO_SUCH_UNIT", "Invalid Parameter in InterpretCommand", "NO SUCH UNIT", ""},
      {"IF 1 2", "Invalid Selection Variable", "1", "1"},
      {"SET", "Invalid Option Variable", "", "1"},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.Line);
    UseScript({f.Line, "UNITTYPE 4-20-4"});
    const auto [first, code] = test::FatalOf([&] { Run(ListFlagged); });
    EXPECT_EQ(first, f.First);
    EXPECT_EQ(code, f.Code);
    EXPECT_EQ(ErrorLog.LastErrorList.Nodes.size() >= 2
                  ? std::next(ErrorLog.LastErrorList.Nodes.begin())->Text.value_or("")
                  : "",
              f.Second);
    // A replay at load time notes the line and goes on.
    SetInt16Field(Roof(), RoofSystemRec::UnitType, 6);
    Run(ReplayAnswers);
    EXPECT_EQ(GetInt16Field(Roof(), RoofSystemRec::UnitType), 3);
    EXPECT_NE(test::ReadWholeFile(Top / "ERROR.LOG").find(std::string("Question script: ") + f.First),
              std::string::npos);
  }
  // TQDEBUG bit 5 takes an item not in its list as none.
  Env.DebugBits = DebugQuestionScripts;
  UseScript({"UNITTYPE NO_SUCH_UNIT"});
  Run(ListFlagged);
  EXPECT_EQ(GetInt16Field(Roof(), RoofSystemRec::UnitType), 0);
}

TEST_F(RoofQuestionsTest, BlocksNestedMoreThanAHundredDeepAreAFault) {
  // Selection A is 0: each "IF A 0" runs the deeper lines below it as a
  // block inside its own; a hundred conditions make 101 blocks.
  std::vector<std::string> lines;
  for (int depth = 0; depth < MostScriptDepth; ++depth) lines.push_back(std::string(depth, ' ') + "IF A 0");
  lines.push_back(std::string(MostScriptDepth, ' ') + "UNITTYPE 4-16-4");
  UseScript(lines);
  EXPECT_EQ(test::FatalOf([&] { Run(ListFlagged); }).first, "Question script nested too deeply");
  // A hundred blocks are run.
  lines.erase(lines.begin());
  for (std::string& l : lines) l.erase(0, 1);
  UseScript(lines);
  Run(ReplayAnswers);
  EXPECT_EQ(GetInt16Field(Roof(), RoofSystemRec::UnitType), 2);
}

TEST_F(RoofQuestionsTest, TheDebugTraceHasEveryLineRunInUpperCase) {
  Env.DebugBits = DebugQuestionBlocks;
  UseScript({"unittype=4-16-4", "", "set x"});
  Run(ReplayAnswers);
  EXPECT_EQ(GetInt16Field(Roof(), RoofSystemRec::UnitType), 2);
  EXPECT_EQ(test::ReadWholeFile(Top / "DEBUG"), "UNITTYPE 4-16-4\r\n\r\nSET X\r\n");
}

TEST_F(RoofQuestionsTest, ScriptsAreLoadedOnlyByPlainNamesAndSharedByName) {
  // Two lines are no questions.
  UseScript({});
  EXPECT_EQ(SetupTables.RoofScripts[0].Script, nullptr);
  Run(ReplayAnswers);
  EXPECT_FALSE(HasScript);
  // A name that leads out of the setup directory is not opened.
  test::WriteWholeFile(Top / "X.DFT", "A\r\nB\r\nUNITTYPE 4-16-4\r\n");
  for (const char* name : {"../X", "/X", ".X"}) {
    SetupTables.RoofScripts[0].Name = name;
    LoadQuestions(1);
    EXPECT_EQ(SetupTables.RoofScripts[0].Script, nullptr) << name;
  }
  // A second system naming the same script shares its lines.
  SetupTables.RoofScripts.push_back(RoofScriptEntry{});
  SetupTables.RoofScripts[0].Name = "ROOFQUES";
  SetupTables.RoofScripts[1].Name = "roofques";
  LoadQuestions(1);
  LoadQuestions(2);
  ASSERT_NE(SetupTables.RoofScripts[0].Script, nullptr);
  EXPECT_EQ(SetupTables.RoofScripts[1].Script, SetupTables.RoofScripts[0].Script);
}

TEST_F(RoofQuestionsTest, ASetupSaveWritesTheRoofSystemsOwnRecordWhateverTheDebugBits) {
  const std::string file = test::ReadWholeFile(Env.SetupDirectory + "KVRUTILS.DFT");
  Answer(3, 2, 2, 2100);
  Run(ReplayAnswers);
  const std::vector<uint8_t> answered = Roof().Image;
  SaveSetupFile();
  EXPECT_EQ(test::ReadWholeFile(Env.SetupDirectory + "KVRUTILS.DFT"), file);
  EXPECT_EQ(Roof().Image, answered);  // the structure's answers are still in force
  // With TQDEBUG bit 3 the freed structure leaves its answers in the table,
  // yet the setup file still gets the roof system's own record.
  Env.DebugBits = DebugStructures;
  FreeStructure();
  EXPECT_EQ(Roof().Image, answered);
  SaveSetupFile();
  EXPECT_EQ(test::ReadWholeFile(Env.SetupDirectory + "KVRUTILS.DFT"), file);
  EXPECT_EQ(Roof().Image, answered);
}

}  // namespace
}  // namespace kelvor
