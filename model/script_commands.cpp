/*
 * Carries out one command line of a question script for RunQuestionBlock. A command opens a
 * question in the running block, sets an option variable, runs or skips the lines below it, or
 * writes a field of the roof-system record in the setup tables. The field commands are driven by a
 * table that maps ranges of command numbers to offsets, so they share one routine. None of this
 * looks at the run's mode except through ScriptFault, so a replay or a listing writes the same
 * fields as asking does.
 */
#include "model/script_commands.h"

#include "foundation/configuration.h"
#include "foundation/text_convert.h"
#include "model/question_scripts.h"
#include "model/roof_questions.h"
#include "model/structures.h"
#include "setupdata/roof_systems.h"
#include "setupdata/setup_tables.h"

namespace kelvor {

namespace {

constexpr int32_t SetOption = 3;
constexpr int32_t ClearOption = 4;
constexpr int32_t WhenSelected = 5;

enum class Parameter { Item, Flag, Number };

// Commands First to Last set the fields at Offset, Offset + Step ... of the
// roof-system record from their parameter; an item is looked up in List.
struct RoofCommand {
  int32_t First;
  int32_t Last;
  Parameter Kind;
  int Offset;
  int Step;
  // A pointer to a member, so the list is picked from SetupTables.Names when the command runs.
  // Flag and number commands have none and must not follow it.
  PickList SetupNameLists::*List;
};

namespace R = RoofSystemRec;
using N = SetupNameLists;

// A command's offset is Offset + (command - First) * Step. The two sides of a position interleave:
// command 13 writes RidgeRafters + 4 and command 23 writes RidgeRafters + 6. The first row that
// contains the number is used, so ranges must not overlap, and Step has to match the spacing of
// the fields in the record.
const RoofCommand RoofCommands[] = {
    {6, 6, Parameter::Item, R::UnitType, 0, &N::UnitTypes},
    {7, 7, Parameter::Item, R::GlassType, 0, &N::GlassTypes},
    {8, 8, Parameter::Item, R::Finish, 0, &N::Finishes},
    {9, 9, Parameter::Item, R::RidgeRWP, 0, &N::RidgeWallPlates},
    {10, 11, Parameter::Item, R::RidgeRafterA, 2, &N::Rafters},
    {12, 21, Parameter::Item, R::RidgeRafters, 4, &N::Rafters},      // first side of positions 1-10
    {22, 31, Parameter::Item, R::RidgeRafters + 2, 4, &N::Rafters},  // second side
    {32, 32, Parameter::Item, R::WallPlateRWP, 0, &N::RidgeWallPlates},
    {33, 34, Parameter::Item, R::WallPlateRafterA, 2, &N::Rafters},
    {35, 44, Parameter::Item, R::WallPlateRafters, 4, &N::Rafters},
    {45, 54, Parameter::Item, R::WallPlateRafters + 2, 4, &N::Rafters},
    {55, 55, Parameter::Item, R::BellEnd, 0, &N::BellEnds},
    {56, 56, Parameter::Item, R::Hips, 0, &N::Hips},
    {57, 63, Parameter::Item, R::SplayRafters, 4, &N::Rafters},
    {64, 64, Parameter::Item, R::Hips + 2, 0, &N::Hips},
    {65, 71, Parameter::Item, R::SplayRafters + 2, 4, &N::Rafters},
    {72, 72, Parameter::Item, R::Valley, 0, &N::Valleys},
    {73, 73, Parameter::Flag, R::Options + 2, 0, nullptr},  // option flag 228
    {74, 74, Parameter::Item, R::FlatRoof, 0, &N::FlatRoofs},
    {75, 77, Parameter::Flag, R::Options + 5, 1, nullptr},  // option flags 231 to 233
    {78, 79, Parameter::Flag, R::Options + 9, 1, nullptr},  // option flags 235 and 236
    {80, 81, Parameter::Item, R::RoofLights, 2, &N::RoofLights},
    {82, 83, Parameter::Item, R::EavesBeam, 2, &N::EavesBeams},  // the eaves beam, then the box gutter
    {84, 84, Parameter::Item, R::DentilRail, 0, &N::DentilRails},
    {85, 85, Parameter::Item, R::GutterCorner, 0, &N::GutterCorners},
    {86, 86, Parameter::Item, R::Gutter, 0, &N::Gutters},
    {87, 88, Parameter::Item, R::DownPipes, 2, &N::DownPipes},
    {90, 91, Parameter::Number, R::MainValues, 6, nullptr},
    {92, 92, Parameter::Number, R::LabourValue0, 0, nullptr},
    {93, 93, Parameter::Number, R::LabourMarkup, 0, nullptr},
    {94, 94, Parameter::Number, R::RateSegment, 0, nullptr},
    {95, 106, Parameter::Number, R::LabourRates, 6, nullptr},
    {107, 107, Parameter::Number, R::EavesBeamValue, 0, nullptr},
    {108, 108, Parameter::Number, R::BoxGutterValue, 0, nullptr},
    {109, 109, Parameter::Number, R::DentilRailValue, 0, nullptr},
    {110, 110, Parameter::Number, R::GutterValue, 0, nullptr},
    {111, 112, Parameter::Number, R::RoofLightValues, 6, nullptr},
};

void OpenQuestion(bool isNumber, bool showZero) {
  ScriptQuestion& q = *QuestionRun.Question;
  // The block's question variable is used again for its next question, so it is reset whole;
  // otherwise choices and report texts of the previous one would carry over. Lines starts at 1 for
  // the command line itself.
  q = ScriptQuestion{};
  q.Open = true;
  q.IsNumber = isNumber;
  q.ShowZero = showZero;
  q.Lines = 1;
}

void SetOptionVariable(const std::string& word, uint8_t value) {
  int letter = 0;
  if (ScriptVariable(word, "Invalid Option Variable", 1, letter))
    CurrentStructure().Options[static_cast<std::size_t>(letter)] = value;
}

// Runs the lines below when the selection variable has the value, else
// passes over them and the empty lines among them.
void WhenSelectionIs(const std::string& word, const std::string& value, int16_t level, const std::string& line) {
  int letter = 0;
  if (!ScriptVariable(word, "Invalid Selection Variable", 1, letter)) return;
  const std::vector<QuestionLine>& lines = *QuestionRun.Lines;
  if (CurrentStructure().Selections[static_cast<std::size_t>(letter)] == TextToLong(value)) {
    if (QuestionRun.Current + 1 >= lines.size()) return;
    // Each condition that holds adds a level of recursion, so the depth is limited before the
    // call. The outermost block counts as 1, and a condition met at depth 100 is refused.
    if (QuestionRun.Depth >= MostScriptDepth) {
      ScriptFault("Question script nested too deeply", line, QuestionRun.Depth);
      return;
    }
    // Current moves to the first line below before the inner block starts, because that block runs
    // from the current line and takes its level from it. It stops on its last line, from where the
    // caller goes on.
    ++QuestionRun.Current;
    RunQuestionBlock(lines[QuestionRun.Current].Level);
    return;
  }
  // Stops with Current on the last line passed over, as the calling block moves on from there.
  // After a command of level 1, following levels 3, -1, 5, 1 are skipped up to the 5, and the 1
  // runs next.
  while (QuestionRun.Current + 1 < lines.size() &&
         (lines[QuestionRun.Current + 1].Level == -1 || lines[QuestionRun.Current + 1].Level > level))
    ++QuestionRun.Current;
}

// The item of List that Word names; false, after the fault, when none does.
bool ItemNumber(const std::string& word, const PickList& list, int32_t& item) {
  // NULL is how a script empties an item field: it gives item 0 without a search and counts as
  // found.
  if (word == "NULL") {
    item = 0;
    return true;
  }
  item = FindPickItem(word, list, false);
  // The second kind of search is tried only after the first finds nothing, so a match of the first
  // kind wins.
  if (item == 0) item = FindPickItem(word, list, true);
  // With this debug bit an unknown name passes as item 0, and the caller then writes 0 to the
  // field instead of raising the fault.
  if (item != 0 || (Env.DebugBits & DebugQuestionScripts)) return true;
  ScriptFault("Invalid Parameter in InterpretCommand", word, 0);
  return false;
}

void SetRoofField(const RoofCommand& c, int32_t command, const std::string& word) {
  SetupRecord* roof = TableRecord(SetupTables.RoofSystems, CurrentStructure().RoofSystemNumber);
  if (!roof) return;
  // Command 36 in the row that starts at 35 with step 4 gives WallPlateRafters + 4, the second
  // position's field.
  const int offset = c.Offset + (command - c.First) * c.Step;
  int32_t item = 0;
  switch (c.Kind) {
    case Parameter::Item:
      // When the name is not found the field keeps its value, so a replay with a faulty line
      // leaves that part of the record as it was.
      if (ItemNumber(word, SetupTables.Names.*c.List, item)) SetInt16Field(*roof, offset, item);
      break;
    case Parameter::Flag: SetFlagField(*roof, offset, YNToBool(word)); break;
    case Parameter::Number: SetRealField(*roof, offset, TextToReal(word)); break;
  }
}

}  // namespace

void InterpretCommand(const std::string& line, int16_t level) {
  const std::string keyword = GetWord(line, 1);
  // Empty lines reach this point whenever no question is open; they are no fault and do nothing.
  if (keyword.empty()) return;
  const int32_t command = FindScriptKeyword(keyword);
  const std::string first = GetWord(line, 2);
  switch (command) {
    // A keyword that is not known comes back as 0, so it is caught before the ranges are searched.
    case 0: ScriptFault("Invalid Command", line, 0); return;
    case OpenSelection: OpenQuestion(false, false); return;
    case OpenNumber: OpenQuestion(true, false); return;
    case OpenNumberShowingZero: OpenQuestion(true, true); return;
    case SetOption: SetOptionVariable(first, 1); return;
    case ClearOption: SetOptionVariable(first, 0); return;
    case WhenSelected: WhenSelectionIs(first, GetWord(line, 3), level, line); return;
    default: break;
  }
  for (const RoofCommand& c : RoofCommands)
    if (command >= c.First && command <= c.Last) {
      SetRoofField(c, command, first);
      return;
    }
  // Reached by a keyword that is known but that neither the cases above nor a table row handles;
  // its number goes along as the fault's code.
  ScriptFault("Invalid Command", line, command);
}

}  // namespace kelvor
