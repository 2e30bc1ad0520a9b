/*
 * Builds, fills and applies the roof editor's value form. BuildRoofForm lays out lines for the
 * current ridges and segments and sets RoofEdit.RidgeLines; RoofFormLine and RoofFormLineItem use
 * that count to turn items into line numbers and back, so the form must be rebuilt when ridges or
 * segments change in number. The Apply functions check a typed value, change the structure, a
 * facet or a ridge, and add update flags that tell the caller which passes must follow. When they
 * report failure, no flag has been added.
 */
#include "editors/roof/roof_value_form.h"

#include <cmath>
#include <string>
#include <vector>

#include "editors/design/editor_confirmations.h"
#include "editors/roof/roof_editor_state.h"
#include "foundation/degree_maths.h"
#include "foundation/lists.h"
#include "foundation/plane_geometry.h"
#include "foundation/text_convert.h"
#include "model/module_heights.h"
#include "model/roof_heights.h"
#include "model/roof_queries.h"
#include "model/structure_walks.h"
#include "ui/dialogs.h"
#include "ui/input_forms.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/resource_file.h"

namespace kelvor {

namespace {

// The rows a ridge block takes on the form, and the gap before the roof
// texts.
constexpr int RidgeBlockRows = 4;
constexpr int TextGapRows = 1;
constexpr double SquareStep = 100;  // the second point of a line square to an eave

// Every value rule clears the command code when it returns, whatever its
// dialogs left there.
struct CommandCleared {
  ~CommandCleared() { Keyboard.CommandCode = CmdNone; }
};

bool SingleFacet() { return CurrentStructure().ShapeOneFlag != 0; }

// Must be asked while the value rule is still running: CommandCleared wipes the code on return.
bool Escaped() { return Keyboard.CommandCode == CmdEscape; }

// Asks whether the whole roof moves with a height change: Yes, or escaped.
bool AskRoofMoves(bool& yes) {
  ConfirmRoofHeightChange(yes);
  return !Escaped();
}

// Every module still fits under H; the check's own box when not.
bool ModulesHold(double h) {
  bool failed = false;
  CheckModuleHeights(h, failed);
  return !failed;
}

// All three heights get the same shift, so the differences between them stay as they were.
void MoveWholeRoof(double d) {
  Structure& st = CurrentStructure();
  st.Height += d;
  st.BaseHeight += d;
  st.RoofBaseHeight += d;
}

// The base height from the facet as it stands at the structure's present
// height, so that its eaves keep their height whatever the new pitch.
void SetBaseHeightAtHeight(RoofSegment& s) {
  // Callers store the new Height first; both top ends must carry it before the base height is
  // derived from the facet.
  s.StartTop.Z = CurrentStructure().Height;
  s.EndTop.Z = CurrentStructure().Height;
  SetBaseHeightFromSegment(s);
}

// Shifts a point in plan only, Z kept; direction is in degrees. Direction 90 and distance 10 add
// 10 to Y, and a negative distance goes the other way.
Point3D Moved(const Point3D& p, double direction, double distance) {
  return Point3D{p.X + distance * CosDeg(direction), p.Y + distance * SinDeg(direction), p.Z};
}

// The pitch changes and the structure's height or base height gives way.
bool ShiftHeightForPitch(RoofSegment& s, double p, int16_t choice) {
  // A vertical facet has no finite tangent, so no change of height can produce or replace it.
  if (RealEqual(p, 90) || RealEqual(s.Pitch, 90)) return false;
  Structure& st = CurrentStructure();
  const double rise = st.Height - (s.EaveStart.Z + s.EaveEnd.Z) / 2;
  // The height the new pitch needs over the run, less the present rise. With run 120, rise 100 and
  // pitch 45, d is 20: the structure goes up 20, or the base height comes down 20.
  const double d = TanDeg(p) * s.Run - rise;
  if (choice == PitchMovesHeight) {
    st.Height += d;
    SetBaseHeightAtHeight(s);
  } else {
    // Tested before anything is stored, so a refusal leaves the heights untouched.
    if (!ModulesFitHeight(st.BaseHeight - d)) return false;
    st.BaseHeight -= d;
  }
  return true;
}

// Looks only at active, proper facets; a single one at pitch 0 bars moving the ridge.
bool AnyFacetFlat() {
  for (const RoofSegment& s : CurrentStructure().RoofSegments.Nodes)
    if (s.Active && !s.NotAFacet && s.Proper && RealEqual(s.Pitch, 0)) return true;
  return false;
}

// The pitch changes and the heights stay: the ridge end over the facet
// moves to where the new run puts it.
bool MoveRidgeForPitch(RoofSegment& s, Ridge& ridge, double p) {
  if (RealEqual(p, 0) || AnyFacetFlat()) return false;
  const Structure& st = CurrentStructure();
  // The run that gives the pitch at unchanged heights: a rise of 100 at 45 degrees needs 100. At
  // 90 the ridge stands right over the eave, so the run is 0.
  const double newRun = RealEqual(p, 90) ? 0 : SafeDivide(st.Height - s.EaveStart.Z, TanDeg(p), 0);
  // Positive when the facet gets flatter and its top must move away from the eave, negative when
  // it gets steeper.
  const double shift = newRun - s.Run;
  const double theta = s.Direction;
  const double inward = theta + 90;
  if (s.TopEdge) {
    bool failed = false;
    MoveRidgeEnd(ridge, s.StartTop, Moved(s.StartTop, inward, shift), failed);
    MoveRidgeEnd(ridge, s.EndTop, Moved(s.EndTop, inward, shift), failed);
    return !failed;
  }
  // Without a top edge the facet ends in the point c, and that ridge end slides along its own
  // ridge line. i1 is where this line meets the eave line, i2 the foot of the square from c to the
  // eave.
  const Point3D c = s.StartTop;
  double i1x = 0, i1y = 0, i2x = 0, i2y = 0;
  IntersectLines(ridge.FirstEnd.X, ridge.FirstEnd.Y, ridge.SecondEnd.X, ridge.SecondEnd.Y, false, s.EaveStart.X,
                 s.EaveStart.Y, s.EaveEnd.X, s.EaveEnd.Y, false, i1x, i1y);
  const Point3D cSquare = Moved(c, inward, SquareStep);
  IntersectLines(c.X, c.Y, cSquare.X, cSquare.Y, false, s.EaveStart.X, s.EaveStart.Y, s.EaveEnd.X, s.EaveEnd.Y, false,
                 i2x, i2y);
  const double d = std::hypot(i2x - i1x, i2y - i1y);
  // By similar triangles the distance along the eave scales with the run: d 60, run 120 and new
  // run 100 give l 50. A run of 0 has no ratio, so the new run itself is taken.
  const double l = RealEqual(s.Run, 0) ? newRun : d * newRun / s.Run;
  const double sign = theta < 180 ? 1 : -1;
  const Point3D f{i1x + sign * l * CosDeg(theta), i1y + sign * l * SinDeg(theta), 0};
  const Point3D fSquare = Moved(f, inward, SquareStep);
  Point3D n;
  // The new end is where the ridge line crosses the square raised at f. A ridge square to the eave
  // makes the two lines coincide, leaving no crossing to find; the end then moves by the shift
  // directly.
  if (!IntersectLines(ridge.FirstEnd.X, ridge.FirstEnd.Y, ridge.SecondEnd.X, ridge.SecondEnd.Y, false, f.X, f.Y,
                      fSquare.X, fSquare.Y, false, n.X, n.Y))
    n = Moved(c, inward, shift);
  bool failed = false;
  MoveRidgeEnd(ridge, c, n, failed);
  return !failed;
}

// Returns the chosen way, or 0 when the dialog was escaped, in which case the remembered choice
// stays.
int16_t AskPitchChoice() {
  const bool single = SingleFacet();
  int16_t choice = PitchChangeChoice();
  // The single-facet dialog does not offer moving the ridge, so a remembered 1 becomes 2.
  if (single && choice == PitchMovesRidge) choice = PitchMovesEaves;
  const int16_t first = single ? PitchMovesEaves : PitchMovesRidge;
  static int16_t shown = 0;
  shown = choice - first + 1;
  DialogCall call;
  call.Number = static_cast<int16_t>(single ? SingleFacetPitchChoiceDialog : PitchChoiceDialog);
  call.Init = [] {
    int line = 0;
    for (FormLine& l : Dialogs.FormLines.Nodes) l.Text = BoolToYN(++line == shown);
    return 0;
  };
  call.Check = [] {
    int line = 0;
    // The first line answered yes wins; when none is, the line shown before stands.
    for (const FormLine& l : Dialogs.FormLines.Nodes) {
      ++line;
      if (YNToBool(l.Text.str())) {
        shown = line;
        break;
      }
    }
    return 0;
  };
  RunDialog(call);
  if (Escaped()) return 0;
  choice = static_cast<int16_t>(first + shown - 1);
  SetPitchChangeChoice(choice);
  return choice;
}

}  // namespace

// Replaces only the first ## of the prompt; a line without a prompt or marker is left as it is.
void PutNumberInMarker(FormLine& line, int n) {
  if (!line.Prompt) return;
  std::string text = line.Prompt->Text.str();
  std::size_t at = text.find("##");
  if (at == std::string::npos) return;
  text.replace(at, 2, std::to_string(n));
  line.Prompt->Text = text;
}

void BuildRoofForm(FormLineList& lines) {
  // Zeroed first, so that the early returns below leave a count that matches a form without ridge
  // blocks.
  RoofEdit.RidgeLines = 0;
  FreeFormLines(lines);
  if (SingleFacet()) {
    lines = std::move(LoadResource(SingleFacetValueForm).FormLines);
    return;
  }
  lines = std::move(LoadResource(RoofValueForm).FormLines);
  Structure& st = CurrentStructure();
  const int ridges = CountListNodes(st.Ridges);
  if (CountListNodes(lines) < RidgeBlockLines + 1) return;  // a damaged resource: the error log has it
  if (ridges > 0) {
    // Copied by value before any marker is filled, so every further block starts with its ##
    // intact.
    std::vector<FormLine> block(lines.Nodes.begin(), std::next(lines.Nodes.begin(), RidgeBlockLines));
    FormLine* last = GetListNode(lines, RidgeBlockLines);
    for (int r = 2; r <= ridges; ++r)
      for (const FormLine& line : block) last = InsertFormLineCopy(lines, last, line, RidgeBlockRows * (r - 1));
    RoofEdit.RidgeLines = RidgeBlockLines * ridges;
    int r = 0;
    for (const Ridge& ridge : st.Ridges.Nodes) {
      PutNumberInMarker(*GetListNode(lines, RidgeBlockLines * r + 2), ridge.FirstSegment);
      PutNumberInMarker(*GetListNode(lines, RidgeBlockLines * r + 4), ridge.SecondSegment);
      ++r;
    }
  } else {
    // Without ridges the block goes, and the segment line becomes the first of the form.
    FormLine* first = &lines.Nodes.front();
    DeleteFormLines(lines, first, RidgeBlockLines);
  }
  // The segment lines below the ridge blocks, one a row; the roof texts
  // after a gap.
  int row = RidgeBlockRows * ridges + 1;
  FormLine* segmentLine = GetListNode(lines, RoofEdit.RidgeLines + 1);
  SetFormLineRow(*segmentLine, row);
  const FormLine segmentTemplate = *segmentLine;
  for (int s = 2; s <= st.SegmentCount; ++s) segmentLine = InsertFormLineCopy(lines, segmentLine, segmentTemplate, s - 1);
  // The template line stays even with no segments, hence at least 1. Two ridges and four segments
  // put the segments on rows 9 to 12 and the texts from row 14.
  row += std::max<int>(st.SegmentCount, 1) + TextGapRows;
  auto it = FindListNode(lines, segmentLine);
  for (++it; it != lines.Nodes.end(); ++it) SetFormLineRow(*it, row++);
  NumberMarkers(lines);
}

// Writes the values strictly in the line order BuildRoofForm laid out, since each put advances to
// the next line; a change of order there must be made here too. The structure's height is repeated
// as the first value of every ridge block.
void FillRoofForm(FormLineList& lines) {
  SaveFormTexts(lines);
  const Structure& st = CurrentStructure();
  FormLine* line = lines.Nodes.empty() ? nullptr : &lines.Nodes.front();
  if (SingleFacet()) {
    const RoofSegment* s = RoofSegmentNumbered(SingleFacetSegment);
    PutRealLineNext(lines, line, s ? s->EaveStart.Z : 0, true);
    PutRealLineNext(lines, line, st.Height, true);
    PutRealLineNext(lines, line, s ? s->Pitch : 0, true);
  } else {
    for (const Ridge& ridge : st.Ridges.Nodes)
      for (double v : {st.Height, ridge.FirstAlong, ridge.FirstAcross, ridge.SecondAlong, ridge.SecondAcross})
        PutRealLineNext(lines, line, v, true);
    for (const RoofSegment& s : st.RoofSegments.Nodes) PutRealLineNext(lines, line, s.Pitch, true);
  }
  // Stops at the form's last line, even if roof texts remain.
  for (const CountedText<40>& text : st.RoofComments) {
    if (!line) break;
    line->Text = text.str();
    auto it = std::next(FindListNode(lines, line));
    line = it == lines.Nodes.end() ? nullptr : &*it;
  }
}

int RoofFormLine(int16_t segment, int16_t ridge, int16_t column, int16_t extra) {
  if (SingleFacet()) {
    if (extra > 0) return 3 + extra;
    if (ridge > 0) return 2;
    return column == 2 ? 1 : 3;
  }
  const int ridgeLines = RoofEdit.RidgeLines;
  if (extra > 0) return ridgeLines + CurrentStructure().SegmentCount + extra;
  if (ridge > 0) return RidgeBlockLines * (ridge - 1) + column;
  return ridgeLines + std::max<int>(segment, 1);
}

void RoofFormLineItem(int n) {
  RoofEditorState& e = RoofEdit;
  e.ExtraLine = 0;
  if (SingleFacet()) {
    e.CurrentSegment = SingleFacetSegment;
    e.CurrentRidge = n == 2 ? 1 : 0;
    e.CurrentColumn = n == 1 ? 2 : 1;
    if (n > 3) e.ExtraLine = static_cast<int16_t>(n - 3);
    return;
  }
  const int segments = CurrentStructure().SegmentCount;
  if (n <= e.RidgeLines) {
    e.CurrentRidge = static_cast<int16_t>((n - 1) / RidgeBlockLines + 1);
    e.CurrentColumn = static_cast<int16_t>((n - 1) % RidgeBlockLines + 1);
    return;
  }
  e.CurrentRidge = 0;
  e.CurrentColumn = 1;
  if (n <= e.RidgeLines + segments)
    e.CurrentSegment = static_cast<int16_t>(n - e.RidgeLines);
  else
    e.ExtraLine = static_cast<int16_t>(n - e.RidgeLines - segments);
}

// Failure is assumed until the end, so each refusal or escape can simply return with the heights
// unchanged.
void ApplyHeightValue(double h, uint16_t& flags, bool& failed) {
  CommandCleared cleared;
  failed = true;
  Structure& st = CurrentStructure();
  if (!ModulesHold(h)) return;
  const double d = h - st.Height;
  bool yes = false;
  if (!AskRoofMoves(yes)) return;
  if (yes) {
    // The base height rises or falls with the roof, so the modules must fit under its new value as
    // well.
    if (!ModulesHold(st.BaseHeight + d)) return;
    MoveWholeRoof(d);
  } else if (h - st.OverhangFactor > st.BaseHeight) {
    // Reached only when the height less the overhang factor lies above the base height: with base
    // 200 and factor 10, 211 passes and 210 is refused.
    st.Height = h;
    SetBaseHeightAtHeight(FindFirstRSegProper());
  } else {
    ShowMessageBox(SingleFacet() ? SingleFacetHeightRefused : HeightRefusedDialog);
    return;
  }
  failed = false;
  flags |= RoofHeightEdit;
}

void ApplyEaveHeightValue(double e, uint16_t& flags, bool& failed) {
  CommandCleared cleared;
  failed = true;
  Structure& st = CurrentStructure();
  RoofSegment* s = RoofSegmentNumbered(SingleFacetSegment);
  // Needs a facet whose eave lies above 0; otherwise there is no height to measure the change
  // from.
  if (!s || !(s->EaveStart.Z > 0)) {
    ErrorBeep();
    return;
  }
  if (!ModulesHold(e)) return;
  const double d = e - s->EaveStart.Z;
  bool yes = false;
  if (!AskRoofMoves(yes)) return;
  if (yes) {
    MoveWholeRoof(d);
  } else if (e < st.Height) {
    // Both ends take the value, keeping the eave level, before the base height is worked out from
    // the facet.
    s->EaveStart.Z = e;
    s->EaveEnd.Z = e;
    SetBaseHeightFromSegment(*s);
  } else {
    ShowMessageBox(SingleFacet() ? SingleFacetEaveHeightRefused : EaveHeightRefusedDialog);
    return;
  }
  failed = false;
  flags |= RoofHeightEdit;
}

void ApplyPitchValue(double p, uint16_t& flags, bool& failed) {
  CommandCleared cleared;
  failed = true;
  RoofSegment* s = RoofSegmentNumbered(RoofEdit.CurrentSegment);
  // A pitch beyond 0 to 90 can be no facet's, as 0 cannot.
  if (!s || p <= 0 || p > 90 || RealEqual(p, 0) || !s->Proper || !s->Active || s->NotAFacet) {
    ErrorBeep();
    return;
  }
  const int16_t choice = AskPitchChoice();
  if (choice == 0) return;
  SetMouseShape(MouseBusy);
  // The start ridge is preferred, the end ridge used when there is none. A null result matters
  // only when the ridge is to move.
  Ridge* ridge = GetRidge(s->StartRidge > 0 ? s->StartRidge : s->EndRidge);
  bool done = false;
  if (choice == PitchMovesRidge)
    done = ridge && MoveRidgeForPitch(*s, *ridge, p);
  else
    done = ShiftHeightForPitch(*s, p, choice);
  SetMouseShape(MouseArrow);
  if (!done) {
    ErrorBeep();
    return;
  }
  failed = false;
  // A moved ridge leaves the structure's heights alone, so its flags omit RoofHeightsChanged.
  flags |= choice == PitchMovesRidge ? RoofRidgeMoved : RoofHeightEdit;
}

void ApplyRidgeValue(int16_t r, int16_t c, double v, uint16_t& flags, bool& failed) {
  CommandCleared cleared;
  // Column 1 shows the structure's height in every block, so typing it in any of them changes the
  // whole structure.
  if (c == 1) {
    ApplyHeightValue(v, flags, failed);
    return;
  }
  failed = true;
  Ridge* ridge = GetRidge(r);
  if (!ridge || c < 2 || c > RidgeBlockLines) return;
  // Columns 2 to 5 map to the four offsets in order. The plan points of the ridge ends are not
  // touched here; the geometry update has to follow.
  Ridge copy = *ridge;
  double* field[] = {&copy.FirstAlong, &copy.FirstAcross, &copy.SecondAlong, &copy.SecondAcross};
  *field[c - 2] = v;
  *ridge = copy;
  failed = false;
  flags |= RoofRidgeEdit;
}

// The failed flag is read as well as set: once one move has failed, later calls with the same flag
// do nothing.
void MoveRidgeEnd(Ridge& ridge, const Point3D& oldPoint, const Point3D& newPoint, bool& failed) {
  if (failed || !IsPointInRoof(newPoint.X, newPoint.Y)) {
    failed = true;
    return;
  }
  // The end is recognised by its old plan position; a point that does not match the first end is
  // taken as the second.
  const bool first = RealClose(ridge.FirstEnd.X, oldPoint.X) && RealClose(ridge.FirstEnd.Y, oldPoint.Y);
  if (first) {
    // Offsets and plan point are written together so that both descriptions of the end agree; Z is
    // left alone.
    ProjectPointToEaves(newPoint.X, newPoint.Y, ridge.FirstSegment, ridge.FirstAcross, ridge.FirstAlong);
    ridge.FirstEnd.X = newPoint.X;
    ridge.FirstEnd.Y = newPoint.Y;
  } else {
    ProjectPointToEaves(newPoint.X, newPoint.Y, ridge.SecondSegment, ridge.SecondAcross, ridge.SecondAlong);
    ridge.SecondEnd.X = newPoint.X;
    ridge.SecondEnd.Y = newPoint.Y;
  }
}

}  // namespace kelvor
