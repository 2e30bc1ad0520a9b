#pragma once
// The roof component sections of the setup file: preparation-time lists,
// bell-ends, ridges and wall-plates, valleys, hips, rafters, eaves beams and
// box gutters, dentil rails, roof lights, gutters, gutter corners, downpipes
// and flat roofing.
//
// Each record kind's fields lie in record order without gaps after the
// four bytes of the next-record link; the item-link lists come last. The
// names below are the fields' labels: record numbers in other tables (pivots,
// beads, gaskets, bell-ends, rafters), same-name links, measures in
// millimetres or degrees, and choices in text lists.
#include "setupdata/setup_file.h"
#include "setupdata/setup_records.h"

namespace kelvor {

extern const RecordLayout PrepTimesLayout;
extern const RecordLayout BellEndLayout;
extern const RecordLayout RidgeWallPlateLayout;
extern const RecordLayout ValleyLayout;
extern const RecordLayout HipLayout;
extern const RecordLayout RafterLayout;
extern const RecordLayout EavesBeamLayout;
extern const RecordLayout DentilRailLayout;
extern const RecordLayout RoofLightLayout;
extern const RecordLayout GutterLayout;
extern const RecordLayout GutterCornerLayout;
extern const RecordLayout DownPipeLayout;
extern const RecordLayout FlatRoofLayout;

// A preparation-time list: the labour times T2 to T176, six-byte reals.
namespace PrepTimesRec {
constexpr int T2 = 4;
constexpr int Size = T2 + RealBytes * 175;
// Where time T (2 to 176) lies.
constexpr int T(int t) { return T2 + RealBytes * (t - 2); }
}  // namespace PrepTimesRec

// A bell-end. B2 and B3 are the fewest and most facets of the fan it suits;
// B5 and B6 the rafter-at-end flags for a double-sided and a single-sided
// ridge; B7 a rafter of its own at offset B13; then eleven rows R0 to R10,
// B15 a choice in text list 243, and the item-link list B16.
namespace BellEndRec {
constexpr int B1 = 4;  // same-name link
constexpr int B2 = 6, B3 = 7, B4 = 8;  // bytes
constexpr int B5 = 9, B6 = 10, B7 = 11, B8 = 12, B9 = 13;  // flags
constexpr int B10 = 14, B11 = 20, B12 = 26, B13 = 32, B14 = 38;  // reals
constexpr int Rows = 44;  // R0 to R10
constexpr int RowCount = 11;
constexpr int RowBytes = 120;
constexpr int B15 = Rows + RowCount * RowBytes;
constexpr int B16 = B15 + 1;
// Where row R (0 to 10) begins.
constexpr int Row(int r) { return Rows + RowBytes * r; }
constexpr int GroupLink = B1;
}  // namespace BellEndRec

// The fields of a bell-end row, from the row's start: the measures M1 to
// M14 (reals; in rows R1 to R10 M11 and M12 are the lower and upper angle
// of fan entry i), then one byte each for E1 to E16, the pivot numbers P1
// and P2, and K1 to K18 (pivot numbers and choices in text list 243).
namespace BellEndRow {
constexpr int M1 = 0;
constexpr int E1 = M1 + 14 * RealBytes;
constexpr int P1 = E1 + 16, P2 = P1 + 1;
constexpr int K1 = P2 + 1;
constexpr int M(int k) { return M1 + RealBytes * (k - 1); }
constexpr int E(int k) { return E1 + k - 1; }
constexpr int K(int k) { return K1 + k - 1; }
// The hip of each side, the rafters 1 to 7 of each side, pivots A and B.
constexpr int Hips = E1, Rafters = E(3), PivotA = P1, PivotB = P2;
}  // namespace BellEndRow

// A ridge or wall-plate: W1 same-name link; W2, W3 measures; W4, W5 32-bit
// values; W6 to W9 allowed bell-ends; W10 to W37 pivot numbers; W38 a bead;
// W39, W40 gaskets; W41 a flag; W42 a finial or cresting design (unsigned);
// W43 to W55 item-link lists. The roof drawing reads W41 and draws the
// cresting W42 along the ridge.
namespace RidgeWallPlateRec {
constexpr int W1 = 4, W2 = 6, W3 = 12, W4 = 18, W5 = 22;
constexpr int W6 = 26, W7 = 28, W8 = 30, W9 = 32;
constexpr int W10 = 34, W11 = 36, W12 = 38, W13 = 40, W14 = 42, W15 = 44, W16 = 46, W17 = 48, W18 = 50, W19 = 52,
              W20 = 54, W21 = 56, W22 = 58, W23 = 60, W24 = 62, W25 = 64, W26 = 66, W27 = 68, W28 = 70, W29 = 72,
              W30 = 74, W31 = 76, W32 = 78, W33 = 80, W34 = 82, W35 = 84, W36 = 86, W37 = 88;
constexpr int W38 = 90, W39 = 92, W40 = 94, W41 = 96, W42 = 97;
constexpr int W43 = 99;  // W43 to W55: thirteen lists
constexpr int W55 = W43 + 12 * PointerBytes;
constexpr int GroupLink = W1, BellEnds = W6, Pivots = W10, Bead = W38, Gaskets = W39, DrawingFlag = W41,
              Cresting = W42;
}  // namespace RidgeWallPlateRec

// A valley: six pivot numbers and three lists.
namespace ValleyRec {
constexpr int V1 = 4, V2 = 6, V3 = 8, V4 = 10, V5 = 12, V6 = 14;
constexpr int L1 = 16, L2 = 20, L3 = 24;
constexpr int Pivots3And4 = V1, Pivots2And1 = V4;
}  // namespace ValleyRec

// A hip: same-name link, two measures, six pivots, two beads, two gaskets.
namespace HipRec {
constexpr int H1 = 4, H2 = 6, H3 = 12;
constexpr int H4 = 18, H5 = 20, H6 = 22, H7 = 24, H8 = 26, H9 = 28;
constexpr int H10 = 30, H11 = 32, H12 = 34, H13 = 36;
constexpr int L1 = 38, L2 = 42;
constexpr int GroupLink = H1, Pivots3And4 = H4, Pivots2And1 = H7, Beads = H10, Gaskets = H12;
}  // namespace HipRec

// A rafter: two related rafters, two beads, two gaskets; A7 to A9 wind and
// snow loading values, A10 to A18 the rafter's deductions and sizes.
namespace RafterRec {
constexpr int A1 = 4, A2 = 6, A3 = 8, A4 = 10, A5 = 12, A6 = 14;
constexpr int A7 = 16, A8 = 22, A9 = 28, A10 = 34, A11 = 40, A12 = 46, A13 = 52, A14 = 58, A15 = 64, A16 = 70,
              A17 = 76, A18 = 82;
constexpr int L1 = 88, L2 = 92;
constexpr int Beads = A3, Gaskets = A5;
}  // namespace RafterRec

// An eaves beam or box gutter: six measures and a pivot number.
namespace EavesBeamRec {
constexpr int E1 = 4, E2 = 10, E3 = 16, E4 = 22, E5 = 28, E6 = 34;
constexpr int E7 = 40;
constexpr int L1 = 42, L2 = 46, L3 = 50, L4 = 54, L5 = 58;
constexpr int Pivot = E7;
}  // namespace EavesBeamRec

// A dentil rail: two measures, D1 (value 2 of its page) what a side's
// non-zero end offset gains at the side's end, D2 (value 1) its height,
// which the frames below it lose at their head.
namespace DentilRailRec {
constexpr int D1 = 4, D2 = 10;
constexpr int L1 = 16, L2 = 20, L3 = 24, L4 = 28, L5 = 32;
constexpr int EndAllowance = D1, Height = D2;
}  // namespace DentilRailRec

// A roof light: eleven measures; G12, G15, G18, G21, G24, G27 beads, the
// other twelve of G12 to G29 gaskets.
namespace RoofLightRec {
constexpr int G1 = 4, G2 = 10, G3 = 16, G4 = 22, G5 = 28, G6 = 34, G7 = 40, G8 = 46, G9 = 52, G10 = 58, G11 = 64;
constexpr int G12 = 70, G13 = 72, G14 = 74, G15 = 76, G16 = 78, G17 = 80, G18 = 82, G19 = 84, G20 = 86, G21 = 88,
              G22 = 90, G23 = 92, G24 = 94, G25 = 96, G26 = 98, G27 = 100, G28 = 102, G29 = 104;
constexpr int L1 = 106, L2 = 110;
// Six glazing sets of a bead, gasket B and gasket A.
constexpr int GlazingSets = G12, GlazingSetBytes = 3 * Int16Bytes;
// Values 9, 10 and 11 of its page, which the 3D roof reads: the lift of the
// light's upper outlines up the slope, how far its outer frame reaches
// beyond the opening and how far its inner frame lies inside it.
constexpr int Lift = G9, OuterFrame = G10, InnerFrame = G11;
}  // namespace RoofLightRec

// A gutter: five measures.
namespace GutterRec {
constexpr int U1 = 4, U2 = 10, U3 = 16, U4 = 22, U5 = 28;
constexpr int L1 = 34, L2 = 38, L3 = 42, L4 = 46, L5 = 50;
}  // namespace GutterRec

// A gutter corner: same-name link, two pivots, two measures.
namespace GutterCornerRec {
constexpr int C1 = 4, C2 = 6, C3 = 8, C4 = 10, C5 = 16;
constexpr int L1 = 22;
constexpr int GroupLink = C1, Pivots = C2;
}  // namespace GutterCornerRec

// A downpipe: its list alone.
namespace DownPipeRec {
constexpr int L1 = 4;
}  // namespace DownPipeRec

// Flat roofing: same-name link; F2 a whole number (the count); F3 to F9
// measures: sizes 3, 2 and 1, then the ranges.
namespace FlatRoofRec {
constexpr int F1 = 4, F2 = 6, F3 = 12, F4 = 18, F5 = 24, F6 = 30, F7 = 36, F8 = 42, F9 = 48;
constexpr int L1 = 54, L2 = 58, L3 = 62, L4 = 66;
constexpr int GroupLink = F1, Count = F2, Size3 = F3, Size2 = F4, Size1 = F5;
}  // namespace FlatRoofRec

// The file form of each section's records.
struct SectionForm;
const SectionForm& PrepTimesForm();
const SectionForm& BellEndForm();
const SectionForm& RidgeWallPlateForm();
const SectionForm& ValleyForm();
const SectionForm& HipForm();
const SectionForm& RafterForm();
const SectionForm& EavesBeamForm();
const SectionForm& DentilRailForm();
const SectionForm& RoofLightForm();
const SectionForm& GutterForm();
const SectionForm& GutterCornerForm();
const SectionForm& DownPipeForm();
const SectionForm& FlatRoofForm();

void ReadPrepTimesListDetails(SetupReader& in);
void WritePrepTimesListDetails(SetupWriter& out);
void ReadBEDetails(SetupReader& in);
void WriteBEDetails(SetupWriter& out);
void ReadR_WPDetails(SetupReader& in);
void WriteR_WPDetails(SetupWriter& out);
void ReadValleyDetails(SetupReader& in);
void WriteValleyDetails(SetupWriter& out);
void ReadHipDetails(SetupReader& in);
void WriteHipDetails(SetupWriter& out);
void ReadOHVDetails(SetupReader& in);
void WriteOHVDetails(SetupWriter& out);
void ReadEavesBeamDetails(SetupReader& in);
void WriteEavesBeamDetails(SetupWriter& out);
void ReadDentilRailDetails(SetupReader& in);
void WriteDentilRailDetails(SetupWriter& out);
void ReadRLDetails(SetupReader& in);
void WriteRLDetails(SetupWriter& out);
void ReadGutterDetails(SetupReader& in);
void WriteGutterDetails(SetupWriter& out);
void ReadGutterCornerDetails(SetupReader& in);
void WriteGutterCornerDetails(SetupWriter& out);
void ReadDownPipeDetails(SetupReader& in);
void WriteDownPipeDetails(SetupWriter& out);
void ReadFRDetails(SetupReader& in);
void WriteFRDetails(SetupWriter& out);

}  // namespace kelvor
