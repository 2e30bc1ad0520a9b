#pragma once
// Pivots: the maker's rules for how far a member is cut back, or lengthened,
// where it meets another at an angle. A pivot is a chain of pivot records
// (the PIVOT section of the setup), each a formula in the angle and six
// values A to F that applies to a range of whole degrees.
#include <cstdint>

#include "setupdata/setup_records.h"

namespace kelvor {

// The value of pivot PivotNo at the angle Theta (degrees): the angle is
// rounded up to a whole degree (a fraction within 0.001 of 0 rounds down),
// and the chain of records from PivotNo is walked to the first record whose
// range holds it, which gives EvaluatePivotEntry at the exact angle. 0 when
// PivotNo is 0 or less, when no record of the chain fits, and when the chain
// leaves the table or loops without coming back to PivotNo. X and Y are the
// further angles of formula kinds 20 and 25; Z is not used.
double CalcPivot(int32_t pivotNo, double theta, double x, double y, double z);

// The value of one pivot record at the angle Theta. At the angles where a
// formula has no value (a division by a sine or cosine of 0, a tangent of 90
// degrees) the result is 0, or the kind's own value there.
double EvaluatePivotEntry(const SetupRecord& rec, double theta, double x, double y, double z);

}  // namespace kelvor
