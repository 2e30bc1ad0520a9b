#pragma once
// Custom reports: up to five reports of the maker's own, each a definition
// file in the setup directory, named by its slot's file name and ".DFT". A
// list report prints one line per part of the job, sorted, merged, numbered
// and grouped under the maker's headings and footings; a form report prints
// a fixed page of the maker's text filled with the step's values, and
// on a roof or miscellaneous step the roof or the base seen from above in
// the picture's rectangle when the definition asks for it on the whole
// page.
//
// The file: two lines of free text; a line of 18 words (number column and
// width, quantity column and width, condensed body, page per group, type
// 0 list or 1 form, seven picture switches, the picture's first and last
// row and column); a skipped line. A list then holds its first heading,
// its continuation heading (each up to an empty line), the body line, a
// skipped line and the footing; a form holds its lines up to an empty line
// or the end.
#include <cstdint>
#include <string>
#include <vector>

#include "documents/report_run.h"
#include "documents/template_fields.h"

namespace kelvor {

constexpr int DefinitionList = 0;
constexpr int DefinitionForm = 1;

struct CustomReportDefinition {
  bool Loaded = false;  // false: no definition, or one refused with a message
  int32_t NumberColumn = 0;
  int32_t NumberWidth = 0;
  int32_t QuantityColumn = 0;
  int32_t QuantityWidth = 0;
  bool CondensedBody = false;
  bool PagePerGroup = false;
  int32_t DefinitionType = 0;
  bool MiscPicture = false;
  bool MiscWholePage = false;
  bool BaseNumbering = false;
  bool WindowPicture = false;
  bool RoofPicture = false;
  bool RoofWholePage = false;
  bool RoofNumbering = false;
  int32_t PictureFirstRow = 0;
  int32_t PictureLastRow = 0;
  int32_t PictureFirstColumn = 0;
  int32_t PictureLastColumn = 0;
  // The list's blocks (a form's lines are FirstHeading), each line cleaned.
  std::vector<std::string> FirstHeading;
  std::vector<std::string> ContinuationHeading;
  std::vector<std::string> Footing;
  std::string BodyLine;  // at most 135 characters
  // The first line holding a template field in each heading block (from 1;
  // 0 for none); the first heading's is the group line.
  int FirstFieldLine = 0;
  int ContinuationFieldLine = 0;
  std::string GroupLine;
  int32_t GroupWidth = 0;  // the group line's length plus the 3 code characters
  std::string GroupKey;    // the group being printed
};
extern CustomReportDefinition ReportDefinition;

// The values of a step that its template fields name; both label counters,
// the piece and the label number 0.
LabelDataRecord StepLabelData(const ReportRun& run, const ReportStep& step);

// Slot Slot (1 to 5) collects the parts of every step and prints at the
// closing call.
bool IsJobWideSlot(int slot);
// Flags with the steps that slot Slot leaves out cleared by its switches:
// side junctions, windows, roof, and the common parts and base (switches
// kept for the run only). A per-step list or form prints only window, roof
// and side-junction steps whatever they say.
uint16_t SlotStepFlags(int slot, uint16_t flags);

// The code of stock item Item for custom report Slot (1 to 5); 0 for no item.
int32_t CustomReportCode(int32_t item, int slot);

// Reads slot Slot's definition into ReportDefinition. A file that cannot be
// read, or a definition that breaks a rule, is refused: false, with the file
// and the rule in Fault. The rules: picture rows and columns in order; on a
// page of PageLines (none for 0: the labels take only a list's lines) a
// form no longer than the page, a list's heading with the footing no more
// than half of it.
bool ReadReportDefinition(int slot, int32_t pageLines, std::string& fault);
// ReadReportDefinition; a refused definition is shown to the operator and
// logged, and the output switched off, so the job prints nothing.
void LoadReportDefinition(int slot, int32_t pageLines);
void FreeReportDefinition();

// The custom report routine of kinds 13 to 17: one call per calculation
// step and the closing call.
void PrintCustomReport(ReportRun& run, ReportStep& step, bool printNow);

// The custom report's lines of the current parts-list entry with Code,
// appended to CustomReportLines; used by the list report and the profile
// labels. Its piece number is the entry's in PieceNumbers (the step's part
// lines; none for a common-parts step), found by its sequence number less
// Offset.
void CollectCustomLine(int32_t code, LabelDataRecord& data, int32_t quantity, const PickList& pieceNumbers,
                       int32_t offset);

// Merges equal lines (with a quantity column) and sorts them, numbers them
// from Counter (with a number column) and removes the 3 code characters.
void MergeAndNumberLines(PickList& lines, int16_t& counter);

// Fills the report routines and the definition hooks of the report run.
void InitCustomReports();

}  // namespace kelvor
