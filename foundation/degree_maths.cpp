#include "foundation/degree_maths.h"

#include <cmath>
#include <numbers>

#include "foundation/float6.h"
#include "foundation/text_convert.h"

namespace kelvor {

namespace {

// The sine and cosine of every whole degree, held as the six-byte reals the
// program has always used, so that table results agree with stored values.
struct DegreeTables {
  double Sine[360] = {};
  double Cosine[360] = {};
};
DegreeTables Maths;

// The bias that makes a value computed a hair below a whole number count as
// that number.
constexpr double WholeBias = 0.0001;

double Radians(double a) { return a / 180 * Pi; }

double RoundToFloat6(double x) { return DecodeFloat6(EncodeFloat6(x).data()); }

int TableIndex(int a) {
  int r = a % 360;
  return r < 0 ? -r : r;
}

// The rotation about axis (0 X, 1 Y, 2 Z) with s and c the sine and cosine of
// the turn: the axis's own diagonal entry and (4, 4) are 1; with d the next
// axis in the cycle X, Y, Z and e the one after, (d, d) and (e, e) are c,
// (d, e) is s and (e, d) is -s.
void BuildRotation(TransformMatrix& m, int axis, double s, double c) {
  SetMatrixSize(m, 4, 4);
  IdentityMatrix(m);
  if (axis < 0 || axis > 2) return;
  int d = (axis + 1) % 3;
  int e = (axis + 2) % 3;
  m.Entries[d][d] = c;
  m.Entries[e][e] = c;
  m.Entries[d][e] = s;
  m.Entries[e][d] = -s;
}

}  // namespace

double SafeDivide(double a, double b, double fallback) {
  if (std::fabs(b) < DivisorTolerance) return fallback;
  double q = a / b;
  return std::isfinite(q) ? q : fallback;
}

int32_t ClampToLong(double x) {
  if (std::isnan(x)) return 0;
  if (x >= 2147483647.0) return INT32_MAX;
  if (x <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(x);
}

double SinInt(int a) {
  double s = Maths.Sine[TableIndex(a)];
  return a < 0 ? -s : s;
}

double CosInt(int a) { return Maths.Cosine[TableIndex(a)]; }

double SinDeg(double a) { return std::sin(Radians(a)); }

double CosDeg(double a) { return std::cos(Radians(a)); }

double TanDeg(double a) {
  double s = std::sin(Radians(a));
  double c = std::cos(Radians(a));
  // At 90 and 270 degrees the cosine is 0 or rounding noise: give the
  // largest tangent with the sign the quotient would have.
  if (std::fabs(s) >= TanLimit * std::fabs(c)) return std::signbit(s) != std::signbit(c) ? -TanLimit : TanLimit;
  return s / c;
}

double Atan2Deg(double dy, double dx) {
  if (RealEqual(dx, 0)) return dy < 0 ? 270 : 90;
  double a = std::atan(std::fabs(dy / dx)) / Pi * 180;
  if (dx < 0 && dy < 0) return 180 + a;
  if (dx > 0 && dy < 0) {
    // A direction a hair below 0 would round to 360, outside the range.
    double r = 360 - a;
    return r < 360 ? r : 0;
  }
  if (dx < 0) return 180 - a;
  return a;
}

double ArcSinDeg(double x) { return Atan2Deg(x, SqrtAbs(1 - x * x)); }

double ArcCosDeg(double x) { return Atan2Deg(SqrtAbs(1 - x * x), x); }

double SqrtAbs(double x) { return std::sqrt(std::fabs(x)); }

int32_t TruncEps(double x) { return ClampToLong(x + WholeBias); }

int32_t RoundEps(double x) { return ClampToLong(std::round(x + WholeBias)); }

double Distance3D(const Point3D& p1, const Point3D& p2) {
  double dx = p1.X - p2.X;
  double dy = p1.Y - p2.Y;
  double dz = p1.Z - p2.Z;
  return SqrtAbs(dx * dx + dy * dy + dz * dz);
}

int32_t TruncDistance3D(const Point3D& p1, const Point3D& p2) { return TruncEps(Distance3D(p1, p2)); }

Point3D SubVector(const Point3D& a, const Point3D& b) { return {a.X - b.X, a.Y - b.Y, a.Z - b.Z}; }

double DotProduct(const Point3D& a, const Point3D& b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }

Point3D CrossProduct(const Point3D& a, const Point3D& b) {
  return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}

void RotatePoint2D(Point3D& out, const Point3D& p, const Point3D& centre, double a) {
  double dx = p.X - centre.X;
  double dy = p.Y - centre.Y;
  double c = CosDeg(a);
  double s = SinDeg(a);
  out.X = centre.X + dx * c + dy * s;
  out.Y = centre.Y + dy * c - dx * s;
}

void VectorNoOp(Point3D&) {}

void SetMatrixSize(TransformMatrix& m, int16_t rows, int16_t columns) {
  m.Rows = rows;
  m.Columns = columns;
}

void ZeroMatrix(TransformMatrix& m) {
  for (auto& row : m.Entries)
    for (double& e : row) e = 0;
}

void IdentityMatrix(TransformMatrix& m) {
  ZeroMatrix(m);
  for (int i = 0; i < 4; ++i) m.Entries[i][i] = 1;
}

void TranslationMatrix(TransformMatrix& m, const Point3D& p) {
  SetMatrixSize(m, 4, 4);
  IdentityMatrix(m);
  m.Entries[0][3] = p.X;
  m.Entries[1][3] = p.Y;
  m.Entries[2][3] = p.Z;
}

// The X rotation turns by -a in the (Y, Z) entries, which makes it the
// right-handed turn by a; Y and Z turn by a there, which is -a about them.
void RotationMatrix(TransformMatrix& m, int axis, int a) {
  int turn = axis == 0 ? -a : a;
  BuildRotation(m, axis, SinInt(turn), CosInt(turn));
}

void RotationMatrixDeg(TransformMatrix& m, int axis, double a) {
  double turn = axis == 0 ? -a : a;
  BuildRotation(m, axis, SinDeg(turn), CosDeg(turn));
}

void MultiplyMatrix(TransformMatrix& r, const TransformMatrix& a, const TransformMatrix& b) {
  // Work on copies: r is often a or b.
  TransformMatrix x = a;
  TransformMatrix y = b;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      double sum = 0;
      for (int k = 0; k < 4; ++k) sum += x.Entries[i][k] * y.Entries[k][j];
      r.Entries[i][j] = sum;
    }
  SetMatrixSize(r, x.Rows, y.Columns);
}

Point3D TransformPoint(const TransformMatrix& m, const Point3D& p) {
  const auto& e = m.Entries;
  return {e[0][0] * p.X + e[0][1] * p.Y + e[0][2] * p.Z + e[0][3],
          e[1][0] * p.X + e[1][1] * p.Y + e[1][2] * p.Z + e[1][3],
          e[2][0] * p.X + e[2][1] * p.Y + e[2][2] * p.Z + e[2][3]};
}

void EulerMatrix(TransformMatrix& m, int ax, int ay, int az) {
  SetMatrixSize(m, 4, 4);
  IdentityMatrix(m);
  const int angles[3] = {ax, ay, az};
  for (int axis = 0; axis < 3; ++axis) {
    if (angles[axis] == 0) continue;
    TransformMatrix turn;
    RotationMatrix(turn, axis, angles[axis]);
    MultiplyMatrix(m, turn, m);
  }
}

void MathsInit() {
  // Each degree from its angle within the quadrant, so that the quarter
  // turns give 0 and 1 exactly and the table keeps the symmetries of sine
  // and cosine.
  for (int d = 0; d < 360; ++d) {
    double r = (d % 90) * std::numbers::pi / 180;
    double s = std::sin(r);
    double c = std::cos(r);
    double sine[4] = {s, c, -s, -c};
    double cosine[4] = {c, -s, -c, s};
    Maths.Sine[d] = RoundToFloat6(sine[d / 90]);
    Maths.Cosine[d] = RoundToFloat6(cosine[d / 90]);
  }
}

}  // namespace kelvor
