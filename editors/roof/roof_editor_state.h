#pragma once
// What the roof editor, its value form and the rafter editor share while
// they run: the item under the form cursor, the number of ridge lines in
// the form, the pitch-change choice, and the update flags with which every
// editing step says what must follow it.
#include <cstdint>

#include "model/structures.h"

namespace kelvor {

// The update flags: bits, combined with |, never added, so that two steps of
// one pass cannot carry into a bit neither of them set.
constexpr uint16_t RoofGeometryChanged = 1;  // any flag runs the update sequence
constexpr uint16_t RoofFormRebuilt = 2;      // ridges or segments changed in number
constexpr uint16_t RoofValuesRefilled = 4;
constexpr uint16_t RoofHeightsChanged = 8;
constexpr uint16_t RoofBellEndRafters = 16;  // the rafters of bell-end facets laid again
constexpr uint16_t RoofSystemSpacing = 32;   // the roof system's spacing applied to every segment
// What the usual steps set.
constexpr uint16_t RoofHeightEdit = RoofGeometryChanged | RoofValuesRefilled | RoofHeightsChanged;
constexpr uint16_t RoofRidgeEdit = RoofGeometryChanged | RoofValuesRefilled | RoofBellEndRafters;
constexpr uint16_t RoofRidgeMoved = RoofGeometryChanged | RoofValuesRefilled;

// The pitch-change choices: what gives way when a pitch is typed.
constexpr int16_t PitchMovesRidge = 1;    // the heights stay, the ridge moves
constexpr int16_t PitchMovesEaves = 2;    // the ridge height stays, the base height moves
constexpr int16_t PitchMovesHeight = 3;   // the eaves stay, the structure's height moves

struct RoofEditorState {
  // The item under the form cursor: roof segment and ridge (0 none), the
  // ridge column (1 to 5) and the description line (0, or 1 to 3).
  int16_t CurrentSegment = 0;
  int16_t CurrentRidge = 0;
  int16_t CurrentColumn = 1;
  int16_t ExtraLine = 0;
  int RidgeLines = 0;  // 5 a ridge; 0 on the single-facet form
  bool SegmentDrawn = false;  // the current segment is drawn highlighted
};
extern RoofEditorState RoofEdit;

// Roof segment N of the current structure; nullptr outside 1 to its count.
RoofSegment* RoofSegmentNumbered(int32_t n);

// The choice remembered in the working settings, 3 when it holds none.
int16_t PitchChangeChoice();
void SetPitchChangeChoice(int16_t choice);

void InitRoofEditorState();

}  // namespace kelvor
