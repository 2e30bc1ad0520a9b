#pragma once
// REPORT PAPER LENGTHS: the page length and the normal and condensed print
// widths of every report kind, on two screens (kinds 1 to 10 and 11 to 22).
// A condensed width narrower than the normal width of its kind keeps the
// screen at that line, though every value is stored; a raised page length
// sizes the print page buffers at once.
#include <cstdint>

namespace kelvor {

constexpr int16_t PaperLengthsForm1 = 172;
constexpr int16_t PaperLengthsForm2 = 782;
constexpr int16_t PaperLengthsText = 383;

// The menu operations of the two screens.
bool PaperLengthsSetup1();
bool PaperLengthsSetup2();

}  // namespace kelvor
