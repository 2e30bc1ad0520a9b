#pragma once
// What the documents' switches of the setup file mean: the places in the
// forty toggles and the ten output toggles that the report run and the
// production documents read, by the setting they stand for.
namespace kelvor {

// The works order: identical modules of a structure print once; the
// miscellaneous and the roof picture each on a page of its own (both draw
// the parts list's plan); the note lines of cut pieces and parts (the file
// holds "notes off").
bool WorksOrderGrouping();
bool WorksOrderMiscWholePage();
bool WorksOrderRoofWholePage();
bool WorksOrderNotes();
// The works order's step switches of the miscellaneous (side-junction),
// window and roof steps; the labels follow them too.
bool WorksOrderMiscSteps();
bool WorksOrderWindowSteps();
bool WorksOrderRoofSteps();
// The works order's GLAZING table, with shaped units drawn or marked
// "ANGLED"; the POS columns of its three step kinds; the roof's questions
// and answers; the hole lines of cut pieces (the file holds "holes off").
bool WorksOrderGlazingPictures();
bool WorksOrderGlazingPlain();
bool WorksOrderMiscPositions();
bool WorksOrderWindowPositions();
bool WorksOrderRoofPositions();
bool WorksOrderRoofQuestions();
bool WorksOrderHoles();

// The packing list: grouping, and the miscellaneous and roof pictures,
// each shown (and then perhaps on a page of its own).
bool PackingListGrouping();
bool PackingMiscPicture();
bool PackingMiscOwnPage();
bool PackingRoofPicture();
bool PackingRoofOwnPage();

// The glass summary's step switches of the side-junction, window and roof
// steps, and the two glass documents' no-total-area switches.
bool GlassSummaryJunctionSteps();
bool GlassSummaryWindowSteps();
bool GlassSummaryRoofSteps();
bool GlassSummaryNoTotalArea();
bool GlassOrderNoTotalArea();

// The packing list's step switches, its window picture and the POS
// columns of its three step kinds.
bool PackingMiscSteps();
bool PackingWindowSteps();
bool PackingRoofSteps();
bool PackingWindowPicture();
bool PackingMiscPositions();
bool PackingWindowPositions();
bool PackingRoofPositions();

// The cost breakdown: grouping; the step switches of the miscellaneous
// (side-junction), window and roof steps (its base and common-parts
// switches are kept for the run only); items without a price left out; no
// item-totals pages.
bool CostReportGrouping();
bool CostMiscSteps();
bool CostWindowSteps();
bool CostRoofSteps();
bool CostHideUnpriced();
bool CostNoItemTotals();

// The batch materials demand: wastage added to the run's quantities, and
// the LABOUR and GLASS lines.
struct BatchDemandToggles {
  bool IncludeWastage = false;
  bool LabourLine = false;
  bool GlassLine = false;
};
BatchDemandToggles BatchDemandSwitches();

// The structure detail listing's switches, the first three of the TOGGLES
// screen: no totals page; segment pages only for a structure whose roof is
// described by its segments; no base dimensions.
bool DetailNoTotalsPage();
bool DetailSegmentsOnlyInRoofMode();
bool DetailNoBaseDimensions();

// The fourth switch of the TOGGLES screen: when it is on, the title block of
// the works order leaves out the SIZES line.
bool NoSizesLine();

}  // namespace kelvor
