/*
 * Builds the plan editor's form from template lines and translates between a line's number and the
 * field it stands for. BuildFieldList places the lines and leaves the counts in the shared
 * FieldList; FieldAtLine and FieldLineOf do their arithmetic on those counts, and FillFieldList
 * uses FieldAtLine to choose each line's value. The form must therefore be built before the others
 * are used, and built again when the mode, the number of sides or the fixed ends change. The order
 * of lines in BuildFieldList and the arithmetic in both translations have to be altered together.
 */
#include "editors/design/field_list.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "editors/design/plan_editor_state.h"
#include "foundation/pick_lists.h"
#include "model/furniture.h"
#include "model/structures.h"
#include "ui/input_forms.h"
#include "ui/resource_file.h"

namespace kelvor {

// The counts of the form last built: F fixed ends, D dimension lines, and H lines before the first
// side length.
FieldListState FieldList;

namespace {

constexpr uint16_t FixedEndFirstCode = 15;
constexpr int32_t FixedEndLowCodes = 8;    // codes 15 to 22
// Codes 24 and 25 are the site classes, so the numbering cannot simply run on after 22.
constexpr uint16_t FixedEndExtraBase = 100;  // the ninth fixed end takes 109
constexpr int32_t SiteLines = 5;
constexpr int32_t TextLines = 3;
constexpr int32_t TopographyNames = 670;
constexpr int32_t RoughnessNames = 672;

// The form of a design mode and its header lines before the dimension
// pairs are counted in: whether D comes from the shape's rules (else one
// pair), the height lines the form has, and whether it carries a fixed-end
// line.
struct FieldForm {
  // Where the dimensions come from the rules, H starts with the job lines alone and the rest is
  // added later. Otherwise it already counts the pair and the heights: 2 job lines, 2 dimensions
  // and 3 heights make the 7 of form 150.
  int32_t Form = 0;
  int32_t H = 0;
  bool FromRules = true;
  int32_t Heights = 1;
  bool FixedEndLine = false;
};

bool IsJobMode(uint8_t mode) { return !IsLibraryMode(mode); }

// The quantity and the price, which a library design does not have.
int32_t JobLines() { return IsJobMode(StructureTable.DesignMode) ? 2 : 0; }

FieldForm ChooseForm(int32_t fixedEnds) {
  const uint8_t mode = StructureTable.DesignMode;
  const Structure& st = CurrentStructure();
  const bool job = IsJobMode(mode);
  // The order of the tests matters: houses and bays are settled by mode alone, and a second height
  // outranks fixed ends, since those forms carry a fixed-end line anyway.
  if (IsHouseMode(mode)) return job ? FieldForm{793, 2} : FieldForm{792, 0};
  if (IsBayMode(mode)) return job ? FieldForm{198, 5, false} : FieldForm{196, 3, false};
  if (st.SecondHeightSet && st.ThirdHeightSet)
    return job ? FieldForm{150, 7, false, 3, true} : FieldForm{149, 5, false, 3, true};
  if (st.SecondHeightSet) return job ? FieldForm{110, 6, false, 2, true} : FieldForm{109, 4, false, 2, true};
  if (fixedEnds > 0) return job ? FieldForm{776, 2, true, 1, true} : FieldForm{775, 0, true, 1, true};
  return job ? FieldForm{108, 2} : FieldForm{107, 0};
}

int32_t CountFixedEnds() {
  int32_t n = 0;
  for (const PlanSide& side : CurrentStructure().PlanSides.Nodes) n += (side.StartFixed != 0) + (side.EndFixed != 0);
  return n;
}

// Twice the highest overall dimension that any side's rule groups 3 to 6
// name.
int32_t DimensionLinesFromRules() {
  // The highest number counts, not how many are named: a rule for dimension 3 alone still gives
  // three pairs, 6 lines.
  int32_t highest = 0;
  for (const PlanSide& side : CurrentStructure().PlanSides.Nodes)
    for (std::size_t group = 2; group <= 5; ++group)
      for (int32_t k = 1; k <= DimensionSlots; ++k)
        if (side.Selections[group][static_cast<std::size_t>(k - 1)] && k > highest) highest = k;
  return 2 * highest;
}

// The form's lines, each a template for the lines the list is built of.
struct Templates {
  // The pointers lead into the loaded form, which must live as long as this is in use. A line once
  // taken is passed over for good, whether it was placed or not.
  std::vector<const FormLine*> Lines;
  std::size_t Next = 0;
  const FormLine* Take() { return Next < Lines.size() ? Lines[Next++] : nullptr; }
};

// Appends a copy of Line at Row (its prompt moved with it); nothing for a
// form that lacks the line.
void Place(FormLineList& form, const FormLine* line, int32_t& row) {
  if (!line) return;
  // The row moves on only when a line was really placed, so a lacking template leaves no gap.
  FormLine& copy = AppendFormLine(form, *line);
  SetFormLineRow(copy, static_cast<int16_t>(row));
  ++row;
}

void PlaceCopies(FormLineList& form, const FormLine* line, int32_t count, int32_t& row) {
  for (int32_t i = 0; i < count; ++i) Place(form, line, row);
}

// The reverse of what EditOverallDimension takes off: 4000 with an allowance of 50 is shown as
// 4100.
double ShownDimension(double value) { return value + 2 * GetDimensionAllowance(); }

// The name of entry N of a site-class list; "" for 0 or an entry it lacks.
std::string SiteClassName(const PickList& list, int32_t n) {
  for (const PickListNode& node : list.Nodes)
    if (node.Id == n) return node.Name.str();
  return "";
}

void PutText(FormLine& line, const std::string& text) { line.Text = text; }

}  // namespace

uint16_t FixedEndCode(int32_t n) {
  // Ends 1 to 8 give 15 to 22, and the ninth gives 109.
  if (n <= FixedEndLowCodes) return static_cast<uint16_t>(FixedEndFirstCode - 1 + n);
  return static_cast<uint16_t>(FixedEndExtraBase + n);
}

int32_t FixedEndIndex(uint16_t code) {
  // The inverse of FixedEndCode. Codes outside both ranges, such as 105, give 0 for not a fixed
  // end.
  if (code >= FixedEndFirstCode && code < FixedEndFirstCode + FixedEndLowCodes) return code - FixedEndFirstCode + 1;
  if (code > FixedEndExtraBase + FixedEndLowCodes) return code - FixedEndExtraBase;
  return 0;
}

int32_t DimensionOfCode(uint16_t code) {
  // Widths and depths share one numbering from 1, so the caller has to compare the code with
  // FieldDepth to tell them apart.
  if (code >= FieldWidth && code < FieldWidth + DimensionSlots) return code - FieldWidth + 1;
  if (code >= FieldDepth && code < FieldDepth + DimensionSlots) return code - FieldDepth + 1;
  return 0;
}

double GetDimensionAllowance() {
  const Structure& st = CurrentStructure();
  // Other shapes show and take their dimensions without an allowance.
  return st.ShapeNumber == 3 ? st.DimensionAllowance : 0;
}

void LoadSiteClassLists() {
  FreeListNodes(PlanEditor.Topographies);
  FreeListNodes(PlanEditor.Roughnesses);
  PlanEditor.Topographies = std::move(LoadResource(TopographyNames).TextList);
  PlanEditor.Roughnesses = std::move(LoadResource(RoughnessNames).TextList);
  // SiteClassName reads the names and not the texts, so the lists are converted as soon as they
  // are loaded.
  TextsToNames(PlanEditor.Topographies);
  TextsToNames(PlanEditor.Roughnesses);
}

void BuildFieldList(FormLineList& form) {
  FreeFormLines(form);
  const Structure& st = CurrentStructure();
  const uint8_t mode = StructureTable.DesignMode;
  // The fixed ends are counted first because the choice of form depends on them.
  FieldList.F = CountFixedEnds();
  const FieldForm choice = ChooseForm(FieldList.F);
  FieldList.H = choice.H;
  FieldList.D = choice.FromRules ? DimensionLinesFromRules() : 2;
  if (choice.FromRules) FieldList.H += FieldList.D + 1;

  ResourceItem resource = LoadResource(choice.Form);
  Templates t;
  for (const FormLine& line : resource.FormLines.Nodes) t.Lines.push_back(&line);
  // Rows include the blank ones between groups, while the line numbers and H count only real
  // lines.
  int32_t row = 1;
  if (IsJobMode(mode)) {
    Place(form, t.Take(), row);
    Place(form, t.Take(), row);
    ++row;
  }
  // Both templates are taken even when no pair is placed, because the next one has to be the first
  // height.
  const FormLine* width = t.Take();
  const FormLine* depth = t.Take();
  for (int32_t pair = 0; pair < FieldList.D / 2; ++pair) {
    Place(form, width, row);
    Place(form, depth, row);
  }
  if (FieldList.D > 0) ++row;
  for (int32_t h = 0; h < choice.Heights; ++h) Place(form, t.Take(), row);
  if (IsConservatoryMode(mode)) {
    // Taken even when there are no fixed ends, or it would be placed as the first site line.
    const FormLine* fixedEnd = choice.FixedEndLine ? t.Take() : nullptr;
    if (FieldList.F > 0) {
      PlaceCopies(form, fixedEnd, FieldList.F, row);
      FieldList.H += FieldList.F;
    }
    ++row;
    for (int32_t i = 0; i < SiteLines; ++i) Place(form, t.Take(), row);
    FieldList.H += SiteLines;
  }
  ++row;
  PlaceCopies(form, t.Take(), st.SideCount, row);
  if (IsBayMode(mode)) {
    // Taken whatever the number of sides, so that the corner templates come next. Four sides have
    // two projections, at the starts of sides 3 and 4.
    const FormLine* projection = t.Take();
    if (st.SideCount >= 3) {
      ++row;
      PlaceCopies(form, projection, st.SideCount - 2, row);
    }
  }
  const FormLine* inside = t.Take();
  const FormLine* outside = t.Take();
  ++row;
  for (int32_t side = 0; side < st.SideCount; ++side) {
    Place(form, inside, row);
    Place(form, outside, row);
  }
  ++row;
  for (int32_t i = 0; i < TextLines; ++i) Place(form, t.Take(), row);
  // A single pair needs no number, so its markers are blanked before the remaining ones are
  // numbered.
  if (FieldList.D == 2) {
    BlankMarker(form, "%%");
    BlankMarker(form, "$$");
  }
  NumberMarkers(form);
}

void FieldAtLine(int32_t line, uint16_t& code, int32_t& side, int32_t& corner, int32_t& projection) {
  const uint8_t mode = StructureTable.DesignMode;
  const int32_t s = CurrentStructure().SideCount;
  // These defaults stand for a side line with no side, which is also the result for a line past
  // the last text.
  code = FieldSideLine;
  side = 0;
  corner = 0;
  projection = 0;
  if (line > FieldList.H) {
    // Below the header come the side lengths, the projections of a bay, two angles for each side
    // and the texts; each group that does not hold the line is subtracted.
    int32_t n = line - FieldList.H;
    if (n <= s) {
      side = n;
      return;
    }
    n -= s;
    if (IsBayMode(mode)) {
      if (n <= s - 2) {
        projection = n;
        return;
      }
      n -= s - 2;
    }
    if (n <= 2 * s) {
      side = (n - 1) / 2 + 1;
      corner = n % 2 == 1 ? 1 : 2;
      return;
    }
    n -= 2 * s;
    if (n >= 1 && n <= TextLines) code = static_cast<uint16_t>(FieldText1 + n - 1);
    return;
  }
  int32_t m = line;
  if (IsJobMode(mode)) {
    if (m == 1) {
      code = FieldQuantity;
      return;
    }
    if (m == 2) {
      code = FieldPrice;
      return;
    }
    m -= 2;
  }
  if (m <= FieldList.D) {
    const int32_t pair = (m - 1) / 2 + 1;
    code = static_cast<uint16_t>(m % 2 == 1 ? FieldWidth - 1 + pair : FieldDepth - 1 + pair);
    return;
  }
  m -= FieldList.D;
  // Houses and bays have one height and no site lines, so nothing else can be left.
  if (!IsConservatoryMode(mode)) {
    code = FieldFirstHeight;
    return;
  }
  // The heights, fixed ends and site lines together. With H at 14, 2 job lines and 4 dimensions it
  // is 8: the height on 1, two fixed ends on 2 and 3, the site lines on 4 to 8.
  const int32_t b = FieldList.H - JobLines() - FieldList.D;
  const int32_t f = FieldList.F;
  if (m > b - f - SiteLines && m < b - SiteLines + 1) {
    code = FixedEndCode(m - (b - f - SiteLines));
    return;
  }
  if (m > b - SiteLines && m <= b) {
    code = static_cast<uint16_t>(FieldSiteCode + m - (b - SiteLines) - 1);
    return;
  }
  if (m == 1) code = FieldFirstHeight;
  if (m == 2) code = FieldSecondHeight;
  if (m == 3) code = FieldThirdHeight;
}

int32_t FieldLineOf(uint16_t code, int32_t side, int32_t corner, int32_t projection) {
  const uint8_t mode = StructureTable.DesignMode;
  const int32_t s = CurrentStructure().SideCount;
  const int32_t h = FieldList.H;
  const int32_t j = JobLines();
  // Must match the projections BuildFieldList places, or the corners and texts below them would be
  // found on the wrong lines.
  const int32_t projections = IsBayMode(mode) ? std::max(s - 2, 0) : 0;
  if (code == FieldSideLine) {
    if (projection > 0) return h + s + projection;
    if (corner == 0) return h + side;
    // The inverse of the corner case in FieldAtLine: 14 + 4 + 0 + 2 + 2 = 22 for side 2 outside,
    // with four sides and no projections.
    return h + s + projections + 2 * (side - 1) + corner;
  }
  if (code >= FieldText1 && code < FieldText1 + TextLines) return h + s + projections + 2 * s + (code - FieldText1 + 1);
  if (code == FieldQuantity) return 1;
  if (code == FieldPrice) return 2;
  if (code >= FieldWidth && code < FieldWidth + DimensionSlots) return j + 2 * (code - FieldWidth) + 1;
  if (code >= FieldDepth && code < FieldDepth + DimensionSlots) return j + 2 * (code - FieldDepth) + 2;
  const int32_t heightsAt = j + FieldList.D;
  if (code == FieldFirstHeight) return heightsAt + 1;
  if (code == FieldSecondHeight) return heightsAt + 2;
  if (code == FieldThirdHeight) return heightsAt + 3;
  const int32_t siteAt = h - SiteLines;
  // The fixed ends stand directly above the site lines, so they are counted back from there. This
  // holds for any number of heights.
  if (const int32_t n = FixedEndIndex(code); n > 0) return siteAt - FieldList.F + n;
  if (code >= FieldSiteCode && code <= FieldTechnical2) return siteAt + (code - FieldSiteCode) + 1;
  // A code with no line of its own leads to the top of the form.
  return 1;
}

void FillFieldList(FormLineList& form) {
  Structure& st = CurrentStructure();
  // The offsets of the fixed ends in side order, a side's start before its
  // end.
  std::vector<double> fixedOffsets;
  for (const PlanSide& side : st.PlanSides.Nodes) {
    if (side.StartFixed) fixedOffsets.push_back(side.StartEndOffset);
    if (side.EndFixed) fixedOffsets.push_back(side.EndEndOffset);
  }
  std::vector<const PlanSide*> sides;
  for (const PlanSide& side : st.PlanSides.Nodes) sides.push_back(&side);
  auto sideAt = [&](int32_t n) -> const PlanSide* {
    return n >= 1 && n <= static_cast<int32_t>(sides.size()) ? sides[static_cast<std::size_t>(n - 1)] : nullptr;
  };
  double heightAdd = 0;
  GetRoofSystemHeightAdd(heightAdd);
  int32_t n = 0;
  for (FormLine& line : form.Nodes) {
    // The position in the form is the only link to the field, so lines must not be added or
    // removed after BuildFieldList.
    ++n;
    uint16_t code = 0;
    int32_t side = 0, corner = 0, projection = 0;
    FieldAtLine(n, code, side, corner, projection);
    const int32_t k = DimensionOfCode(code);
    if (code == FieldQuantity) {
      PutRealLine(line, PlanEditor.Quantity, true);
    } else if (code == FieldPrice) {
      PutRealLine(line, PlanEditor.Price, false);
    } else if (k > 0 && code < FieldDepth) {
      PutRealLine(line, ShownDimension(st.OverallWidths[static_cast<std::size_t>(k - 1)]), true);
    } else if (k > 0) {
      PutRealLine(line, ShownDimension(st.OverallHeights[static_cast<std::size_t>(k - 1)]), true);
    } else if (code == FieldFirstHeight) {
      // Shown with the roof system's addition, which EditHeight takes off again.
      PutRealLine(line, st.BaseHeight + heightAdd, true);
    } else if (code == FieldSecondHeight) {
      PutRealLine(line, st.SecondHeight, true);
    } else if (code == FieldThirdHeight) {
      PutRealLine(line, st.ThirdHeight, true);
    } else if (const int32_t e = FixedEndIndex(code); e > 0) {
      PutRealLine(line, e <= static_cast<int32_t>(fixedOffsets.size()) ? fixedOffsets[static_cast<std::size_t>(e - 1)] : 0,
                  true);
    } else if (code == FieldSiteCode) {
      PutText(line, st.SiteCode.str());
    } else if (code == FieldTopography) {
      PutText(line, SiteClassName(PlanEditor.Topographies, st.TechnicalWords[0]));
    } else if (code == FieldRoughness) {
      PutText(line, SiteClassName(PlanEditor.Roughnesses, st.TechnicalWords[1]));
    } else if (code == FieldTechnical1 || code == FieldTechnical2) {
      PutRealLine(line, st.TechnicalValues[code - FieldTechnical1], false);
    } else if (code >= FieldText1 && code < FieldText1 + TextLines) {
      PutText(line, st.PlanComments[static_cast<std::size_t>(code - FieldText1)].str());
    } else if (projection > 0) {
      // The same side that EditBayProjection changes for this projection.
      const PlanSide* p = sideAt(projection + 2);
      PutRealLine(line, p ? p->OffsetFromFirst : 0, true);
    } else if (const PlanSide* p = sideAt(side)) {
      // The stored angle is the outside one, so 270 is shown as 90 on the inside line and as 270
      // on the outside line.
      PutRealLine(line, corner == 0 ? p->Length : corner == 1 ? 360 - p->Angle : p->Angle, true);
    }
  }
}

}  // namespace kelvor
