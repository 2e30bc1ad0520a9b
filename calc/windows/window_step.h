#pragma once
// The window step's state: the window whose parts are being put, as the
// window calculation sets it for its passes over the boxes (frame and sash
// members, bars, glazing), and the labour counts those passes add to. Also
// the measures of angled ends that the members and bars share.
#include <cstdint>
#include <string>

#include "calc/partslist/putting_parts.h"
#include "model/structures.h"
#include "setupdata/setup_records.h"

namespace kelvor {

// End codes of the window calculation.
constexpr uint8_t EndN = 1;
constexpr uint8_t EndMitred = 2;  // mitred and welded
constexpr uint8_t EndSquare = 3;  // square butt
constexpr uint8_t EndV = 4;
constexpr uint8_t EndWeldedBar = 7;  // a welded bar end

// The window's labour counts, in the order of the window system's labour
// minutes.
struct WindowCounts {
  int32_t Boxes = 0;  // each sash, and each box without internal boxes
  int32_t Welds = 0;
  int32_t FlaggedBoxes = 0;
  int32_t FlaggedPairs = 0;
  int32_t Transoms = 0;
  int32_t Mullions = 0;
  int32_t Sashes = 0;
  int32_t GlazedPanes = 0;
  int32_t UnglazedPanes = 0;
};

struct WindowStepState {
  BoxList* Boxes = nullptr;
  WindowSpec* Descriptor = nullptr;
  double SecondDimension = -1;  // the plan side's link-selection value, -1 none
  int16_t Side = 0;             // the plan side's number, 0 none
  WindowCounts Counts;
};
extern WindowStepState WindowStep;

// Starts the step on a window: its boxes and descriptor, the plan side's
// link-selection value and number; the counts 0.
void StartWindowStep(BoxList& boxes, WindowSpec& descriptor, double secondDimension, int16_t side);
// Ends it: the window is let go (its counts are kept) and nothing is named
// in the puts' fatal errors any more.
void EndWindowStep();

// The window system the descriptor names; nullptr for a number that names
// none.
const SetupRecord* WindowStepSystem();
// A real and a flag of the window system; 0 without one.
double WindowSystemReal(int offset);
bool WindowSystemFlag(int offset);
// The finish the window's frame, bars and window items are put in.
int16_t WindowFinish();

// Names the component now put, with the window, in the fatal errors of the
// puts that the operator mends in the setup.
void NameWindowComponent(const std::string& component);

// The arguments of a put of the window step: the reference, finish,
// component, sizes and origin, with the step's second dimension and side.
PutArgs WindowPutArgs(int16_t reference, int16_t finish, int16_t component, int32_t size1, int32_t size2,
                      int16_t origin);

// The cut length of a member of the profile: Length, less at each angled
// end the profile's mitre depth / tan(angle) when the window system reduces
// its members at angled ends.
double MitreReducedLength(double length, int32_t profile, double angle1, double angle2);

// The difference of the corner offsets of two profiles (A's less B's), by
// which two members whose profiles lie differently in a mitred corner are
// lengthened and shortened; 0 unless both are profiles.
double CornerOffsetDifference(int32_t a, int32_t b);

// Depth / tan(Angle): how much a member of that depth gains or loses along
// its length at an end cut at Angle (degrees). An end whose angle is within
// 0.001 of 0 or of 180 counts as square and gives 0.
double AngledEndLength(double depth, double angle);

}  // namespace kelvor
