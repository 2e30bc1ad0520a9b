/*
 * Prints a list of lines group by group and starts a new page where the next group would not fit.
 * PrintTitledLines measures a group and lets PageCheck break before it; PrintLine then checks
 * again after each line. Rows and pages are counted even when nothing is printed, so a counting
 * pass can follow the same layout. The questions and answers are built as such a list, with their
 * own heading and footing.
 */
#include "documents/page_lists.h"

#include <algorithm>
#include <vector>

#include "documents/part_lines.h"
#include "documents/report_options.h"
#include "drivers/box_lines.h"
#include "drivers/output_channel.h"
#include "foundation/text_convert.h"
#include "model/roof_questions.h"

namespace kelvor {

namespace {

// Row refers to the caller's variable, so what PrintLine adds is already in the row from which
// PrintTitledLines measures the next group.
struct PageList {
  const TitleValues& Values;
  int& Row;
  bool Printing;
  PageListProc Heading;
  PageListProc Footing;
  bool HeadingShown = false;

  // A new page when Needed lines reach the Reserve kept at its foot; the
  // heading when a new page starts or the list has not begun.
  void PageCheck(int reserve, bool continued, int needed) {
    bool due = !continued;
    // With 66 page lines and a reserve of 2 the limit is 63: at row 50 a group of 12 lines stays
    // (62), one of 13 moves on.
    if (needed >= Channel.PageLines - reserve - 1) {
      if (continued) Footing(Printing, false, Row);
      if (Printing) FinishBoxPage(0, 0, Row);
      Row = 1;
      ++Channel.PageNumber;
      WPCPTitle(Values, Row, Printing);
      due = true;
    }
    if (!due) return;
    Heading(Printing, HeadingShown, Row);
    HeadingShown = true;
  }

  void PrintLine(const std::string& text, bool condensed) {
    if (condensed) SetCondensedPrint(Printing);
    const std::size_t width = static_cast<std::size_t>(std::max(Channel.LineWidth, 0));
    if (Printing) OutLine(text.substr(0, width));
    ++Row;
    if (text.size() > width) {
      // A tail of nothing but box characters and blanks, such as the frame's right edge, takes no
      // second row.
      const std::string rest = BlankCharSet(text.substr(width));
      if (!TrimTrailing(rest).empty()) {
        if (Printing) OutLine(rest);
        ++Row;
      }
    }
    if (condensed) SetNormalPrint(Printing);
    // Checking after each line splits a group longer than a page and accounts for lines that took
    // two rows.
    PageCheck(2, true, Row);
  }
};

}  // namespace

void PrintTitledLines(const TitleValues& values, int& row, bool printing, const PickList& lines, bool condensed,
                      PageListProc heading, PageListProc footing) {
  if (lines.Nodes.empty()) return;
  PageList list{values, row, printing, heading, footing};
  // Row does not count the heading yet, so the first group keeps more room free.
  int reserve = 8;
  bool continued = false;
  for (auto it = lines.Nodes.begin(); it != lines.Nodes.end() && Channel.OutputOn;) {
    auto end = std::next(it);
    if (it->Value > 0)
      while (end != lines.Nodes.end() && end->Value == it->Value) ++end;
    list.PageCheck(reserve, continued, row + static_cast<int>(std::distance(it, end)));
    reserve = 2;
    continued = true;
    for (; it != end; ++it) list.PrintLine(it->Text.value_or(""), condensed);
  }
  footing(printing, false, row);
}

void QuestionLines(PickList& lines) {
  FreePickList(lines);
  PickList report;
  bool answered = false, hasScript = false;
  AskRoofQuestions(ListFlagged, 0, report, answered, hasScript);
  std::vector<std::pair<std::string, std::string>> pairs;
  // Questions and answers alternate in the list; a last question without an answer gets an empty
  // one.
  for (auto it = report.Nodes.begin(); it != report.Nodes.end(); ++it) {
    std::string question = it->Text.value_or("");
    std::string answer;
    if (std::next(it) != report.Nodes.end()) answer = (++it)->Text.value_or("");
    pairs.emplace_back(question, answer);
  }
  FreePickList(report);
  std::size_t q = 0, a = 0;
  for (const auto& [question, answer] : pairs) {
    q = std::max(q, question.size());
    a = std::max(a, answer.size());
  }
  // The 5 is the " : " and the two frame columns: width 80, question 30 and answer 15 give an
  // indent of 15.
  const int indent = (Channel.LineWidth - static_cast<int>(a) - static_cast<int>(q) - 5) / 2;
  for (const auto& [question, answer] : pairs) {
    std::string line = BlankBoxLine(ReportOptions.OuterLineStyle);
    const std::string text = MakeSpaces(indent) + PadRight(question, static_cast<int>(q)) + " : " + answer;
    OverwriteAt(text.substr(0, static_cast<std::size_t>(std::max(Channel.LineWidth - 2, 0))), line, 2);
    AddPickLine(line, lines, static_cast<int32_t>(question.size()) + 1);
  }
}

void QuestionsHeading(bool printing, bool continued, int& row) {
  const std::string title = std::string("QUESTIONS & ANSWERS") + (continued ? " (CONT)" : "");
  std::string line = BlankBoxLine(ReportOptions.OuterLineStyle);
  OverwriteAt(title, line, (Channel.LineWidth - static_cast<int>(title.size())) / 2);
  if (printing) {
    PrintBoxTop(ReportOptions.OuterLineStyle, 0);
    OutLine(line);
    OutLine(BoxDividerText(ReportOptions.OuterLineStyle, ReportOptions.InnerLineStyle));
  }
  // Raised outside the printing branch, by the three lines printed there.
  row += 3;
}

void QuestionsFooting(bool printing, bool, int& row) {
  if (printing) OutLine(BoxBottomText(ReportOptions.OuterLineStyle, 0));
  ++row;
}

}  // namespace kelvor
