#pragma once
// The job report run: every document of a job or a batch (quote, order
// confirmation, invoice, works order, glass order and summary, cost
// breakdown, packing list, custom reports, labels) is printed by one run of
// PrintJobReport over the items of the working order of the job store. The
// run reloads each item's design, reruns the calculation steps the document
// needs and after each step hands it to the document routine of the report
// kind, which only formats and prints.
//
// Documents whose pages read "PAGE n OF m" are run twice: a counting pass
// that lays every page out without output, then the printing pass. In step
// mode (the production documents) each item is run so, one after the other;
// in item mode (the commercial documents) the whole document is.
#include <array>
#include <cstdint>
#include <string>

#include "foundation/counted_text.h"
#include "foundation/pick_lists.h"
#include "model/structures.h"

namespace kelvor {

// Report kinds: the document a run prints.
constexpr uint8_t ReportStyleCatalogue = 1;
constexpr uint8_t ReportQuote = 5;
constexpr uint8_t ReportConfirmation = 6;
constexpr uint8_t ReportWorksOrder = 7;
constexpr uint8_t ReportGlassOrder = 8;
constexpr uint8_t ReportGlassSummary = 10;
constexpr uint8_t ReportCostBreakdown = 11;
constexpr uint8_t ReportPackingList = 12;
constexpr uint8_t ReportCustomFirst = 13;  // custom reports 1 to 5 are kinds 13 to 17
constexpr uint8_t ReportCustomLast = 17;
constexpr uint8_t ReportInvoice = 18;
constexpr uint8_t ReportProfileLabels = 24;
constexpr uint8_t ReportGlassLabels = 25;
constexpr uint8_t ReportBarLabels = 26;
constexpr uint8_t ReportLastKind = 27;

// The sets of kinds that steer a run.
bool IsLabelKind(int kind);           // 24-27: the label printer, not the report printer
bool IsProfileLabelKind(int kind);    // 24, 26
bool IsTwoPassKind(int kind);         // a counting pass, then the printing pass
bool IsStepKind(int kind);            // step mode: a call after every calculation step
bool OffersItemSelection(int kind);   // the caller may let the operator mark items

// The bits of one document call. A call carries StepFirst with its own bit
// when it is the first output of the item pass (of the document in item
// mode).
constexpr uint16_t StepFirst = 1;
constexpr uint16_t StepClosing = 2;  // end of the item pass or of the document; no title
constexpr uint16_t StepWindow = 4;   // a module of a structure, or a window item
constexpr uint16_t StepWhole = 8;    // a house, conservatory or bay printed whole, not calculated
constexpr uint16_t StepExtras = 16;
constexpr uint16_t StepRoof = 32;
constexpr uint16_t StepJunctions = 64;
constexpr uint16_t StepItemTotals = 128;
constexpr uint16_t StepOrderTotals = 512;
constexpr uint16_t StepCommon = 1024;
constexpr uint16_t StepBase = 2048;

// The values of one call of a document routine.
struct ReportStep {
  int16_t Quantity = 0;
  std::string StyleName;
  BoxList* Boxes = nullptr;  // the window's boxes; none for the other steps
  WindowSpec Window;
  int16_t Side = 0;    // the plan side's number of a module, else 0
  int16_t Module = 0;  // the module's index on it
  int32_t BatchNumber = 0;
  int16_t FirstBin = 0;
  int16_t LastBin = 0;
  std::array<CountedText<40>, 3> Notes;
  uint16_t Flags = 0;
  uint8_t OptionByte = 0;
  int16_t StepNumber = 0;
};

// The state of one run, shared by the run and the document routines that it
// calls.
struct ReportRun {
  uint8_t Kind = 0;
  // The items the operator marked, one node per order item in chain order
  // (its mark byte says "print"), and the node of the item being run
  // (from 1); none in item mode.
  PickList* Selection = nullptr;
  int32_t SelectionNode = 0;
  int32_t GlassSupplier = 1;
  int32_t BatchNumber = 0;  // 0: every part; else only the parts of that batch
  bool Printed = false;     // a call other than a closing call was made
  // What the document itself says it printed: true from the start but for
  // the glass documents, which set it.
  bool DocumentPrinted = true;
  bool Errors = false;   // an item or step had calculation errors
  bool Aborted = false;  // a document routine gave up; ends the run
  int16_t DefinitionSlot = 0;  // custom report slot 1-5, or 0
  bool PrintingPass = false;   // also what every calculation step adds to the totals on
  bool Grouping = false;
  uint16_t StepFlags = 0;  // of the next call; cleared after each
  CountedText<255> Title;
  CountedText<255> Subtitle;
  CountedText<255> ItemStyleName;
  int16_t ItemCount = 0;
  int16_t CountedSteps = 0;  // steps met on counting passes
  // Line and label positions of the works order, the labels and the custom
  // reports; in step mode put back before an item's printing pass.
  std::array<int16_t, 3> Counters{1, 1, 1};
  int16_t StepNumber = 1;
  bool ClosingCallMade = false;  // the last item's pass ended with its closing call
};

// A document routine: one call with its step. PrintNow is false on the
// counting pass, and on the printing pass true, or the operator's answer for
// a step of a marked item.
using DocumentRoutine = void (*)(ReportRun& run, ReportStep& step, bool printNow);

// What the run reaches in the documents and the setup screens that build on
// it: the routine of each report kind (none: the kind prints nothing) and
// the device set-up screens. Each starts as doing nothing.
struct ReportHooksState {
  std::array<DocumentRoutine, ReportLastKind + 1> Documents{};
  void (*PrinterDetailsSetup)() = [] {};
  void (*ProfileLabelPrinterSetup)() = [] {};
  void (*GlassLabelPrinterSetup)() = [] {};
};
extern ReportHooksState ReportHooks;

// The lines a custom report collects over a run; emptied when a run starts
// and when it ends.
extern PickList CustomReportLines;

// Custom report slot of the kind: 1 to 5 for kinds 13 to 17; for the profile
// labels the first of the profile label printer's five custom report flags
// that is set; else 0.
int FindReportDefinitionSlot(int kind);

// Prints the document Kind of the working order: every item of its chain
// (those marked in Selection, when given), with GlassSupplier for the glass
// order and only the parts of batch BatchNumber when it is not 0. Printed,
// Errors and Aborted say what happened.
void PrintJobReport(uint8_t kind, PickList* selection, int32_t glassSupplier, int32_t batchNumber, bool& printed,
                    bool& errors, bool& aborted);

// One call of the kind's document routine (nested in the run).
void PrintReport(ReportRun& run, ReportStep& step);

// The unit's state and hooks cleared: no document routine registered.
void InitReportRun();

}  // namespace kelvor
