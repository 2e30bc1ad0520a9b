#pragma once
// Question scripts: the text files, named by the roof systems, whose
// questions adapt a roof system to a job, and the table of their command
// keywords. The scripts are loaded with the setup file.
#include <cstdint>
#include <string>

#include "foundation/pick_lists.h"
#include "setupdata/setup_tables.h"

namespace kelvor {

// The resource text list whose item N begins with the keyword of command N.
constexpr int32_t ScriptKeywordList = 682;

struct ScriptKeywordsState {
  PickList Keywords;  // the first word of each item in upper case, id the command; sorted by keyword
  bool Loaded = false;
};
extern ScriptKeywordsState ScriptKeywords;

// Loads the keyword table from the resource file unless it is loaded; the
// first command looked up loads it.
void LoadScriptKeywords();
// The command number of Keyword (upper case); 0 for a word that is none.
int32_t FindScriptKeyword(const std::string& keyword);
// Forgets the table, so that the next use loads it again.
void ScriptKeywordsInit();

// Loads the script of roof system N (its entry's name, NAME.DFT in the setup
// directory) into its script entry. A system naming the same script as an earlier one shares that
// one's lines; an empty name, a name that is not a plain file name or a file
// that cannot be read gives no script.
void LoadQuestions(int32_t n);

// One line of a script file as the script holds it: the column of its first
// character that is not a blank (-1 for an empty line) and its text without
// trailing blanks, "=" read as a blank, without leading blanks.
QuestionLine MakeQuestionLine(const std::string& line);

}  // namespace kelvor
