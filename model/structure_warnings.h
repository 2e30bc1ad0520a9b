#pragma once
// What the calculation and the design checks flagged on the current
// structure, shown to the operator: each module whose window carries a kind
// of warning gets an arrow on the plan and its mark, and the warning's
// dialog is shown; then the structure's own calculation errors, the roof
// technical check and a roof that could not be calculated. Nothing is
// changed but the modules' marks.
#include <cstdint>
#include <string>

namespace kelvor {

// The warning kinds, each with its dialog: 1 the style's size limits (32), 2
// the further warning (33), 4 glass not found in a glazed window (103), 8 a
// set-up warning (123), 16 a calculation error (124), 64 no price in the
// grid (140), 128 a hinge not found (35), 256 glass not found (101), 512
// furniture not found (36), 1024 a glass size out of range (37).
constexpr int32_t WarnSizeLimits = 1, WarnFurther = 2, WarnGlazedGlass = 4, WarnSetup = 8, WarnCalcError = 16,
                  WarnNoGridPrice = 64, WarnHinge = 128, WarnGlass = 256, WarnFurniture = 512, WarnGlassSize = 1024;

// Clears every module's mark, then marks (with an arrow) each module with a
// window that carries warning Kind; when any does, the kind's dialog is
// shown and the arrows drawn again highlighted. A module outside its style's
// size limits clears Ok unless its style index record overrides them. An
// unknown kind marks nothing.
void MarkFlaggedModules(int32_t kind, bool& ok);
// One message box (227 to 234) for each bit of the technical-check word.
void ReportTechnicalCheck();
// Every kind in turn, the structure's calculation errors (206, 204, 205),
// the technical check and a failed roof (185); the command code is kept.
void CheckStructureWarnings(bool& ok);
// The current structure's frame height.
double GetFrameHeight();

// Message box 259 with the display lines Text, Fault (cut to 100
// characters) in place of the first "@": why a design or a shape could not
// be used.
void ShowFaultText(int32_t text, const std::string& fault);

}  // namespace kelvor
