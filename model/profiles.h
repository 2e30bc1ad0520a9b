#pragma once
// The profiles (extrusions) of a window's members as the box sizes read
// them: a simple profile is one bar, a compound profile is made of four
// member profiles, one per side (top, bottom, left, right), and each side of
// a box is addressed by its index in that order.
#include <cstdint>

#include "model/window_boxes.h"
#include "setupdata/setup_records.h"

namespace kelvor {

constexpr int SideTop = 0, SideBottom = 1, SideLeft = 2, SideRight = 3;
constexpr int BoxSides = 4;

// The value of a box's side in a per-side group.
double& SideValue(SideReals& reals, int side);
double SideValue(const SideReals& reals, int side);
int16_t& SideValue(SideWords& words, int side);
int16_t SideValue(const SideWords& words, int side);
uint8_t SideValue(const SideBytes& bytes, int side);

// Extrusion N; nullptr for a number that is not in the table.
const SetupRecord* ExtrusionRecord(int32_t n);
// The profile a member on Side of profile N is cut from: N itself when it
// is simple, else its member for that side.
int32_t ProfileForSide(int32_t n, int side);
// A real measure of extrusion N (the field at Offset); 0 without one.
double ProfileMeasure(int32_t n, int offset);

}  // namespace kelvor
