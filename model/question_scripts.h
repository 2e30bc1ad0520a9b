#pragma once
// The table of the command keywords of the question scripts, the text files
// named by the roof systems whose questions adapt a roof system to a job
// (the scripts themselves are loaded with the setup file).
#include <cstdint>
#include <string>

#include "foundation/pick_lists.h"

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

}  // namespace kelvor
