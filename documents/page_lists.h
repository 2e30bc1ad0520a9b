#pragma once
// The page-list printer of the production documents: a list of lines over
// as many pages as it needs, each page with the title block, the document's
// heading and its footing, keeping groups of lines together; and the table
// of the roof system's questions and answers printed through it.
#include "documents/title_block.h"
#include "foundation/pick_lists.h"

namespace kelvor {

// A heading or footing of the calling document: Row is raised by the lines
// it prints (or would print on a counting pass).
using PageListProc = void (*)(bool printing, bool continued, int& row);

// Prints Lines from Row on: a group is a line and the lines right after it
// of the same value above 0. A group that does not fit (Row + its lines
// reaching PageLines - 9 before the first group, PageLines - 3 within the
// list) goes to a new page with the title block of Values and the heading
// (continued); the page left gets the footing. A line longer than
// LineWidth prints as two lines, the second without box characters. Lines
// print condensed when Condensed. Nothing at all for an empty list.
void PrintTitledLines(const TitleValues& values, int& row, bool printing, const PickList& lines, bool condensed,
                      PageListProc heading, PageListProc footing);

// The questions and answers of the current structure's roof system, one
// line each, centred on the page in the frame style.
void QuestionLines(PickList& lines);
void QuestionsHeading(bool printing, bool continued, int& row);
void QuestionsFooting(bool printing, bool continued, int& row);

}  // namespace kelvor
