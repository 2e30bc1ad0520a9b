#pragma once
// The small services of the roof and rafter editors: the roof segment
// under the mouse, whether a click falls in the current segment, whether
// the rafter editor may open on a segment, a segment's information box and
// the roof finish; and the warnings shown after a roof calculation: the
// segments that fail a check, highlighted with the check's dialog, and a
// message box for each roof error byte the calculation left set.
#include <cstdint>

#include "model/structures.h"

namespace kelvor {

// Segment checks with their dialogs.
constexpr int CheckRoofFailed = 3;   // 43
constexpr int CheckNotProper = 4;    // 99
constexpr int CheckPitchRange = 5;   // 136
constexpr int CheckRoofError0 = 6;   // 100
constexpr int RoofSegmentInfoList = 47;
constexpr int RoofFailedBox = 185;

// Only while the current segment is drawn highlighted: for a proper facet
// with rafters, the cursor inside its outline in the facet view; for any
// other segment, inside the rectangle of the drawing-area fractions.
bool ClickInCurrentSegment(double f1, double f2, double f3, double f4);
// The first segment with rafters, in ring order, whose roof-plan outline
// holds the cursor; 0 for none.
void FindSegmentAtCursor(int32_t& n);
// The roof side under the cursor, else FindSegmentAtCursor.
void FindSegmentOrSideAtCursor(int32_t& n);
// The segment exists, the roof is not solid, and the segment has a number
// and rafters, is pitched below 90, is a roof facet and proper.
bool RafterEditorAllowed(const RoofSegment* segment);
// The current segment's glazing and the roof finish in a box (text list 47).
void ShowRoofSegmentInfo();
// The roof finish chosen from the finish sub-list; side button 4 lit while
// it is asked.
void SelectRoofFinish();
// Every segment with rafters that fails check K is marked on the roof plan;
// when any fails, the check's dialog, then the marks are taken off.
void ShowSegmentCheck(int k);
// After prices and on leaving: checks 3 to 6, the technical check and a
// failed roof. The command code is kept.
void ShowRoofWarnings();
// After the roof analysis: the same checks, then a box for each roof error
// byte that is set, the technical check and a failed roof.
void ShowAllRoofWarnings();

}  // namespace kelvor
