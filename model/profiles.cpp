/*
 * Picks one side's value out of a per-side record, and reads extrusion records from the setup
 * tables by number, with a fallback when there is no such record.
 */
#include "model/profiles.h"

#include "setupdata/setup_tables.h"
#include "setupdata/window_components.h"

namespace kelvor {

namespace {

// Indexed by the side number, so the order must follow the numbering of the Side constants.
constexpr int MemberProfiles[BoxSides] = {ExtrusionRec::N2, ExtrusionRec::N3, ExtrusionRec::N4, ExtrusionRec::N5};

}  // namespace

double& SideValue(SideReals& reals, int side) {
  switch (side) {
    case SideTop: return reals.Top;
    case SideBottom: return reals.Bottom;
    case SideLeft: return reals.Left;
    default: return reals.Right;
  }
}

// Casting const away is harmless here, since the value is only read and returned by copy.
double SideValue(const SideReals& reals, int side) { return SideValue(const_cast<SideReals&>(reals), side); }

int16_t& SideValue(SideWords& words, int side) {
  switch (side) {
    case SideTop: return words.Top;
    case SideBottom: return words.Bottom;
    case SideLeft: return words.Left;
    default: return words.Right;
  }
}

int16_t SideValue(const SideWords& words, int side) { return SideValue(const_cast<SideWords&>(words), side); }

uint8_t SideValue(const SideBytes& bytes, int side) {
  switch (side) {
    case SideTop: return bytes.Top;
    case SideBottom: return bytes.Bottom;
    case SideLeft: return bytes.Left;
    default: return bytes.Right;
  }
}

const SetupRecord* ExtrusionRecord(int32_t n) { return TableRecord(SetupTables.Extrusions, n); }

// An extrusion without a record, or with G2 set, stands for itself on every side; otherwise the
// side picks the field holding the number. Side must be below BoxSides.
int32_t ProfileForSide(int32_t n, int side) {
  const SetupRecord* ext = ExtrusionRecord(n);
  if (!ext || GetFlagField(*ext, ExtrusionRec::G2)) return n;
  return GetInt16Field(*ext, MemberProfiles[side]);
}

double ProfileMeasure(int32_t n, int offset) {
  const SetupRecord* ext = ExtrusionRecord(n);
  return ext ? GetRealField(*ext, offset) : 0;
}

}  // namespace kelvor
