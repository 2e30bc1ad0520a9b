#pragma once
// What the roof editor's tests share: a segment's gaps read back from its
// rafters, and a scripted click on the current segment as the editor drew
// it.
#include <vector>

#include "editors/roof/roof_editor_state.h"
#include "model/structures.h"
#include "tests/support/scripted_input.h"
#include "ui/screen.h"

namespace kelvor::test {

// The gaps from the start of the segment's spacing run to its first rafter,
// between its rafters, and from the last one to the end of the run.
inline std::vector<double> RafterGaps(const RoofSegment& s) {
  std::vector<double> gaps;
  double previous = -s.StartExtension;
  for (const Rafter& r : s.Rafters.Nodes) {
    gaps.push_back(r.Position - previous);
    previous = r.Position;
  }
  gaps.push_back(s.Length + s.EndExtension - previous);
  return gaps;
}

// A mouse step at x -3 stands for the middle of the current segment in the
// facet view as the editor drew it when the step is taken.
constexpr int SegmentStep = -3;

// The next step, when it is a segment step, put where the segment is now.
inline void ResolveSegmentStep() {
  if (Script.empty() || Script.front().IsKey || Script.front().X != SegmentStep) return;
  const RoofSegment& s = *RoofSegmentNumbered(RoofEdit.CurrentSegment);
  Script.front().X = WorkAreaLeft + (s.FacetEaveStart.X + s.FacetEaveEnd.X + s.FacetStartTop.X + s.FacetEndTop.X) / 4;
  Script.front().Y = WorkAreaTop + (s.FacetEaveStart.Y + s.FacetEaveEnd.Y + s.FacetStartTop.Y + s.FacetEndTop.Y) / 4;
}

}  // namespace kelvor::test
