#include "model/pivots.h"

#include <cmath>

#include "foundation/degree_maths.h"
#include "foundation/plane_geometry.h"
#include "foundation/text_convert.h"
#include "model/setup_chains.h"
#include "setupdata/setup_tables.h"
#include "setupdata/window_components.h"

namespace kelvor {

namespace {

// Whether the angle a lies close to (within half a degree of) a whole
// number of half turns from Base: where the sine (Base 0) or the cosine
// (Base 90) is 0. A formula that divides by that sine or cosine, or takes a
// tangent with that cosine, has no value there.
bool CloseToHalfTurns(double a, double base) { return RealClose(std::remainder(a - base, 180), 0); }
// The same within 0.001 degree.
bool AtHalfTurns(double a, double base) { return RealEqual(std::remainder(a - base, 180), 0); }

// A divided by B, which the special angles keep away from 0.
double Over(double a, double b) { return SafeDivide(a, b, 0); }

// Kind 19: half the tangent of the angle's distance from 90 degrees.
double HalfTangentFrom90(double theta, double a, double b) {
  return theta > 90 ? a * TanDeg(theta - 90) / 2 + b : a * TanDeg(90 - theta) / 2 + b;
}

// The formula of Kind before the negate flag, V holding A to F. Each kind
// names angles at which it gives 0 (kinds 15 and 21 a value of their own)
// in place of its formula. Every other angle at which the formula has no
// value, because a sine or cosine it divides by is 0 or a tangent it takes
// is of 90 degrees (180 for a sine below a division, 270 for a tangent,
// 0 for kind 6, 90 for X in kind 20), is treated the same way, within half
// a degree for the angle and 0.001 for X and Y as the named ones are.
double PivotFormula(int kind, double theta, double x, double y, const double (&v)[6]) {
  const double a = v[0], b = v[1], c = v[2], d = v[3], e = v[4], f = v[5];
  const double s = SinDeg(theta);
  const double co = CosDeg(theta);
  const bool sineZero = CloseToHalfTurns(theta, 0);
  const bool cosineZero = CloseToHalfTurns(theta, 90);
  const bool at90 = RealClose(theta, 90);
  switch (kind) {
    case 1:
      return a;
    case 2:
      return cosineZero ? 0 : (c * co + b) - (a - c * s) * TanDeg(theta);
    case 3:
      return sineZero ? 0 : a * TanDeg(90 - theta) + b;
    case 4:
      return sineZero ? 0 : Over(a, s) + b * TanDeg(90 - theta) + c;
    case 5:
      return sineZero ? 0 : Over(a, s) + b * co + c;
    case 6:
      return at90 || sineZero ? 0 : Over(a, TanDeg(theta)) + b;
    case 7:
      if (cosineZero) return 0;
      return theta > f ? a * TanDeg(theta) / 2 + c : b * TanDeg(theta) / 2 + c - d;
    case 8:
      return cosineZero ? 0 : a - b * TanDeg(theta) - Over(c, co);
    case 9:
      return cosineZero ? 0 : a * TanDeg(theta) + b;
    case 10:
      if (cosineZero) return 0;
      return theta > f ? b - a * TanDeg(theta) : d - c * TanDeg(theta);
    case 11:
      return sineZero || at90 ? 0 : a * std::fabs(TanDeg(theta - 90)) + b;
    case 12:
      return sineZero || at90 ? 0 : Over(a, s) + b * TanDeg(90 - theta) + c;
    case 13:
      return sineZero || cosineZero ? 0 : (a + Over(b, co)) * TanDeg(90 - theta) - d + e;
    case 14:
      return sineZero || at90 ? 0 : a + b * std::fabs(TanDeg(theta - 90)) + Over(d, CosDeg(90 - theta));
    case 15:
      return RealClose(theta, 0) || at90 || RealClose(theta, 180) ? a : 0;
    case 16:
      return sineZero || RealEqual(theta, 90) ? 0 : Over(a, s) + Over(b, TanDeg(theta)) + c;
    case 17:
      return sineZero || RealEqual(theta, 90) ? 0 : Over(a, TanDeg(theta)) + Over(b, s) + c * co + d + e;
    case 18:
      return sineZero || at90 ? 0 : -HalfTangentFrom90(theta, a, b);
    case 19:
      return sineZero || at90 ? 0 : HalfTangentFrom90(theta, a, b);
    case 20:
      if (sineZero || AtHalfTurns(y, 0) || RealEqual(y, 90) || AtHalfTurns(x, 90)) return 0;
      return Over(Over(a, SinDeg(y)) + c, s) + b * TanDeg(x) + d;
    case 21:
      return sineZero || at90 ? c : a + b * std::fabs(TanDeg(theta - 90)) + Over(d, CosDeg(90 - theta));
    case 22:
      return c * co - a + b * CosDeg(90 - theta);
    case 23:
      return b * s * co + a;
    case 24:
      return cosineZero ? 0 : a * TanDeg(theta) + b - Over(c, co);
    case 25:
      if (sineZero || AtHalfTurns(y, 0) || RealEqual(y, 90)) return 0;
      return Over(Over(a, SinDeg(y)) + Over(b, TanDeg(y)) + c, s) + d;
    default:
      return 0;
  }
}

}  // namespace

double EvaluatePivotEntry(const SetupRecord& rec, double theta, double x, double y, double) {
  using namespace PivotRec;
  const double values[6] = {GetRealField(rec, R1), GetRealField(rec, R2), GetRealField(rec, R3),
                            GetRealField(rec, R4), GetRealField(rec, R5), GetRealField(rec, R6)};
  double result = PivotFormula(GetByteField(rec, N2), theta, x, y, values);
  if (GetFlagField(rec, G1)) result = -result;
  // Only an angle that is not a number can still give one.
  return std::isfinite(result) ? result : 0;
}

double CalcPivot(int32_t pivotNo, double theta, double x, double y, double z) {
  using namespace PivotRec;
  if (pivotNo <= 0) return 0;
  const int32_t whole = CeilReal(theta);
  const int32_t found = FirstInChain(SetupTables.Pivots, pivotNo, N1, [whole](int32_t, const SetupRecord& rec) {
    return RealInRange(GetInt32Field(rec, A1), GetInt32Field(rec, A2), whole);
  });
  return found ? EvaluatePivotEntry(*TableRecord(SetupTables.Pivots, found), theta, x, y, z) : 0;
}

}  // namespace kelvor
