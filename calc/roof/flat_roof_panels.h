#pragma once
// Solid roofs: a roof system that names a flat-roofing setup covers each
// facet with flat-roofing panels in place of glass. Each facet takes the
// first setup of the roof system's chain whose size ranges hold it, and is
// covered by whole panels across and along it, with the joints between the
// panels across and the setup's items along and across the facet.
#include <cstdint>

#include "setupdata/roof_components.h"

namespace kelvor {

// The fields of a flat-roofing setup by meaning: the next setup of the
// chain, the panel's length (up the slope) and width, the facet widths and
// lengths the setup takes, and its four lists (the joints between panels
// across the width, the panels, the items along the facet's length and
// those across its width).
namespace FlatRoofField {
constexpr int Next = FlatRoofRec::F1;
constexpr int PanelLength = FlatRoofRec::F3;
constexpr int PanelWidth = FlatRoofRec::F4;
// The record keeps the width range round the length range: its first
// bound, the length range's two, then its second.
constexpr int WidthLow = FlatRoofRec::F6;
constexpr int LengthLow = FlatRoofRec::F7;
constexpr int LengthHigh = FlatRoofRec::F8;
constexpr int WidthHigh = FlatRoofRec::F9;
constexpr int JointItems = FlatRoofRec::L1;
constexpr int PanelItems = FlatRoofRec::L2;
constexpr int LengthItems = FlatRoofRec::L3;
constexpr int WidthItems = FlatRoofRec::L4;
}  // namespace FlatRoofField

// Flat-roofing setup N takes a facet of Width and Length (both ranges with
// their ends, within 0.001); Next is the setup's next number. False, Next
// 0, when there is no setup N.
bool FlatRoofFits(int32_t n, double width, double length, int32_t& next);

// Roof step of a solid roof: every proper facet covered by its setup's
// panels; a facet that no setup of the chain takes sets the roof's third
// solid-panel error byte and puts nothing.
void DoFlatRoofPanels();

}  // namespace kelvor
