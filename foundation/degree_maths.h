#pragma once
// Trigonometry in degrees (with a table path for whole degrees), reals turned
// into whole millimetres with a small bias, 3D points and vectors, and the
// 4 x 4 transforms of the roof, window and 3D geometry.
//
// The guards of all geometry live here too: SafeDivide for divisions by
// lengths and angles, TanDeg held to +-TanLimit near 90 and 270 degrees, and
// conversions to whole numbers saturated at the 32-bit range. Arcsine and
// arccosine take the root of |1 - x^2|, so an argument pushed a little past
// +-1 by rounding still gives an angle. For finite arguments of any size a
// geometry routine can meet (well below 1e100), no routine of this unit or
// of plane_geometry gives NaN or infinity.
#include <array>
#include <cstdint>

namespace kelvor {

// A point in millimetres, also used as a vector.
struct Point3D {
  double X = 0;
  double Y = 0;
  double Z = 0;
};

// A 4 x 4 matrix for column vectors: a point P becomes M x (X, Y, Z, 1), so a
// translation sits in column 4 of rows 1-3. Entries[r][c] is row r + 1,
// column c + 1. The counts are kept as the matrix routines set them.
struct TransformMatrix {
  double Entries[4][4] = {};
  int16_t Rows = 4;
  int16_t Columns = 4;
};

// The six-byte real nearest to pi (it prints as 3.14159265358830); degrees
// become radians as a / 180 * Pi, so results agree with those stored in the
// data files.
constexpr double Pi = 0x1.921fb54442p+1;

// A divisor closer to 0 than this is taken as 0: lengths are millimetres and
// angles degrees, held to about 12 significant digits, so anything smaller is
// the rounding left when two equal values are subtracted.
constexpr double DivisorTolerance = 1e-9;
// The largest tangent TanDeg gives; it is reached only within about 6e-11
// degrees of 90 or 270.
constexpr double TanLimit = 1e12;

// a / b; fallback when |b| < DivisorTolerance or the quotient overflows.
double SafeDivide(double a, double b, double fallback);
// x cut to a whole number (towards zero) as a 32-bit integer, held at the
// ends of the range; NaN gives 0.
int32_t ClampToLong(double x);

// Trigonometry. Angles are degrees.
double SinInt(int a);  // table sine of |a| mod 360, negated when a < 0
double CosInt(int a);  // table cosine of |a| mod 360
double SinDeg(double a);
double CosDeg(double a);
double TanDeg(double a);  // sine / cosine, held to +-TanLimit
// The direction of the vector (dx, dy), 0 <= result < 360; 90 or 270 when
// dx is 0 within 0.001.
double Atan2Deg(double dy, double dx);
double ArcSinDeg(double x);
double ArcCosDeg(double x);
double SqrtAbs(double x);  // the square root of |x|

// Whole millimetres: x + 0.0001 cut towards zero, or rounded with halves away
// from zero, so that 2999.99999 counts as 3000.
int32_t TruncEps(double x);
int32_t RoundEps(double x);

// Points and vectors.
double Distance3D(const Point3D& p1, const Point3D& p2);
int32_t TruncDistance3D(const Point3D& p1, const Point3D& p2);
Point3D SubVector(const Point3D& a, const Point3D& b);  // a - b
double DotProduct(const Point3D& a, const Point3D& b);
Point3D CrossProduct(const Point3D& a, const Point3D& b);
// Turns X and Y of p about centre by a degrees (clockwise when Y points up)
// into out; out.Z is left as it is. out may be p.
void RotatePoint2D(Point3D& out, const Point3D& p, const Point3D& centre, double a);
void VectorNoOp(Point3D& p);  // does nothing: the point hook's default

// Matrices.
void SetMatrixSize(TransformMatrix& m, int16_t rows, int16_t columns);
void ZeroMatrix(TransformMatrix& m);      // all entries 0, counts kept
void IdentityMatrix(TransformMatrix& m);  // 1 on the diagonal, counts kept
void TranslationMatrix(TransformMatrix& m, const Point3D& p);
// A 4 x 4 rotation about axis 0 (X), 1 (Y) or 2 (Z) by a degrees: right-handed
// about X, by -a about Y and Z. Whole degrees come from the tables. Any other
// axis gives the identity.
void RotationMatrix(TransformMatrix& m, int axis, int a);
void RotationMatrixDeg(TransformMatrix& m, int axis, double a);
// r := a x b, with a's row count and b's column count; r may be a or b.
void MultiplyMatrix(TransformMatrix& r, const TransformMatrix& a, const TransformMatrix& b);
Point3D TransformPoint(const TransformMatrix& m, const Point3D& p);
// The rotation about X by ax, then about Y by ay, then about Z by az (whole
// degrees, from the tables); a zero angle adds no factor.
void EulerMatrix(TransformMatrix& m, int ax, int ay, int az);

// Bit masks: DotMask[i] is 2 to the power i, for i = 0 to 32 (the raster
// bands set and test their dots with them).
constexpr std::array<uint64_t, 33> DotMask = [] {
  std::array<uint64_t, 33> masks{};
  for (std::size_t i = 0; i < masks.size(); ++i) masks[i] = uint64_t{1} << i;
  return masks;
}();

// Fills the sine and cosine tables of the whole degrees.
void MathsInit();

}  // namespace kelvor
