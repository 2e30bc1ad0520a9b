// Every shape of the demo shape file builds its structure, and the geometry
// passes leave it sound: the plan closes, every facet's ends are classed,
// and running the passes again changes nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/text_convert.h"
#include "tests/model/structure_fixtures.h"

namespace kelvor {
namespace {

using test::StructureTest;

struct DemoShape {
  const char* Name;
  int16_t Number;
  int16_t Parameter;  // size parameter 1
  int32_t Sides;
  int32_t Ridges;
};

// The shapes of data/demo/shapes.txt with the sides and ridges each gives:
// the lean-to's four sides, the Victorian's wall, two side frames and a bow
// of 3 or 5 facets, the Edwardian's four, the splayed lean-to's wall, side
// frames, two half bows of two sides each and its front, the house's four
// walls (no roof system, so no ridges).
const DemoShape DemoShapes[] = {
    {"lean-to", 1, 0, 4, 1},          {"Victorian 3 facets", 2, 3, 6, 1}, {"Victorian 5 facets", 2, 5, 8, 1},
    {"Edwardian", 3, 0, 4, 1},        {"splayed lean-to", 4, 2, 8, 1},    {"house", -1, 0, 4, 0},
};

// Gives each active facet rafters every 600 mm from 300 mm along its total
// length, so that the rafter pass has work to repeat.
void AddRafters() {
  for (RoofSegment& s : CurrentStructure().RoofSegments.Nodes) {
    if (!s.Active || s.NotAFacet) continue;
    for (double p = 300; p < s.TotalLength; p += 600) GetNewLink(s.Rafters).Position = p;
  }
}

void Put(std::vector<double>& v, const Point3D& p) { v.insert(v.end(), {p.X, p.Y, p.Z}); }

// Everything the passes derive, in a row.
std::vector<double> DerivedGeometry() {
  const Structure& st = CurrentStructure();
  std::vector<double> v{st.RoofBaseHeight};
  v.insert(v.end(), st.OverallWidths.begin(), st.OverallWidths.end());
  v.insert(v.end(), st.OverallHeights.begin(), st.OverallHeights.end());
  for (const PlanSide& side : st.PlanSides.Nodes) {
    Put(v, side.Start);
    Put(v, side.End);
    v.insert(v.end(), {side.Direction, side.RoofPitch, side.StartCornerDistance, side.EndCornerDistance,
                       double(side.StartCorner), double(side.EndCorner), double(side.GutterMember),
                       double(side.WallAtStart), double(side.GableAtEnd)});
  }
  for (const RoofSegment& s : st.RoofSegments.Nodes) {
    for (const Point3D& p : {s.EaveStart, s.EaveEnd, s.StartTop, s.EndTop}) Put(v, p);
    v.insert(v.end(), {s.Direction, s.Pitch, s.Run, s.TotalLength, s.StartBevel, s.EndEdgePitch,
                       double(s.Active), double(s.Proper), double(s.TopEdge), double(s.HipAtStart),
                       double(s.HipAtEnd), double(s.ValleyAtStart), double(s.WallAtStart), double(s.GableAtEnd),
                       double(s.StartRidge), double(s.EndRidge), double(s.StartMember), double(s.EndMember)});
    for (const Rafter& r : s.Rafters.Nodes) {
      Put(v, r.Foot);
      Put(v, r.Top);
      v.insert(v.end(), {double(r.Kind), r.Length, r.Pitch, r.FootCut, r.TopCut, double(r.MemberNumber)});
    }
  }
  for (const Ridge& r : st.Ridges.Nodes) {
    Put(v, r.FirstEnd);
    Put(v, r.SecondEnd);
    v.insert(v.end(), {r.Direction, r.Length, double(r.Valid), double(r.DoubleSided), double(r.MemberNumber)});
  }
  return v;
}

// Walks the sides from the plan start direction by their lengths and
// angles: how far the walk ends from where it began.
double PlanGap() {
  double x = 0, y = 0, direction = StructureTable.PlanStartAngle;
  bool first = true;
  for (const PlanSide& side : CurrentStructure().PlanSides.Nodes) {
    if (!first) direction += side.Angle - 180;
    first = false;
    x += side.Length * std::cos(direction * M_PI / 180);
    y += side.Length * std::sin(direction * M_PI / 180);
  }
  return std::hypot(x, y);
}

// The classes of a facet's start (against the facet before it) or end.
int EdgeClasses(const RoofSegment& s, bool start) {
  return start ? s.HipAtStart + s.ValleyAtStart + s.WallAtStart + s.GableAtStart
               : s.HipAtEnd + s.ValleyAtEnd + s.WallAtEnd + s.GableAtEnd;
}

// Every end of an active facet is a hip, a valley, a wall or a gable, but a
// joint straight on between two facets of one pitch, which is no edge.
void ExpectEveryEdgeClassed(const std::string& name) {
  LinkedList<RoofSegment>& ring = CurrentStructure().RoofSegments;
  for (const RoofSegment& s : ring.Nodes) {
    if (!s.Active) continue;
    for (bool start : {true, false}) {
      const RoofSegment& other = start ? RingPrevious(ring, s) : RingNext(ring, s);
      double corner = start ? s.Angle : other.Angle;
      SCOPED_TRACE(name + ", segment " + std::to_string(s.OwnNumber) + (start ? " start" : " end"));
      if (RealEqual(corner, 180) && other.Active) {
        EXPECT_EQ(EdgeClasses(s, start), 0);
        EXPECT_NEAR(s.Pitch, other.Pitch, 0.001);
      } else {
        EXPECT_EQ(EdgeClasses(s, start), 1);
      }
    }
  }
}

TEST_F(StructureTest, EveryDemoShapeBuildsAClosedPlanWhosePassesRunClean) {
  CompileDemoShapes();
  for (const DemoShape& shape : DemoShapes) {
    for (bool rightToLeft : {false, true}) {
      std::string name = std::string(shape.Name) + (rightToLeft ? ", right to left" : "");
      SCOPED_TRACE(name);
      ASSERT_TRUE(BuildFromShape(shape.Number, {shape.Parameter, 0, 0, 0, 0}, rightToLeft)) << ShapeFiles.Fault;
      Structure& s = CurrentStructure();
      EXPECT_EQ(s.SideCount, shape.Sides);
      EXPECT_EQ(CountListNodes(s.PlanSides), shape.Sides);
      EXPECT_EQ(CountListNodes(s.RoofSegments), shape.Sides);
      EXPECT_EQ(CountListNodes(s.Ridges), shape.Ridges);
      EXPECT_LT(PlanGap(), 0.01);
      // The sides' points chain round the ring.
      const PlanSide* previous = &s.PlanSides.Nodes.back();
      for (const PlanSide& side : s.PlanSides.Nodes) {
        EXPECT_NEAR(side.Start.X, previous->End.X, 0.01);
        EXPECT_NEAR(side.Start.Y, previous->End.Y, 0.01);
        previous = &side;
      }
      for (const Ridge& r : s.Ridges.Nodes) EXPECT_TRUE(r.Valid);
      // A conservatory's roof has facets, every one of them pitched.
      int facets = 0;
      for (const RoofSegment& g : s.RoofSegments.Nodes)
        if (g.Active) {
          ++facets;
          EXPECT_GT(g.Pitch, 10);
          EXPECT_LT(g.Pitch, 45);
        }
      EXPECT_EQ(facets > 0, shape.Number > 0);
      ExpectEveryEdgeClassed(name);

      AddRafters();
      RunRoofPasses();
      std::vector<double> once = DerivedGeometry();
      bool failed = false;
      UpdatePlanSides();
      UpdateRoofSegments();
      RebuildRidges(false, failed);
      EXPECT_FALSE(failed);
      RunRoofPasses();
      std::vector<double> twice = DerivedGeometry();
      ASSERT_EQ(once.size(), twice.size());
      for (std::size_t i = 0; i < once.size(); ++i) EXPECT_NEAR(once[i], twice[i], 1e-9) << "value " << i;
    }
  }
}

}  // namespace
}  // namespace kelvor
