#pragma once
// The rafter-spacing form: the rules by which the rafters of a roof segment
// are laid (two switches and a set of lengths), edited on one form by the
// rafter editor for a segment and by the roof-system setup for a roof
// system's defaults.
//
// The form's lines take the line kinds 1 to 18 in turn, leaving out the
// kinds its options do not show:
//   1 rafters under joints (Y/N)        2 automatic distance (Y/N)
//   3 maximum rafter spacing, 0 or from 200 mm
//   4 the bell-end variant's switch (Y/N), 5 its length: only with the
//     facet option off and the extra option on
//   6 the middle-rafter length: only with the facet option on
//   7 to 18 three end rules of a threshold and three rafter distances
#include <array>
#include <cstdint>

#include "foundation/form_lines.h"
#include "model/structures.h"

namespace kelvor {

// The smallest maximum spacing there may be, unless there is none (0).
constexpr double LeastRafterSpacing = 200;

struct RafterSpacingValues {
  bool RaftersUnderJoints = false;  // kind 1
  bool AutomaticDistance = false;   // kind 2
  bool VariantSwitch = false;       // kind 4
  double VariantLength = 0;         // kind 5
  std::array<double, 14> Lengths{};  // kind 3, then kinds 6 to 18
};

// Writes each kind the options show into the text of its line: switches as
// "Y" or "N", lengths as numbers (0 as an empty field).
void LoadRafterSpacingForm(bool facetOption, bool extraOption, FormLineList& lines, const RafterSpacingValues& values);
// Reads the lines back into Values: 0, or the kind of the first bad line
// (3: a maximum spacing above 0 and below 200), with nothing read back. A
// kind the options do not show keeps its value.
int StoreRafterSpacingForm(bool facetOption, bool extraOption, const FormLineList& lines, RafterSpacingValues& values);

// A roof segment's own rules on the form: its two spacing switches, and for
// an ordinary facet its fourteen spacing lengths as kind 3 and kinds 6 to
// 18; a bell-end facet (one with a top edge) shows its thirteen bell-end
// lengths as kind 3 and kinds 7 to 18 and has no kind-6 line.
void LoadSegmentSpacingForm(const RoofSegment& segment, FormLineList& lines);
// Reads the form back into the segment: 0, or the kind of the first bad
// line, with the segment left as it was.
int StoreSegmentSpacingForm(RoofSegment& segment, const FormLineList& lines);

// The segment-spacing dialogs of an ordinary and of a bell-end facet.
constexpr int FacetSpacingDialog = 216;
constexpr int BellEndSpacingDialog = 217;
// Runs the segment's spacing dialog on its own rules: true when it was
// accepted, the segment then holding what the form says. A refused value
// sends the operator back to its line; escape leaves the segment as it was.
bool SegmentSpacingDialog(RoofSegment& segment);

}  // namespace kelvor
