#pragma once
// Running the question script of the current structure's roof system. The
// same script is asked of the operator (the roof editor), replayed without a
// word to set the roof system again from stored answers (a structure
// loaded), or listed with its answers for the documents.
//
// A script runs in blocks of lines of one level (the column of their first
// character); empty lines belong to every block. A question is opened by its
// command line and takes the lines of its block that follow: the variable's
// letter, the question, three report entries (a Y/N flag and a text) and,
// for a selection, its choices, one a line. The first line of another level
// (usually an empty line) closes the question and asks it; a question still
// open when its block ends is dropped. Cancelling a question in asking mode
// ends every block.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/pick_lists.h"
#include "setupdata/setup_tables.h"

namespace kelvor {

// The bits of a run's mode.
constexpr uint8_t AskQuestions = 1;    // ask the operator
constexpr uint8_t ReplayAnswers = 2;   // run the commands, ask and list nothing
constexpr uint8_t ListFlagged = 4;     // 4, 8, 16: list for report 1, 2, 3 the questions flagged for it
constexpr uint8_t ListByVariable = 32;  // 32, 64, 128: list for report 1, 2, 3 the question of a variable

// The question a block is putting together.
struct ScriptQuestion {
  bool Open = false;
  bool IsNumber = false;
  bool ShowZero = false;  // a number question shows an answer of 0 as 0
  int32_t Lines = 0;      // its lines so far, its command line the first
  char Letter = ' ';
  std::string Text;
  std::array<bool, 3> Reported{};  // flagged for reports 1 to 3
  std::array<std::string, 3> ReportText;
  std::vector<std::string> Choices;
};

struct QuestionRunState {
  const std::vector<QuestionLine>* Lines = nullptr;  // the script being run
  std::size_t Current = 0;                           // the line being run
  uint8_t Mode = 0;
  int32_t Number = 0;    // the question or variable to list
  int32_t Counter = 0;   // questions met so far
  bool Answered = false;  // an answer was changed
  PickList* Report = nullptr;
  ScriptQuestion* Question = nullptr;  // the running block's question
  int Depth = 0;                       // blocks running inside each other
};
extern QuestionRunState QuestionRun;

// The deepest the blocks of a script may run inside each other.
constexpr int MostScriptDepth = 100;

// Runs the script of the current structure's roof system from its first
// line in Mode, for the report modes listing question Number (a question's
// place, 0 for all, or a variable 1 = A .. 26 = Z). The option variables are
// cleared first and Report emptied; a listed question adds two lines to it,
// its report entry's text and its answer. HasScript tells whether there was
// a script to run, Answered whether an answer changed; a run that asked and
// ended on an accepted question marks the structure answered. The result is
// whether the mode asks; asking leaves the command code 0.
bool AskRoofQuestions(uint8_t mode, int32_t number, PickList& report, bool& answered, bool& hasScript);

// Runs the lines of one block of Level from the current line on, and leaves
// the current line at the last line it ran.
void RunQuestionBlock(int16_t level);

// The letter of a variable: index 0 to 25 for "A" to "Z". Anything else is
// a script error named Kind with the parameter's number as its code; false
// then.
bool ScriptVariable(const std::string& word, const char* kind, int32_t parameter, int& index);

// A fault in the script: fatal while asking or listing; in a replay (a
// stored design being loaded) noted on the error log, the line left out.
void ScriptFault(const std::string& msg1, const std::string& msg2, int32_t code);

}  // namespace kelvor
