#pragma once
// The window component sections of the setup file: beads, gaskets,
// reinforcing, extrusions, furniture, hinges, opener details, sills, brick
// bases, packers, pivots, bay poles, connecting pieces, finishes and
// furniture types.
//
// Every record begins with the four bytes of its next-record link; the
// fields follow in record order without gaps, the item-link lists last.
#include <vector>

#include "foundation/pick_lists.h"
#include "setupdata/setup_file.h"
#include "setupdata/setup_records.h"

namespace kelvor {

extern const RecordLayout BeadLayout;
extern const RecordLayout GasketLayout;
extern const RecordLayout ReinforcingLayout;
extern const RecordLayout ExtrusionLayout;
extern const RecordLayout FurnitureLayout;
extern const RecordLayout HingeLayout;
extern const RecordLayout OpenerLayout;
extern const RecordLayout SillLayout;
extern const RecordLayout BrickLayout;
extern const RecordLayout PackerLayout;
extern const RecordLayout PivotLayout;
extern const RecordLayout BayPoleLayout;
extern const RecordLayout ConnectingPieceLayout;
extern const RecordLayout FinishLayout;
extern const RecordLayout FurnTypeLayout;

// N1 same-name link, N2 thickness class, N3 finish.
namespace BeadRec {
constexpr int N1 = 4, N2 = 6, N3 = 8, L1 = 10;
constexpr int GroupLink = N1, SizeMm = N2, Finish = N3, BeadLinks = L1;
}

// N1 same-name link, N2 thickness class (0 any).
namespace GasketRec {
constexpr int N1 = 4, N2 = 6, L1 = 8;
constexpr int GroupLink = N1, SizeMm = N2, GasketLinks = L1;
}

namespace ReinforcingRec {
constexpr int N1 = 4, N2 = 6, N3 = 10, N4 = 14, N5 = 18;
constexpr int G1 = 22, G2 = 23, G3 = 24, G4 = 25, G5 = 26;
constexpr int R1 = 27, L1 = 33;
constexpr int GroupLink = N1;
}

// T1 profile code, T2 second code; G1 the profile's kind; G2 set for an "I"
// profile, clear for a "C" profile made of the members N2 to N5 (top,
// bottom, left, right); N6 finish; N7, N8 reinforcing.
namespace ExtrusionRec {
constexpr int N1 = 4, T1 = 6, T2 = 19;
constexpr int G1 = 32, G2 = 33, G3 = 34, G4 = 35, G5 = 36, G6 = 37, G7 = 38, G8 = 39, G9 = 40, G10 = 41, G11 = 42,
              G12 = 43;
constexpr int N2 = 44, N3 = 46, N4 = 48, N5 = 50;
constexpr int R1 = 52, R2 = 58, R3 = 64, R4 = 70, R5 = 76, R6 = 82, R7 = 88, R8 = 94, R9 = 100, R10 = 106, R11 = 112,
              R12 = 118, R13 = 124, R14 = 130, R15 = 136;
constexpr int N6 = 142, N7 = 144, N8 = 146, L1 = 148;
constexpr int GroupLink = N1, ExtCode1 = T1, ExtCode2 = T2, SingleFlag = G2, Component1 = N2, Finish = N6,
              Reinforcing2 = N7, Reinforcing1 = N8, ExtrusionLinks = L1;
constexpr int ExtFlag1 = G1, ExtFlag2 = G3, UseRole2 = G4, UseRole3 = G5, UseRole1 = G6, ExtFlag3 = G7,
              ExtFlag4 = G8, ExtFlag5 = G9, ExtFlag6 = G10, ExtFlag7 = G11, ExtFlag8 = G12;
constexpr int ProfileSize = R1, ProfileReal2 = R2, ProfileReal3 = R3, ProfileReal4 = R4, ProfileReal5 = R5,
              ProfileReal6 = R6, ProfileReal7 = R7, ProfileReal8 = R8, ProfileReal9 = R9, ProfileReal10 = R10,
              ProfileReal11 = R11, ProfileReal12 = R12, ProfileReal13 = R13, ProfileReal14 = R14, ProfileReal15 = R15;
}

// N2, N3 sash-width range; N4, N5 sash-height range; N6 furniture type; N7
// hand value; N8 finish.
namespace FurnitureRec {
constexpr int N1 = 4, N2 = 6, N3 = 10, N4 = 14, N5 = 18, N6 = 22, N7 = 24, N8 = 26;
constexpr int G1 = 28, G2 = 29, G3 = 30, G4 = 31, G5 = 32, L1 = 33, L2 = 37;
constexpr int GroupLink = N1, LockType = N6, FurnNumber = N7, ItemFinish = N8;
}

// N2, N3 range of sash width plus height; N4, N5 width; N6, N7 height; N8
// finish; N9 furniture type.
namespace HingeRec {
constexpr int N1 = 4, N2 = 6, N3 = 10, N4 = 14, N5 = 18, N6 = 22, N7 = 26, N8 = 30, N9 = 32;
constexpr int G1 = 34, G2 = 35, G3 = 36, G4 = 37, L1 = 38, L2 = 42;
constexpr int GroupLink = N1, ItemFinish = N8, LockType = N9;
}

// C1 to C5 end cuts; R1, R2 sash allowances; S1, S2 gasket overrides; B1 to
// B4 beads of level heads, B5 to B8 of raked heads; S3, S4 gaskets; N2 sash
// profile; N3 furniture type; N4 first furniture; V1 to V6 first hinge of
// each hinge position, H1 to H6 whether it needs one; N5 to N8 sash size
// limits.
namespace OpenerRec {
constexpr int N1 = 4, C1 = 6, C2 = 7, C3 = 8, C4 = 9, C5 = 10, G1 = 11, R1 = 12, R2 = 18, S1 = 24, S2 = 26;
constexpr int B1 = 28, B2 = 30, B3 = 32, B4 = 34, B5 = 36, B6 = 38, B7 = 40, B8 = 42;
constexpr int S3 = 44, S4 = 46, N2 = 48, N3 = 50, N4 = 52;
constexpr int V1 = 54, V2 = 56, V3 = 58, V4 = 60, V5 = 62, V6 = 64;
constexpr int H1 = 66, H2 = 67, H3 = 68, H4 = 69, H5 = 70, H6 = 71;
constexpr int N5 = 72, N6 = 76, N7 = 80, N8 = 84, L1 = 88, L2 = 92;
constexpr int GroupLink = N1, SashGasket1 = S1, SashBead1 = B1, SashGasket3 = S3, SashExt = N2, LockType = N3,
              Furniture = N4, Hinge1 = V1;
constexpr int SashCut1 = C1, SashFlag = G1, SashReal1 = R1, SashReal2 = R2, HingeFlag1 = H1;
constexpr int Range1From = N5, Range1To = N6, Range2From = N7, Range2To = N8, SashLinks1 = L1, SashLinks2 = L2;
}

// R1 height allowance, R2 length value; N2 horn length; N3 finish; N4
// reinforcing.
namespace SillRec {
constexpr int N1 = 4, R1 = 6, R2 = 12, R3 = 18, N2 = 24, N3 = 28, N4 = 30;
constexpr int L1 = 32, L2 = 36, L3 = 40, L4 = 44, L5 = 48;
constexpr int GroupLink = N1, Finish = N3, Reinforcing = N4;
// The drawings: R1 is the sill's thickness above the wall top, R2 how far
// it reaches across the wall from the frames' outer face.
constexpr int Height = R1, Projection = R2;
}

// A brick base: N1 to N3 the outer leaf brick's length, height and width,
// N4 to N6 the inner leaf's, N7 the cavity (0 for a solid wall; none
// without an inner leaf), N8 and N9 the two joint widths (their mean is the
// joint), all whole millimetres; G1 random stone instead of bricks, G2 the
// courses drawn on both faces.
namespace BrickRec {
constexpr int N1 = 4, N2 = 6, N3 = 8, N4 = 10, N5 = 12, N6 = 14, N7 = 16, N8 = 18, N9 = 20;
constexpr int G1 = 22, G2 = 23, L1 = 24, L2 = 28, L3 = 32;
constexpr int OuterLength = N1, OuterHeight = N2, OuterWidth = N3, InnerLength = N4, InnerHeight = N5,
              InnerWidth = N6, Cavity = N7, Joint1 = N8, Joint2 = N9, RandomStone = G1, BothFaces = G2;
}

// R1 size, N1 reinforcing.
namespace PackerRec {
constexpr int R1 = 4, N1 = 10, L1 = 12;
constexpr int Reinforcing = N1, Size = R1;
}

// N2 formula kind, R1 to R6 its values A to F; A1, A2 the angle range in
// whole degrees; G1 negate the result.
namespace PivotRec {
constexpr int N1 = 4, N2 = 6, R1 = 7, R2 = 13, R3 = 19, R4 = 25, R5 = 31, R6 = 37, A1 = 43, A2 = 47, G1 = 51;
constexpr int GroupLink = N1;
}

// R1, R2 angle range; P1, P2 pivots of the pole's two sides; N2
// reinforcing; G1, G2 end kinds; G3 to G5 head slopes; G6 the shape of the
// pole's mark on the plan (0 square, else round); G7 the hand flag.
namespace BayPoleRec {
constexpr int N1 = 4, R1 = 6, R2 = 12, P1 = 18, P2 = 20, N2 = 22;
constexpr int G1 = 24, G2 = 25, G3 = 26, G4 = 27, G5 = 28, G6 = 29, G7 = 30, L1 = 31, L2 = 35;
constexpr int GroupLink = N1, Pivot1 = P1, Pivot2 = P2, PoleReinforcing = N2;
constexpr int MarkShape = G6;
}

// R1 size; R2, R3 the width along the side and the depth into the room of
// the post the piece makes between two windows (the drawings); G1, G2 end
// kinds; G3 to G5 head slopes; N2 reinforcing.
namespace ConnectingPieceRec {
constexpr int N1 = 4, R1 = 6, R2 = 12, R3 = 18, G1 = 24, G2 = 25, G3 = 26, G4 = 27, G5 = 28, N2 = 29;
constexpr int L1 = 31, L2 = 35;
constexpr int GroupLink = N1, Reinforcing = N2, PostWidth = R2, PostDepth = R3;
}

// G1: the finish belongs to the finish sub-list.
namespace FinishRec {
constexpr int G1 = 4;
}

// N1 finish, N2 furniture type.
namespace FurnTypeRec {
constexpr int N1 = 4, N2 = 6;
constexpr int Finish = N1, LockType = N2;
}

void ReadBeadDetails(SetupReader& in);
void WriteBeadDetails(SetupWriter& out);
void ReadGasketDetails(SetupReader& in);
void WriteGasketDetails(SetupWriter& out);
void ReadReinDetails(SetupReader& in);
void WriteReinDetails(SetupWriter& out);
void ReadExtDetails(SetupReader& in);
void WriteExtDetails(SetupWriter& out);
void ReadFurnDetails(SetupReader& in);
void WriteFurnDetails(SetupWriter& out);
void ReadHingeDetails(SetupReader& in);
void WriteHingeDetails(SetupWriter& out);
void ReadOpenerDetails(SetupReader& in);
void WriteOpenerDetails(SetupWriter& out);
void ReadSillDetails(SetupReader& in);
void WriteSillDetails(SetupWriter& out);
void ReadBrickDetails(SetupReader& in);
void WriteBrickDetails(SetupWriter& out);
void ReadPackerDetails(SetupReader& in);
void WritePackerDetails(SetupWriter& out);
void ReadPivotDetails(SetupReader& in);
void WritePivotDetails(SetupWriter& out);
void ReadBPDetails(SetupReader& in);
void WriteBPDetails(SetupWriter& out);
void ReadCPDetails(SetupReader& in);
void WriteCPDetails(SetupWriter& out);
void ReadFinishDetails(SetupReader& in);
void WriteFinishDetails(SetupWriter& out);
void ReadFurnTypes(SetupReader& in);
void WriteFurnTypes(SetupWriter& out);

// Whether the finish of a finish name-list node belongs to the finish sub-list.
bool InFinishSubList(const PickListNode& node);

struct SectionForm;
// The forms of the fifteen sections, in section order.
std::vector<const SectionForm*> WindowComponentForms();

}  // namespace kelvor
