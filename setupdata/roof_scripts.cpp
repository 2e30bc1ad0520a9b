/*
 * Turns a text file into the question lines a roof system's script entry holds. LoadQuestions
 * first looks for an earlier entry of the same name, ignoring case, and only then reads the file,
 * passing its lines to MakeQuestionLine. Load the systems in ascending order, because sharing
 * copies whatever script the earlier entry holds at that moment.
 */
#include "setupdata/roof_scripts.h"

#include <memory>
#include <vector>

#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "foundation/memory_blocks.h"
#include "foundation/text_convert.h"
#include "platform/dos_files.h"
#include "setupdata/setup_file.h"

namespace kelvor {

QuestionLine MakeQuestionLine(const std::string& text) {
  std::string line = text.substr(0, MaxTextLength);
  QuestionLine q;
  std::size_t first = line.find_first_not_of(' ');
  // Measured before "=" becomes a blank, so "  =A" has level 3 although its text is just "A".
  q.Level = first == std::string::npos ? -1 : static_cast<int16_t>(first + 1);
  line = TrimTrailing(line);
  for (char& c : line)
    if (c == '=') c = ' ';
  std::size_t start = line.find_first_not_of(' ');
  q.Text = start == std::string::npos ? std::string() : line.substr(start);
  return q;
}

void LoadQuestions(int32_t n) {
  std::vector<RoofScriptEntry>& entries = SetupTables.RoofScripts;
  RoofScriptEntry& entry = entries[static_cast<std::size_t>(n - 1)];
  std::string key = UpperStr(entry.Name);
  for (int32_t i = 1; i < n; ++i) {
    if (UpperStr(entries[static_cast<std::size_t>(i - 1)].Name) == key) {
      // A null script is shared too, so a file that failed is not read again.
      entry.Script = entries[static_cast<std::size_t>(i - 1)].Script;
      return;
    }
  }
  entry.Script = nullptr;
  if (!IsPlainFileName(entry.Name)) return;
  std::vector<std::string> lines;
  if (platform::ReadTextLines(platform::ResolvePath(Env.SetupDirectory, entry.Name.str() + ".DFT"), lines) !=
      platform::IoOk)
    return;
  // The first two lines are skipped: five lines give three questions, two or fewer give no script.
  int64_t count = static_cast<int64_t>(lines.size()) - 2;
  if (count <= 0) return;
  if (!ChargeBlock(QuestionLineBytes, count)) FatalError("Out of Memory in LoadQuestions", "", 0);
  auto script = std::make_shared<QuestionScript>();
  script->Charge = QuestionLineBytes * count;
  script->Lines.reserve(static_cast<std::size_t>(count));
  for (std::size_t i = 2; i < lines.size(); ++i) script->Lines.push_back(MakeQuestionLine(lines[i]));
  entry.Script = std::move(script);
}

}  // namespace kelvor
