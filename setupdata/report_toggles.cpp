/*
 * Gives the switches of the production documents names, so that callers need not know their places
 * in the setup file's toggles. The answers come from ReportToggle, by two numbers, or straight
 * from FixedBlocks.Toggles10. No answer is kept here: each call looks its toggle up again.
 */
#include "setupdata/report_toggles.h"

#include "setupdata/fixed_blocks.h"

namespace kelvor {

bool WorksOrderGrouping() { return ReportToggle(6, 1); }
bool WorksOrderMiscWholePage() { return ReportToggle(5, 6); }
bool WorksOrderRoofWholePage() { return ReportToggle(5, 3); }
// Turned round, like WorksOrderHoles below: a toggle that is off makes the answer true, so a
// caller must not negate it again.
bool WorksOrderNotes() { return !ReportToggle(10, 2); }
bool WorksOrderMiscSteps() { return ReportToggle(3, 1); }
bool WorksOrderWindowSteps() { return ReportToggle(4, 1); }
bool WorksOrderRoofSteps() { return ReportToggle(5, 1); }
bool WorksOrderGlazingPictures() { return ReportToggle(1, 1); }
bool WorksOrderGlazingPlain() { return ReportToggle(2, 1); }
bool WorksOrderMiscPositions() { return ReportToggle(8, 3); }
bool WorksOrderWindowPositions() { return ReportToggle(7, 1); }
bool WorksOrderRoofPositions() { return ReportToggle(8, 1); }
bool WorksOrderRoofQuestions() { return ReportToggle(7, 3); }
bool WorksOrderHoles() { return !ReportToggle(10, 3); }

bool GlassSummaryJunctionSteps() { return ReportToggle(9, 6); }
bool GlassSummaryWindowSteps() { return ReportToggle(9, 7); }
bool GlassSummaryRoofSteps() { return ReportToggle(9, 8); }
bool GlassSummaryNoTotalArea() { return ReportToggle(9, 9); }
bool GlassOrderNoTotalArea() { return ReportToggle(9, 10); }

bool PackingListGrouping() { return ReportToggle(6, 2); }
bool PackingMiscPicture() { return ReportToggle(3, 3); }
bool PackingMiscOwnPage() { return ReportToggle(5, 8); }
bool PackingRoofPicture() { return ReportToggle(5, 4); }
bool PackingRoofOwnPage() { return ReportToggle(5, 5); }

bool PackingMiscSteps() { return ReportToggle(3, 2); }
bool PackingWindowSteps() { return ReportToggle(4, 2); }
bool PackingRoofSteps() { return ReportToggle(5, 2); }
bool PackingWindowPicture() { return ReportToggle(4, 3); }
bool PackingMiscPositions() { return ReportToggle(8, 4); }
bool PackingWindowPositions() { return ReportToggle(7, 2); }
bool PackingRoofPositions() { return ReportToggle(8, 2); }

// The indexes of Toggles10 count from 0, so place 4 is the fifth of the ten. The two cost switches
// after these four come from ReportToggle instead.
bool CostReportGrouping() { return FixedBlocks.Toggles10[4]; }
bool CostMiscSteps() { return FixedBlocks.Toggles10[7]; }
bool CostWindowSteps() { return FixedBlocks.Toggles10[8]; }
bool CostRoofSteps() { return FixedBlocks.Toggles10[9]; }
bool CostHideUnpriced() { return ReportToggle(9, 1); }
bool CostNoItemTotals() { return ReportToggle(9, 5); }

// The values fill the struct by position: 2 is wastage, 3 labour and 4 glass. All three are bool,
// so the compiler would not notice a change in the order of the fields.
BatchDemandToggles BatchDemandSwitches() { return {ReportToggle(9, 2), ReportToggle(9, 3), ReportToggle(9, 4)}; }

bool DetailNoTotalsPage() { return FixedBlocks.Toggles10[0]; }
bool DetailSegmentsOnlyInRoofMode() { return FixedBlocks.Toggles10[1]; }
bool DetailNoBaseDimensions() { return FixedBlocks.Toggles10[2]; }
bool NoSizesLine() { return FixedBlocks.Toggles10[3]; }

}  // namespace kelvor
