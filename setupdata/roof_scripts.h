#pragma once
// The question scripts named by the roof systems: text files in the setup
// directory whose questions adapt a roof system to a job, loaded with the
// setup file into the roof systems' script entries.
#include <cstdint>
#include <string>

#include "setupdata/setup_tables.h"

namespace kelvor {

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
