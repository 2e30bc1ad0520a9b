/*
 * Draws the ridges of the current structure: number tags in a tag plan, otherwise an upright face
 * for double-sided ridges and, when the view and the roof ask for it, decorative cresting.
 * DrawCresting first sets up a side frame along the ridge in ModelBuild, which the rail and pieces
 * then use for their positions. End pieces are placed first, and PlaceMiddlePieces spreads the
 * others over the room left. Faces, rails and pieces take fresh base groups, so the group counters
 * must be consistent on entry and exit.
 */
#include "drawing/roof/ridge_cresting.h"

#include <cmath>

#include "drawing/model_3d.h"
#include "drawing/roof/roof_helpers.h"
#include "drawing/roof/roof_state.h"
#include "foundation/degree_maths.h"
#include "foundation/text_convert.h"

namespace kelvor {

namespace {

// A ridge end against a wall takes no end piece; a ridge that is not
// double-sided is a lean-to's wall plate, which has no ridge face.
bool NoStartPiece(const Ridge& r) { return r.WallAtFirst != 0; }
bool NoFinishPiece(const Ridge& r) { return r.WallAtSecond != 0; }
bool LeanToRidge(const Ridge& r) { return !r.DoubleSided; }

// The width of piece N (from 1) of the design.
int32_t PieceWidth(const FinialDesign& d, int32_t n) { return d.Views[static_cast<std::size_t>(n - 1)].Word; }

// The piece placed K-th (from 1) of M middle pieces.
int32_t PlacedPiece(int32_t k, int32_t m) { return k % m + 2; }

// Raises the base itself, unlike the sub-group counter, so sub-groups counted earlier must already
// be folded into it.
uint16_t NextGroup() { return ++ModelBuild.GroupBase; }

// A point of the cresting at Along and Up above the ridge height, on the
// ridge's side frame (base value 0: side y is minus the height).
void AddCrestingEdge(uint16_t group, int16_t pen, uint8_t style, double a1, double up1, double a2, double up2) {
  const double h = CurrentStructure().Height;
  AddSideEdge(group, 0, pen, true, style, a1, -(h + up1), 0, a2, -(h + up2), 0, false, RoofDraw.StopEdge,
              *RoofDraw.Model, *RoofDraw.Failed);
}

void DrawCrestingPiece(double offset, const FinialDesign& design, int32_t piece) {
  const uint16_t group = NextGroup();
  const std::vector<FinialPoint>& points = design.Views[static_cast<std::size_t>(piece - 1)].Points;
  for (std::size_t i = 1; i < points.size(); ++i) {
    // The points are unsigned millimetres along and up.
    const FinialPoint& p = points[i - 1];
    const FinialPoint& q = points[i];
    // The pen comes from the point where the edge ends, so the first point's flag has no effect.
    // The outline is not closed automatically, and fewer than two points draw nothing.
    AddCrestingEdge(group, q.Flag == 1 ? 1 : 0, 0, offset + static_cast<uint16_t>(p.X), static_cast<uint16_t>(p.Y),
                    offset + static_cast<uint16_t>(q.X), static_cast<uint16_t>(q.Y));
  }
}

void DrawCresting(const Ridge& ridge, const FinialDesign& design) {
  // The end piece is the first view, so its width cannot be read from an empty design.
  if (design.Views.empty()) return;
  const double ex1 = ridge.FirstEnd.X, ez1 = ridge.FirstEnd.Y, ex2 = ridge.SecondEnd.X, ez2 = ridge.SecondEnd.Y;
  const double lc = std::hypot(ex2 - ex1, ez2 - ez1);
  const int32_t endWidth = PieceWidth(design, 1);
  const double ls = NoStartPiece(ridge) ? 0 : endWidth;
  const double le = ls + (NoFinishPiece(ridge) ? 0 : endWidth);
  // A ridge of 3000 with end pieces of 200 has LS = 200 and LE = 400. A ridge no longer than its
  // end pieces gets no cresting, not even a rail; this also keeps a zero length out of the
  // divisions below.
  if (!(lc > le)) return;
  const double sign = RoofMirrored() ? -1 : 1;
  ModelBuild.SideOriginX = ex1;
  ModelBuild.SideOriginZ = ez1;
  // Cosine and sine are both reversed on a mirrored roof, which turns the direction of the frame
  // while its origin stays at the first end.
  ModelBuild.SideCos = sign * (ex2 - ex1) / lc;
  ModelBuild.SideSin = sign * (ez2 - ez1) / lc;
  ModelBuild.HeightDatum = 0;
  const double rail = design.Word;
  // The rail is a closed rectangle over the full ridge length, end pieces included, with its top
  // edge in pen 0.
  if (rail > 0) {
    const uint16_t group = NextGroup();
    AddCrestingEdge(group, 1, 1, 0, 0, lc, 0);
    AddCrestingEdge(group, 1, 0, lc, 0, lc, rail);
    AddCrestingEdge(group, 0, 0, lc, rail, 0, rail);
    AddCrestingEdge(group, 1, 0, 0, rail, 0, 0);
  }
  if (!NoStartPiece(ridge)) DrawCrestingPiece(0, design, 1);
  int32_t room = TruncEps(lc - ls);
  if (!NoFinishPiece(ridge)) {
    // Both end pieces are taken off here: 3000 - 200 - 200 leaves 2600 for the middle pieces.
    room = TruncEps(lc - ls - endWidth);
    DrawCrestingPiece(lc - endWidth, design, 1);
  }
  for (const CrestingPlacement& p : PlaceMiddlePieces(design, room, ls)) DrawCrestingPiece(p.Offset, design, p.Piece);
}

}  // namespace

// Example: middle pieces 2 and 3 are 300 and 200 wide, the room is 850 and the start is 200. One
// round uses 500, and another piece 3 makes 700, leaving 150 for three gaps of 50. Pieces 3, 2 and
// 3 then stand at 250, 500 and 850, and the last ends at 1050, exactly start plus room.
std::vector<CrestingPlacement> PlaceMiddlePieces(const FinialDesign& design, int32_t room, double start) {
  std::vector<CrestingPlacement> placed;
  const int32_t count = static_cast<int32_t>(design.Views.size());
  const int32_t m = count - 1;
  int64_t total = 0;
  for (int32_t n = 2; n <= count; ++n) total += PieceWidth(design, n);
  // A design with only an end piece, or with middle pieces of no width, stops here, before the
  // division by the total.
  if (m <= 0 || total <= 0 || room <= 0) return placed;
  // Whole rounds, then the pieces of one more round while they fit.
  const int64_t rounds = room / total;
  int64_t used = rounds * total;
  int64_t pieces = rounds * m;
  for (int32_t k = 1; k <= m; ++k) {
    const int32_t w = PieceWidth(design, PlacedPiece(k, m));
    // Stops at the first piece that does not fit, even if a later one is narrower, so the placing
    // order is never broken.
    if (used + w > room) break;
    used += w;
    ++pieces;
  }
  if (pieces == 0) return placed;
  // There is one gap before each piece and none after the last, so the gaps and widths together
  // fill the room.
  const double gap = static_cast<double>(room - used) / static_cast<double>(pieces);
  double p = start;
  placed.reserve(static_cast<std::size_t>(pieces));
  for (int64_t k = 1; k <= pieces; ++k) {
    // K is reduced by M before the cast, which keeps it in 32 bits and does not change the piece
    // chosen.
    const int32_t piece = PlacedPiece(static_cast<int32_t>(k % m), m);
    placed.push_back({piece, p + static_cast<double>(k) * gap});
    p += PieceWidth(design, piece);
  }
  return placed;
}

void DrawRidges() {
  const Structure& st = CurrentStructure();
  // Starts with no open sub-groups, since the ridge faces and cresting number their groups from
  // the base alone.
  ModelBuild.GroupIndex = 0;
  const std::vector<FinialDesign>& designs = StartupData.FinialDesignTable;
  for (const Ridge& ridge : st.Ridges.Nodes) {
    const OutlinePoint e1{ridge.FirstEnd.X, 0, ridge.FirstEnd.Y, 0}, e2{ridge.SecondEnd.X, 0, ridge.SecondEnd.Y, 0};
    if (RoofDraw.TagPlan) {
      DrawNumberTag(e2.X, e2.Z, e1.X, e1.Z);
      continue;
    }
    if (!LeanToRidge(ridge)) {
      const uint16_t group = NextGroup();
      const double r = st.RoofBaseHeight, h = st.Height;
      const OutlinePoint e1r{e1.X, r, e1.Z, 0}, e2r{e2.X, r, e2.Z, 0}, e1h{e1.X, h, e1.Z, 0}, e2h{e2.X, h, e2.Z, 0};
      // The face is a closed loop: along the roof base, up the second end, back at ridge height in
      // line style 1, and down the first end.
      AddRoofEdge(group, 1, true, 0, e1r, e2r, RoofDraw.StopEdge);
      AddRoofEdge(group, 1, true, 0, e2r, e2h, RoofDraw.StopEdge);
      AddRoofEdge(group, 1, true, 1, e2h, e1h, RoofDraw.StopEdge);
      AddRoofEdge(group, 1, true, 0, e1h, e1r, RoofDraw.StopEdge);
    }
    const int32_t c = ridge.CrestingNumber;
    // Cresting numbers count from 1, so 0 or a number beyond the table means none. The test is
    // separate from the ridge face, so a lean-to ridge can carry cresting too.
    if (RoofDraw.View[9] && RoofDecorated() && c >= 1 && c <= static_cast<int32_t>(designs.size()))
      DrawCresting(ridge, designs[static_cast<std::size_t>(c - 1)]);
  }
  // Folds sub-groups counted in the loop into the base so that later groups do not reuse their
  // numbers: base 40 with index 3 becomes 43.
  ModelBuild.GroupBase = static_cast<uint16_t>(ModelBuild.GroupBase + ModelBuild.GroupIndex);
  ModelBuild.GroupIndex = 0;
}

}  // namespace kelvor
