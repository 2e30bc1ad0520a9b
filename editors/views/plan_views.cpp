/*
 * Works out the screen points of the plan, the roof plan and the facet view, and stores them on
 * the sides, modules, segments, ridges and rafters for later use. For the two plans, the outline
 * shape is fitted to a rectangle first, its corners are copied to the records, and the details are
 * then placed from those results, so the order matters. The facet view shares one scale and origin
 * through FacetView: all facets are measured before any is mapped, and each is then centred in the
 * common space.
 */
#include "editors/views/plan_views.h"

#include <algorithm>
#include <cmath>

#include "calc/roof/roof_helpers.h"
#include "editors/views/elevation_side.h"
#include "editors/views/view_fitting.h"
#include "foundation/text_convert.h"

namespace kelvor {

// Shared state of the facet view: MapRoofPlanToView fills it, and the mapping of each facet reads
// it.
FacetViewState FacetView;

namespace {

ScreenPoint ShapeEndOnScreen(const PolygonShape& shape, int i) {
  const ShapeSide& side = ShapeSideAt(shape, i);
  return {side.ScreenX, side.ScreenY};
}

ScreenPoint RoofPlanPoint(const Point3D& p) { return {RoofPlanScreenX(p.X), RoofPlanScreenY(p.Y)}; }

// A rafter carries a roof light up to the next rafter.
bool HasRoofLight(const Rafter& r) { return r.RoofLightLength > 0; }

// A point of the segment in its own frame mapped into the facet view.
struct FacetPlacing {
  // Frame lays the facet flat. MinX and MaxZ are the facet's own left and upper limits, and the
  // shifts, in pixels, centre it in the space common to all facets.
  TransformMatrix Frame;
  double MinX = 0;
  double MaxZ = 0;
  int32_t ShiftX = 0;
  int32_t ShiftY = 0;
  // z grows upwards and screen y downwards, hence MaxZ - z. With MinX 0, MaxZ 3000, scale 10,
  // aspect 1, origin (20, 30) and no shifts, the flat point x 1000, z 1000 lands at (120, 230).
  ScreenPoint Map(const Point3D& p) const {
    const Point3D q = TransformPoint(Frame, p);
    return {FacetView.OriginX + ShiftX + RoundEps((q.X - MinX) / FacetView.Scale),
            FacetView.OriginY + ShiftY + RoundEps((MaxZ - q.Z) / FacetView.Scale / FacetView.Aspect)};
  }
};

// Works on a copy; the segment's own corner keeps its height.
Point3D AtHeight(Point3D p, double z) {
  p.Z = z;
  return p;
}

void MapFacetToView(RoofSegment& s) {
  FacetPlacing placing;
  placing.Frame = FacetMatrix(s);
  double maxX = 0;
  FacetExtent(s, placing.MinX, maxX, placing.MaxZ);
  const double width = FacetView.MaxX - FacetView.MinX;
  // Half of the width this facet leaves unused, in pixels. A facet 6000 wide in a common width of
  // 8000 at scale 10 moves 100 to the right.
  placing.ShiftX = RoundEps((width - (maxX - placing.MinX)) / 2 / FacetView.Scale);
  placing.ShiftY = RoundEps((FacetView.MaxZ - placing.MaxZ) / 2 / FacetView.Scale / FacetView.Aspect);
  s.FacetShift = {placing.ShiftX, placing.ShiftY};
  const double height = CurrentStructure().Height;
  s.FacetEaveStart = placing.Map(s.EaveStart);
  s.FacetEaveEnd = placing.Map(s.EaveEnd);
  // The top corners are taken at the structure's height, just as FacetExtent measures them;
  // otherwise the facet would not fit the limits it is placed by. Rafters keep their own heights.
  s.FacetStartTop = placing.Map(AtHeight(s.StartTop, height));
  s.FacetEndTop = placing.Map(AtHeight(s.EndTop, height));
  for (Rafter& r : s.Rafters.Nodes) {
    r.FacetFoot = placing.Map(r.Foot);
    r.FacetTop = placing.Map(r.Top);
    if (HasRoofLight(r))
      for (std::size_t k = 0; k < r.RoofLightPoints.size(); ++k) r.FacetRoofLight[k] = placing.Map(r.RoofLightPoints[k]);
  }
}

// The drawing-area fractions as a pixel rectangle, handed to Map.
void FitToFractions(double f1, double f2, double f3, double f4, double aspect,
                    void (*map)(int32_t, int32_t, int32_t, int32_t, double)) {
  // The map is passed as a function, so fitting by fractions and fitting by pixels end in the same
  // code.
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  ScaleToPixels(f1, f2, f3, f4, x1, y1, x2, y2);
  map(x1, y1, x2, y2, aspect);
}

// Each record of the ring (a plan side or a roof segment) takes the screen
// points of its outline side's start (the end of the side before it) and
// end, and copies of its direction and angle.
template <typename T, typename Point>
void MapRingToOutline(LinkedList<T>& ring, const PolygonShape& shape, Point start, Point end) {
  int i = 0;
  for (T& record : ring.Nodes) {
    // Records beyond the outline's sides keep the screen points they had.
    if (++i > shape.SideCount) break;
    // The first record asks for index 0 here, the point at which the outline starts.
    record.*start = ShapeEndOnScreen(shape, i - 1);
    record.*end = ShapeEndOnScreen(shape, i);
    record.ScreenDirection = record.Direction;
    record.ScreenAngle = record.Angle;
  }
}

// The plan mapped into the rectangle by its outline's bounds as they stand.
void MapPlanToBounds(int32_t x1, int32_t y1, int32_t x2, int32_t y2, double aspect) {
  Structure& st = CurrentStructure();
  MapShapeToBounds(st.PlanShape, x1, y1, x2, y2, aspect);
  MapRingToOutline(st.PlanSides, st.PlanShape, &PlanSide::ScreenStart, &PlanSide::ScreenEnd);
  // Comes last, because the joints are placed between the screen ends that the ring has just
  // received.
  MapModulePoints();
}

}  // namespace

void FitPlanView(double f1, double f2, double f3, double f4, double aspect) {
  FitToFractions(f1, f2, f3, f4, aspect, MapPlanToView);
}

void MapPlanToView(int32_t x1, int32_t y1, int32_t x2, int32_t y2, double aspect) {
  // Fresh bounds from the outline itself, so the plan fills the rectangle.
  CalcShapeBounds(CurrentStructure().PlanShape);
  MapPlanToBounds(x1, y1, x2, y2, aspect);
}

void FitPlanViewInBounds(double f1, double f2, double f3, double f4, double aspect) {
  // Leaves out the calculation of the bounds: those already on the plan shape decide the scale,
  // and must have been set before.
  FitToFractions(f1, f2, f3, f4, aspect, MapPlanToBounds);
}

void MapModulePoints() {
  const Structure& st = CurrentStructure();
  const bool house = IsHouseMode(StructureTable.DesignMode);
  const bool rightToLeft = st.RightToLeft != 0;
  for (PlanSide& side : CurrentStructure().PlanSides.Nodes) {
    const int32_t n = side.ModuleCount;
    // The distance along the side reached so far, in the units of its length, starting with the
    // offset of the end the modules run from.
    double running = rightToLeft ? side.EndEndOffset : side.StartEndOffset;
    for (int32_t i = 1; i <= n; ++i) {
      Module* m = SideModule(side, i);
      if (!m) continue;
      // The last module keeps 1, so its joint falls exactly on the end of the side whatever the
      // widths add up to.
      double f = 1;
      if (house) {
        // In house mode the widths are ignored and the joints spaced evenly: the first of 4
        // modules ends at 0.25.
        f = static_cast<double>(i) / n;
      } else if (i < n) {
        running += m->Window.Width + m->JunctionAllowance;
        // With an offset of 100, a width of 900, an allowance of 100 and a length of 4000, the
        // first joint is at 1100 / 4000 = 0.275.
        f = SafeDivide(running, side.Length, 0);
      }
      // The fraction was counted from the side's end, while the point below is worked from its
      // start, so 0.275 becomes 0.725 and the last joint falls on the start.
      if (rightToLeft) f = 1 - f;
      m->ScreenJoint = {RoundEps(side.ScreenStart.X + f * (side.ScreenEnd.X - side.ScreenStart.X)),
                        RoundEps(side.ScreenStart.Y + f * (side.ScreenEnd.Y - side.ScreenStart.Y))};
    }
  }
}

void FitRoofShapeView(double f1, double f2, double f3, double f4, double aspect) {
  FitToFractions(f1, f2, f3, f4, aspect, MapRoofShapeToView);
}

void MapRoofShapeToView(int32_t x1, int32_t y1, int32_t x2, int32_t y2, double aspect) {
  Structure& st = CurrentStructure();
  MapShapeToRect(st.RoofShape, x1, y1, x2, y2, aspect);
  MapRingToOutline(st.RoofSegments, st.RoofShape, &RoofSegment::PlanEaveStart, &RoofSegment::PlanEaveEnd);
  // Needs the mapping just set on the roof shape, through which every detail point is placed.
  MapRoofDetails();
}

void MapRoofDetails() {
  Structure& st = CurrentStructure();
  for (Ridge& r : st.Ridges.Nodes) {
    r.PlanFirstEnd = RoofPlanPoint(r.FirstEnd);
    r.PlanSecondEnd = RoofPlanPoint(r.SecondEnd);
  }
  for (RoofSegment& s : st.RoofSegments.Nodes) {
    s.PlanStartTop = RoofPlanPoint(s.StartTop);
    s.PlanEndTop = RoofPlanPoint(s.EndTop);
    for (Rafter& r : s.Rafters.Nodes) {
      r.PlanFoot = RoofPlanPoint(r.Foot);
      r.PlanTop = RoofPlanPoint(r.Top);
      // Without a roof light the old points stay; the drawing makes the same test and does not use
      // them.
      if (HasRoofLight(r))
        for (std::size_t k = 0; k < r.RoofLightPoints.size(); ++k)
          r.PlanRoofLight[k] = RoofPlanPoint(r.RoofLightPoints[k]);
    }
  }
}

int32_t RoofPlanScreenX(double x) { return ShapeToScreenX(CurrentStructure().RoofShape, x); }
int32_t RoofPlanScreenY(double y) { return ShapeToScreenY(CurrentStructure().RoofShape, y); }

void FitRoofPlanView(double f1, double f2, double f3, double f4, double aspect) {
  // Leads to the facet view, not to the roof plan, whose points come from MapRoofShapeToView.
  FitToFractions(f1, f2, f3, f4, aspect, MapRoofPlanToView);
}

TransformMatrix FacetMatrix(const RoofSegment& segment) {
  const bool rightToLeft = CurrentStructure().RightToLeft != 0;
  // The origin of the frame is the end from which the roof is run through, so x grows from there
  // along the eave.
  const Point3D& corner = rightToLeft ? segment.EaveEnd : segment.EaveStart;
  const Point3D& other = rightToLeft ? segment.EaveStart : segment.EaveEnd;
  double ux = other.X - corner.X, uy = other.Y - corner.Y;
  const double length = std::hypot(ux, uy);
  // Guards the division below, which would fail for an eave whose ends coincide in the plan.
  if (length < DivisorTolerance) {
    // An eave without length runs in the segment's direction.
    const double d = segment.Direction + (rightToLeft ? 180 : 0);
    ux = CosDeg(d);
    uy = SinDeg(d);
  } else {
    ux /= length;
    uy /= length;
  }
  // Across the eave, towards the facet's top corners.
  double nx = -uy, ny = ux;
  const double topX = (segment.StartTop.X + segment.EndTop.X) / 2 - corner.X;
  const double topY = (segment.StartTop.Y + segment.EndTop.Y) / 2 - corner.Y;
  // Of the two directions square to the eave, the one towards the middle of the top corners is
  // kept, so that z grows up the slope whichever way the eave runs.
  if (nx * topX + ny * topY < 0) {
    nx = -nx;
    ny = -ny;
  }
  // At pitch 30, a point 866 across and 500 up gets z = 750 + 250 = 1000, its distance up the
  // slope, and y = -433 + 433 = 0, so it lies in the plane.
  const double c = CosDeg(segment.Pitch), s = SinDeg(segment.Pitch);
  // x along the eave; z = across x cos(pitch) + rise x sin(pitch), the
  // distance up the slope for a point of the facet; y out of its plane.
  const double rows[3][3] = {{ux, uy, 0}, {-nx * s, -ny * s, c}, {nx * c, ny * c, s}};
  TransformMatrix m;
  SetMatrixSize(m, 4, 4);
  IdentityMatrix(m);
  for (int r = 0; r < 3; ++r) {
    for (int k = 0; k < 3; ++k) m.Entries[r][k] = rows[r][k];
    // The fourth column moves the chosen eave corner to the origin: each entry is minus the
    // product of its row with that corner.
    m.Entries[r][3] = -(rows[r][0] * corner.X + rows[r][1] * corner.Y + rows[r][2] * corner.Z);
  }
  return m;
}

void FacetExtent(const RoofSegment& segment, double& minX, double& maxX, double& maxZ) {
  const TransformMatrix m = FacetMatrix(segment);
  const double height = CurrentStructure().Height;
  const Point3D corners[4] = {segment.EaveStart, segment.EaveEnd, AtHeight(segment.StartTop, height),
                              AtHeight(segment.EndTop, height)};
  for (int k = 0; k < 4; ++k) {
    const Point3D p = TransformPoint(m, corners[k]);
    // The first corner sets all three limits, so the values the caller passes in do not matter.
    minX = k == 0 ? p.X : std::min(minX, p.X);
    maxX = k == 0 ? p.X : std::max(maxX, p.X);
    maxZ = k == 0 ? p.Z : std::max(maxZ, p.Z);
  }
}

void MapRoofPlanToView(int32_t x1, int32_t y1, int32_t x2, int32_t y2, double aspect) {
  // Everything is reset first, so nothing of an earlier view remains if the function returns
  // early.
  FacetView = FacetViewState{};
  FacetView.X1 = x1;
  FacetView.Y1 = y1;
  FacetView.X2 = x2;
  FacetView.Y2 = y2;
  // The aspect is a divisor later, so zero or a negative value is replaced by 1.
  FacetView.Aspect = aspect > 0 ? aspect : 1;
  Structure& st = CurrentStructure();
  bool any = false;
  for (const RoofSegment& s : st.RoofSegments.Nodes) {
    if (!IsRoofFacet(s)) continue;
    double minX = 0, maxX = 0, maxZ = 0;
    FacetExtent(s, minX, maxX, maxZ);
    // The first facet sets the limits instead of being compared with the zeros of the reset state.
    FacetView.MinX = any ? std::min(FacetView.MinX, minX) : minX;
    FacetView.MaxX = any ? std::max(FacetView.MaxX, maxX) : maxX;
    FacetView.MaxZ = any ? std::max(FacetView.MaxZ, maxZ) : maxZ;
    any = true;
  }
  // The width the facets take, which is more than the largest x when a
  // facet reaches below 0.
  const double width = FacetView.MaxX - FacetView.MinX;
  const double across = std::max(FacetView.MaxX, width);
  // With no facets or no width there is no scale to work out, and the segments keep their earlier
  // facet points.
  if (!any || RealEqual(across, 0)) return;
  // Model units per pixel, the larger of the two needs. A width of 8000 in 400 pixels needs 20 and
  // a height of 3000 in 300 pixels needs 10, so 20 is used.
  FacetView.Scale = std::max(SafeDivide(across, x2 - x1, 0), SafeDivide(FacetView.MaxZ, y2 - y1, 0));
  if (FacetView.Scale <= 0) return;
  FacetView.OriginX = x1 + RoundEps(((x2 - x1) - width / FacetView.Scale) / 2);
  // In that example, at aspect 1, the height takes 150 of the 300 pixels and the origin moves down
  // by 75.
  FacetView.OriginY = y1 + RoundEps(((y2 - y1) - FacetView.MaxZ / FacetView.Scale / FacetView.Aspect) / 2);
  // Only now are scale and origin final, so no facet can be mapped in the loop above.
  for (RoofSegment& s : st.RoofSegments.Nodes)
    if (IsProperFacet(s)) MapFacetToView(s);
}

void GetRoofSegmentExtent(const RoofSegment& segment, int32_t& left, int32_t& top, int32_t& right,
                          int32_t& bottom) {
  left = std::min(segment.FacetEaveStart.X, segment.FacetStartTop.X);
  right = std::max(segment.FacetEaveEnd.X, segment.FacetEndTop.X);
  top = segment.FacetStartTop.Y;
  bottom = segment.FacetEaveStart.Y;
}

}  // namespace kelvor
