#pragma once
// The commands of the question scripts: the first word of a line names a
// command through the keyword table (model/question_scripts.h), the second
// and third are its parameters. Commands 1, 2 and 89 open a question, 3 and
// 4 set and clear an option variable, 5 runs the lines below it only when a
// selection variable has a given value, and 6 to 112 change a field of the
// current structure's roof-system record: an item of a setup list named by
// its name or text ("NULL" for none), a Y/N flag or a number.
#include <cstdint>
#include <string>

namespace kelvor {

// The command numbers that open questions.
constexpr int32_t OpenSelection = 1;
constexpr int32_t OpenNumber = 2;
constexpr int32_t OpenNumberShowingZero = 89;

// Runs one command line (its text in upper case) of the running script, in
// a block of Level; an empty line does nothing. A word that is no command,
// an item not in its list (unless TQDEBUG bit 5 makes it 0) or a variable
// that is not a letter is a script fault (model/roof_questions.h).
void InterpretCommand(const std::string& line, int16_t level);

}  // namespace kelvor
