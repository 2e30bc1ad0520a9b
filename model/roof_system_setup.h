#pragma once
// What a structure takes from its roof system: the roof options, sizes and
// finish, each facet's glazing unit and rafter-spacing rules, and the sizes
// of the rafter, flat roofing, box gutter, eaves beam, dentil rail and
// gutter the system names. The structure set-up runs these once; the roof
// editor runs them again when the roof system or its answers change.
namespace kelvor {

// Roof options 1 to 5 (flags 228, 232, 231, 235, 236), the further roof
// option (227), the roof-system size, word and finish, every facet's unit
// type and glass-unit details, then ApplyRoofSystemToSegments. Nothing
// without a roof system.
void ApplyRoofSystem();
// Every facet: the rafters-under-joints and spaced-rafters flags, automatic
// rafters, and the two rafter-spacing blocks (spacing values 1-14 and
// 15-27). Nothing without a roof system.
void ApplyRoofSystemToSegments();
// The roof sizes: with flat roofing its overhang factor; otherwise the
// overhang factor and second rafter size of the system's first rafter
// (rafter fields 18, 20, 106, 108, 170, 172 in turn); the box-gutter size,
// roof-deduction pivot, head allowance, gutter sizes and the two page
// measures. Without a roof system they are 0 (the roof Y/N byte 1).
void SetRoofSizesFromSystem();

}  // namespace kelvor
