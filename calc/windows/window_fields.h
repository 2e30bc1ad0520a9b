#pragma once
// The fields of the window system and profile records that the window
// calculation reads, by their offsets in the records' images.
#include <array>

#include "setupdata/product_systems.h"
#include "setupdata/window_components.h"

namespace kelvor {

// Window system (PLSystemRec).
namespace WindowSystemField {
// The end codes of the outer frame's corners: top-left, bottom-left,
// bottom-right, top-right and the head corner of a raked head.
constexpr int CornerCodes = PLSystemRec::CutCodes + 3;
constexpr int ReverseBars = PLSystemRec::Options;  // the frame sides and first-level bars are reverse bars
constexpr int HorizontalsThrough = 205;  // at a square corner the horizontal member runs through
constexpr int BarAllowance = 208;        // the angle allowance of a bar also lengthens its cut length
constexpr int VEndSwitch1 = 215;         // V-ended bars against sides of kind 2 ...
constexpr int VEndSwitch2 = 216;         // ... and of kind 4 are shortened by the frame's depth
constexpr int MitreReduction = 217;      // cut lengths of members are reduced at angled ends
constexpr int WeldAllowance = PLSystemRec::MiscMeasure;  // mm at each welded end
constexpr int LabourRate = 252;                          // money per hour
constexpr int BaseMinutes = PLSystemRec::LabourRates;   // labour minutes of every window
// The labour minutes of one count each, in the order of the window's
// labour counts: box, weld, flagged box, flagged member pair, transom,
// mullion, sash, glazed pane, unglazed pane.
constexpr std::array<int, 9> CountMinutes = {312, 294, 306, 300, 264, 270, 276, 282, 288};
// The item lists: per window width and height, per pane width and height,
// per flagged member pair and per flagged box.
constexpr int WindowWidthItems = PLSystemRec::Lists;
constexpr int WindowHeightItems = PLSystemRec::Lists + 4;
constexpr int PaneWidthItems = PLSystemRec::Lists + 8;
constexpr int PaneHeightItems = PLSystemRec::Lists + 12;
constexpr int FlaggedPairItems = PLSystemRec::Lists + 16;
constexpr int FlaggedBoxItems = PLSystemRec::Lists + 20;
}  // namespace WindowSystemField

// Profile (ExtrusionRec).
namespace ProfileField {
constexpr int MAllowance = ExtrusionRec::R2;      // mm at a mitred and welded end
constexpr int Code7Allowance = ExtrusionRec::R3;  // mm at a welded bar end
constexpr int VAllowance = ExtrusionRec::R4;      // mm at a V end
constexpr int MitreDepth = ExtrusionRec::R12;     // the profile's depth across its face
constexpr int ButtWidth = ExtrusionRec::R13;      // what a member butted against it loses
constexpr int CornerOffset = ExtrusionRec::R14;   // moves a mitred corner between its two members
constexpr int FrameReinforcement = ExtrusionRec::N7;
constexpr int BarReinforcement = ExtrusionRec::N8;
constexpr int UsableReversed = ExtrusionRec::G7;  // for a reverse-bar frame side beside reversed openings
constexpr int UsableNormal = ExtrusionRec::G8;    // ... and beside the others
constexpr int Finish = ExtrusionRec::N6;
constexpr int Name = ExtrusionRec::T2;  // the variants of a reverse-bar frame side share it
constexpr int Next = ExtrusionRec::N1;  // the next variant
}  // namespace ProfileField

}  // namespace kelvor
