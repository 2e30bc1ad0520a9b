#pragma once
// The 3D model every picture starts from: an edge-and-face model in
// millimetres of shared vertices, shared edges and numbered groups. A group
// is one flat piece of the building (a wall panel, a frame member, a pane, a
// course, a roof facet) with its loose edges, its outline and its numbered
// faces (the holes cut into it). The wall, window, base and roof builders add
// edges in world coordinates or in the frame of the plan side being drawn;
// the hidden-line view turns the model into a display list.
//
// World coordinates: X and Z span the plan, Y is minus the height above the
// structure's level 0 (it grows downwards, as screen rows do). Side-local
// coordinates: x along the plan side, y down from the side's height datum,
// z the depth across the side. A structure whose sides run right to left is
// drawn mirrored.
//
// Every list grows at its head: vertices and edges are kept newest first,
// and a face's first link is the edge linked last (the hidden-line view
// takes a group's plane from the first two links of its outline). A point
// within 1 mm on each axis of an existing vertex reuses the newest such
// vertex; an edge between two vertices already joined reuses the newest such
// edge above the caller's search bound.
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "foundation/degree_maths.h"
#include "model/structures.h"

namespace kelvor {

struct ModelEdge;

struct ModelVertex {
  // The coordinates rounded to whole millimetres (halves away from zero),
  // which the hidden-line view projects.
  int32_t RoundedX = 0;
  int32_t RoundedY = 0;
  int32_t RoundedZ = 0;
  // The coordinates as passed in.
  double X = 0;
  double Y = 0;
  double Z = 0;
  // The latest projection of the vertex (ProjectModel): its place in view
  // coordinates and its projected position.
  Point3D View;
  double ScreenX = 0;
  double ScreenY = 0;
  int64_t Serial = 0;                // order of creation, from 1
  std::vector<ModelEdge*> Edges;     // the edges that end here, oldest first
};

struct ModelEdge {
  ModelVertex* A = nullptr;  // never the same vertex as B
  ModelVertex* B = nullptr;
  int16_t Pen = 0;  // 1 outlines, 2 joints, 0 hidden edges that close a face, above 2 a label number + 2
  uint8_t Drawn = 0;      // work mark of the output stage; cleared by ClearEdgeMarks
  uint8_t LineStyle = 0;  // not 0: marked for dimensioning, drawn in the second style
  int64_t Serial = 0;     // order of creation, from 1
};

// A face: its edges, the one linked last first.
struct ModelFace {
  std::deque<ModelEdge*> Links;
};

struct ModelGroup {
  uint8_t GroupFlag = 0;               // set by any edge added with the group flag on
  std::deque<ModelEdge*> LooseEdges;   // edges of the group in no face, newest first
  std::unique_ptr<ModelFace> Outline;  // null until the first outline edge
  std::vector<ModelFace> Faces;        // face n at Faces[n - 1]: the holes in the outline
  uint8_t FacingResult = 0;            // work byte of the hidden-line view
};

struct Model3D {
  uint8_t Simple = 1;  // cleared by wall builders for shapes the front-face view cannot draw
  std::deque<ModelVertex> Vertices;  // newest first
  std::deque<ModelEdge> Edges;       // newest first: Edges.front() is the head
  std::vector<ModelGroup> Groups;    // group n at Groups[n - 1]; the group count is their number
  int64_t Charge = 0;                // what the records hold in the heap budget
  int64_t VerticesMade = 0;
  int64_t EdgesMade = 0;
  // The vertices by the whole-millimetre cell of their coordinates, for the
  // search of a vertex within 1 mm.
  std::unordered_map<uint64_t, std::vector<ModelVertex*>> VertexCells;

  Model3D() = default;
  Model3D(const Model3D&) = delete;
  Model3D& operator=(const Model3D&) = delete;
  ~Model3D();
};

// Null means no model.
using Model3DPtr = std::unique_ptr<Model3D>;

// The globals of a model build. The side frame: the world point where
// side-local x and z are 0, the direction of the side and the height datum
// subtracted from side-local y.
struct ModelBuildState {
  double SideOriginX = 0;
  double SideOriginZ = 0;
  double SideCos = 1;
  double SideSin = 0;
  double HeightDatum = 0;
  // The builders number groups GroupBase + GroupIndex; a drawing starts both
  // at 0.
  uint16_t GroupBase = 0;
  uint16_t GroupIndex = 0;
};
extern ModelBuildState ModelBuild;

// A new model in M (any old one freed): simple, empty, no groups. False,
// with M null, when memory for it is short.
bool NewModel3D(Model3DPtr& m);
// Frees every record of the model; M becomes null.
void FreeModel3D(Model3DPtr& m);
// Clears the drawn mark of every edge; nothing for a null model.
void ClearEdgeMarks(Model3D* m);
// The head of the edge list, the search bound a builder remembers at the
// start of a piece; null for an empty or null model.
ModelEdge* ModelEdgeHead(Model3D* m);
// Group N (from 1) of the model, face N of a group; null outside them.
ModelGroup* ModelGroupAt(Model3D* m, int32_t n);
ModelFace* ModelFaceAt(ModelGroup* g, int32_t n);

// Adds the edge (X1, Y1, Z1)-(X2, Y2, Z2), world coordinates, to the model,
// making the model first when M is null, and links it: to face Face of group
// Group when Face is above 0, else to the group's outline when Outline is
// set, else to its loose edges; group 0 links it nowhere. Groups and faces
// are created up to the numbers asked. Mirrored structures negate X and Z;
// every point is lowered by 10 mm. True when the edge is in the model and
// linked. An edge whose ends fall on one vertex adds nothing and gives false.
// When memory runs short OutOfMemory is set and the whole model freed; while
// it stays set every addition gives false and leaves M null.
bool AddModelEdge(uint16_t group, uint16_t face, int16_t pen, bool outline, uint8_t lineStyle, double x1, double y1,
                  double z1, double x2, double y2, double z2, bool groupFlag, const ModelEdge* searchBound,
                  Model3DPtr& m, bool& outOfMemory);
// The same with side-local points, taken through SideToWorld with the side
// origin.
bool AddSideEdge(uint16_t group, uint16_t face, int16_t pen, bool outline, uint8_t lineStyle, double x1, double y1,
                 double z1, double x2, double y2, double z2, bool groupFlag, const ModelEdge* searchBound,
                 Model3DPtr& m, bool& outOfMemory);

// Side-local (x, y, z) about the origin (X0, Z0) to world (X, Y, Z), and its
// exact inverse, with the side frame's direction and height datum.
Point3D SideToWorld(double x0, double z0, double x, double y, double z);
Point3D WorldToSide(double x0, double z0, double wx, double wy, double wz);

// Sets the side frame's direction from the side and stores the side's two
// corner points in 3D, for the current structure.
void SetSideCorners3D(PlanSide& side);

}  // namespace kelvor
