/*
 * Walks a roof system's question script line by line and stores the answers in the current
 * structure. AskRoofQuestions finds the script, fills the shared QuestionRun state and starts the
 * outermost block; RunQuestionBlock then hands a line to InterpretCommand while no question is
 * open, and otherwise uses it to build or close the open question. A command can start an inner
 * block, so the two functions call each other and share QuestionRun.Current as their place in the
 * script. Closing a question asks it, lists it or just counts it, depending on the mode bits.
 */
#include "model/roof_questions.h"

#include <algorithm>
#include <utility>

#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "foundation/file_helpers.h"
#include "foundation/form_lines.h"
#include "foundation/text_convert.h"
#include "model/script_commands.h"
#include "model/setup_lookups.h"
#include "model/structures.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"
#include "ui/pick_list_dialogs.h"
#include "ui/resource_file.h"

namespace kelvor {

QuestionRunState QuestionRun;

namespace {

constexpr int32_t NumberQuestionForm = 780;
constexpr int16_t NumberQuestionDialog = 247;
constexpr int32_t ChoiceRows = 12;
constexpr int32_t LargestAnswer = 32767;  // a number variable holds 16 bits

bool Asking() { return (QuestionRun.Mode & AskQuestions) != 0; }

// Lines 2 to 6 of a question say what it asks and how it is reported; a
// selection's further lines are its choices.
void AddQuestionLine(ScriptQuestion& q, const std::string& text) {
  const int32_t n = ++q.Lines;
  if (n == 2) {
    q.Letter = text.empty() ? ' ' : text[0];
  } else if (n == 3) {
    q.Text = GetWord(text, 1);
  } else if (n >= 4 && n <= 6) {
    q.Reported[static_cast<std::size_t>(n - 4)] = GetWord(text, 1) == "Y";
    q.ReportText[static_cast<std::size_t>(n - 4)] = GetWord(text, 2);
  } else if (n >= 7 && !q.IsNumber) {
    q.Choices.push_back(GetWord(text, 1));
  }
}

// Adds the question's two report lines for each report the mode lists it
// for: the report entry's text and the answer.
void ListQuestion(const ScriptQuestion& q, int variable, const std::string& answer) {
  for (std::size_t r = 0; r < 3; ++r) {
    // Shifting by r picks the bit of report r + 1: with mode 8 only r = 1 matches, which is report
    // 2. Number is compared with Counter, so the caller must count the question before listing it.
    const bool flagged = (QuestionRun.Mode & (ListFlagged << r)) != 0 && q.Reported[r] &&
                         (QuestionRun.Number == 0 || QuestionRun.Number == QuestionRun.Counter);
    // Variables are numbered from 1 here but indexed from 0, so Number 3 picks letter C, index 2.
    // A question that matches both ways still adds just one pair of lines.
    const bool named = (QuestionRun.Mode & (ListByVariable << r)) != 0 && QuestionRun.Number == variable + 1;
    if (!flagged && !named) continue;
    AddPickItem(q.ReportText[r], *QuestionRun.Report, 0, false);
    AddPickItem(answer, *QuestionRun.Report, 0, false);
  }
}

void AskSelection(const ScriptQuestion& q) {
  int letter = 0;
  if (!ScriptVariable(std::string(1, q.Letter), "Invalid Selection Variable", 1, letter)) return;
  // Counted in every mode, so a question's number depends only on the path through the script and
  // not on whether it is being asked or listed.
  ++QuestionRun.Counter;
  int16_t& variable = CurrentStructure().Selections[static_cast<std::size_t>(letter)];
  const int32_t count = static_cast<int32_t>(q.Choices.size());
  if (Asking()) {
    PickList choices;
    for (int32_t k = 1; k <= count; ++k) {
      AddPickItem(q.Choices[static_cast<std::size_t>(k - 1)], choices, k, false);
      SetPickItemName(choices, k, q.Choices[static_cast<std::size_t>(k - 1)]);
    }
    // A stored answer outside the choices, such as 0 or 5 of 3, starts the list at item 1.
    // Accepting that item then counts as a change, because it differs from the stored value.
    int32_t current = variable >= 1 && variable <= count ? variable : 1;
    SelectFromList(q.Text, ChoiceRows, choices, current);
    // A cancelled choice leaves the answer as it was.
    if (Keyboard.CommandCode == CmdAccept) {
      if (current != variable) QuestionRun.Answered = true;
      variable = static_cast<int16_t>(current);
    }
  }
  // Tested again because the stored answer may still be out of range after a cancel or when
  // nothing was asked; the report then gets an empty answer instead of an index past the choices.
  const bool chosen = variable >= 1 && variable <= count;
  ListQuestion(q, letter, chosen ? q.Choices[static_cast<std::size_t>(variable - 1)] : std::string());
}

// The check of the number question's dialog: a whole number from 0 to the
// largest a variable holds.
int CheckNumberAnswer() {
  // The result is 1 for a value out of range and 0 otherwise, also when the form has no first
  // line. The upper limit matters because AskNumber narrows the accepted text to 16 bits: 32767
  // fits, 32768 would not.
  const FormLine* field = GetListNode(Dialogs.FormLines, 1);
  if (!field) return 0;
  const std::string text = TrimLeading(TrimTrailing(field->Text));
  const double value = TextToReal(text);
  return value < 0 || value > LargestAnswer ? 1 : 0;
}

// The form of a number question: the question as the prompt and after it
// the field with the answer, blank for 0 unless the question shows 0.
FormLineList NumberForm(const ScriptQuestion& q, int16_t answer) {
  FormLineList form = std::move(LoadResource(NumberQuestionForm).FormLines);
  if (FormLine* field = GetListNode(form, 1)) {
    if (!field->Prompt) {
      field->Prompt = PromptBlock{};
      field->Prompt->Column = 2;
      field->Prompt->Row = field->Row;
    }
    field->Prompt->Text = q.Text;
    // The field starts one column after the prompt: a 30-character question at column 2 puts it at
    // 33. The cap of 200 keeps a long question from overflowing the 8-bit column.
    field->Column = static_cast<uint8_t>(std::min<std::size_t>(field->Prompt->Column + q.Text.size() + 1, 200));
    field->Text = answer == 0 && !q.ShowZero ? std::string() : std::to_string(answer);
  }
  return form;
}

void AskNumber(const ScriptQuestion& q) {
  int letter = 0;
  if (!ScriptVariable(std::string(1, q.Letter), "Invalid Number Variable", 1, letter)) return;
  ++QuestionRun.Counter;
  // A replay leaves the stored number alone and needs no form, but the question has been counted
  // by now, as in the other modes.
  if (QuestionRun.Mode & ReplayAnswers) return;
  int16_t& variable = CurrentStructure().Numbers[static_cast<std::size_t>(letter)];
  FormLineList form = NumberForm(q, variable);
  if (Asking()) {
    // The dialog and its check work on the shared Dialogs.FormLines, so the form is copied there
    // first and freed again after the dialog.
    CopyFormLines(Dialogs.FormLines, form);
    DialogCall call;
    call.Check = CheckNumberAnswer;
    call.Number = NumberQuestionDialog;
    RunDialog(call);
    if (Keyboard.CommandCode == CmdAccept && GetListNode(Dialogs.FormLines, 1)) {
      const int16_t value = static_cast<int16_t>(TextToLong(GetListNode(Dialogs.FormLines, 1)->Text));
      if (value != variable) QuestionRun.Answered = true;
      variable = value;
    }
    FreeFormLines(Dialogs.FormLines);
    FreeFormLines(form);
    // Built afresh from the variable, since the first form still shows the answer from before the
    // dialog; the report line below takes its text from this form.
    form = NumberForm(q, variable);
  }
  const FormLine* field = GetListNode(form, 1);
  ListQuestion(q, letter, field ? q.Text + " " + field->Text.str() : q.Text);
}

void AskQuestion(ScriptQuestion& q) {
  // Closed before it is asked, so that the block's next line is read as a command again and not
  // added to this question.
  q.Open = false;
  if (q.IsNumber)
    AskNumber(q);
  else
    AskSelection(q);
}

}  // namespace

bool ScriptVariable(const std::string& word, const char* kind, int32_t parameter, int& index) {
  // Only the first character counts, so "AB" means A. It must be a capital, which RunQuestionBlock
  // sees to by upper-casing each line; an empty word becomes a blank and fails. Index is left
  // untouched on failure.
  const char c = word.empty() ? ' ' : word[0];
  if (c < 'A' || c > 'Z') {
    ScriptFault(kind, word, parameter);
    return false;
  }
  index = c - 'A';
  return true;
}

// In a replay this returns, so a caller must leave its own line undone after calling it.
void ScriptFault(const std::string& msg1, const std::string& msg2, int32_t code) {
  if (QuestionRun.Mode & ReplayAnswers) {
    LogNote("Question script: " + msg1 + " " + msg2 + " left out of the replay");
    return;
  }
  FatalError(msg1, msg2, code);
}

void RunQuestionBlock(int16_t level) {
  ScriptQuestion question;
  // Each block builds its question in its own local variable. The enclosing block's pointer is
  // kept and put back at the end, so an inner block cannot disturb a question outside it.
  ScriptQuestion* outer = std::exchange(QuestionRun.Question, &question);
  ++QuestionRun.Depth;
  const std::vector<QuestionLine>& lines = *QuestionRun.Lines;
  for (;;) {
    const QuestionLine& line = lines[QuestionRun.Current];
    // Keywords, variable letters and Y flags are compared as capitals; question texts and choices
    // are upper-cased along with them.
    const std::string text = UpperStr(line.Text);
    if (Env.DebugBits & DebugQuestionBlocks) WriteDebugLine(text);
    if (!question.Open)
      InterpretCommand(text, level);
    else if (line.Level == level)
      AddQuestionLine(question, text);
    else
      AskQuestion(question);
    // The command code is still set when an inner block returns, so the enclosing block stops at
    // this same test and one cancel unwinds them all.
    if (Asking() && Keyboard.CommandCode == CmdEscape) break;
    // The next line is tested before Current moves, so Current ends on the last line run and an
    // enclosing block goes on right after it. In a block of level 5, lines of level 5 or -1
    // continue it, while 3 or 9 ends it.
    const std::size_t next = QuestionRun.Current + 1;
    if (next >= lines.size() || (lines[next].Level != -1 && lines[next].Level != level)) break;
    QuestionRun.Current = next;
  }
  --QuestionRun.Depth;
  QuestionRun.Question = outer;
}

bool AskRoofQuestions(uint8_t mode, int32_t number, PickList& report, bool& answered, bool& hasScript) {
  hasScript = false;
  answered = false;
  ClearScriptOptions();
  FreeListNodes(report);
  Structure& s = CurrentStructure();
  const int32_t system = s.RoofSystemNumber;
  const std::vector<RoofScriptEntry>& entries = SetupTables.RoofScripts;
  // System numbers start at 1, so system 3 uses entry 2. A number outside the entries, or one
  // without a roof-system record, counts as having no script.
  const QuestionScript* script = system >= 1 && system <= static_cast<int32_t>(entries.size()) &&
                                         TableRecord(SetupTables.RoofSystems, system)
                                     ? entries[static_cast<std::size_t>(system - 1)].Script.get()
                                     : nullptr;
  if (script && !script->Lines.empty()) {
    hasScript = true;
    QuestionRun = QuestionRunState{};
    QuestionRun.Lines = &script->Lines;
    QuestionRun.Mode = mode;
    QuestionRun.Number = number;
    QuestionRun.Report = &report;
    RunQuestionBlock(1);
    answered = QuestionRun.Answered;
    // An accepted last question marks the structure answered; a replay or a
    // listing never does.
    if ((mode & AskQuestions) && Keyboard.CommandCode == CmdAccept) {
      s.Answered = 1;
      answered = true;
    }
    // Reset so that the global state does not go on pointing at the script's lines and the
    // caller's report once the run is over.
    QuestionRun = QuestionRunState{};
  }
  // Cleared even when there was no script, so a key left from the questions does not act on
  // whatever reads the code next.
  if (mode & AskQuestions) Keyboard.CommandCode = CmdNone;
  return (mode & AskQuestions) != 0;
}

}  // namespace kelvor
