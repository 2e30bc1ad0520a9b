#pragma once
// The roof editor's value form: per ridge the structure's height and the
// positions of the ridge's two ends, per roof segment its pitch, and the
// three roof texts (a single-facet roof shows the eave height, the height
// and the pitch of its segment 3). An edited value is applied to the
// current structure with its checks: each routine sets Failed (the editor
// then puts the old text back) or adds its bits to the update flags.
#include <cstdint>

#include "foundation/form_lines.h"
#include "model/structures.h"

namespace kelvor {

constexpr int RoofValueForm = 117;
constexpr int SingleFacetValueForm = 151;
constexpr int RidgeBlockLines = 5;
// The segment whose values a single-facet form shows.
constexpr int16_t SingleFacetSegment = 3;

// Dialogs of the value rules.
constexpr int PitchChoiceDialog = 23;
constexpr int SingleFacetPitchChoiceDialog = 24;
constexpr int SingleFacetEaveHeightRefused = 120;
constexpr int SingleFacetHeightRefused = 121;
constexpr int HeightRefusedDialog = 126;
constexpr int EaveHeightRefusedDialog = 127;

// Frees Lines and builds the form of the current structure; sets the
// editor's count of ridge lines.
void BuildRoofForm(FormLineList& lines);
// Keeps the texts for redrawing, then writes the values into the lines.
void FillRoofForm(FormLineList& lines);
// The first "##" of the line's prompt becomes N; nothing without a marker.
void PutNumberInMarker(FormLine& line, int n);

// The line of an item: ridge R column C (R > 0), else segment S (column 2
// the eave height of a single-facet form), or description line E (E > 0).
int RoofFormLine(int16_t segment, int16_t ridge, int16_t column, int16_t extra);
// Line N back to its item, into the editor's current segment, ridge, column
// and description line; a ridge line keeps the current segment.
void RoofFormLineItem(int n);

// The height from a ridge block's first column or the single-facet form.
void ApplyHeightValue(double h, uint16_t& flags, bool& failed);
// The eave height of segment 3 of a single-facet form.
void ApplyEaveHeightValue(double e, uint16_t& flags, bool& failed);
// The pitch of the current segment, with the operator's choice of what
// gives way.
void ApplyPitchValue(double p, uint16_t& flags, bool& failed);
// Column C of ridge R: the height (column 1) or one of the end positions.
void ApplyRidgeValue(int16_t r, int16_t c, double v, uint16_t& flags, bool& failed);
// The end of the ridge standing on Old (within 0.5 in x and y: end 1,
// measured against segment A; otherwise end 2, against segment B) is
// measured again at New. Failed when it is already set or New lies outside
// the roof outline.
void MoveRidgeEnd(Ridge& ridge, const Point3D& oldPoint, const Point3D& newPoint, bool& failed);

}  // namespace kelvor
