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

using test::DerivedGeometry;
using test::PlanGap;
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
