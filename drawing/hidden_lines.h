#pragma once
// The hidden-line view: the eye and the camera matrix, the projection of a
// 3D model (parallel or in perspective) and the flat drawing made from it,
// as a wire frame, as the front faces of one convex body, or with every edge
// clipped against every face. The full view shows its progress and stops on
// Escape, keeping the edges finished.
//
// View coordinates: the view matrix takes the model into them; the eye is
// the point (0, 0, -ViewDistance). Perspective positions are tenths of a
// screen pixel about the perspective centre.
#include <array>
#include <cstdint>

#include "drawing/display_list.h"
#include "drawing/model_3d.h"
#include "drawing/view_options.h"
#include "foundation/degree_maths.h"

namespace kelvor {

struct HiddenLineState {
  Point3D ViewEye;            // the eye in model coordinates
  int16_t ViewAzimuth = 0;    // degrees 0-359, from BuildViewMatrix
  int16_t ViewElevation = 0;  // the tilt about X, degrees, set by the 3D view
  double ViewDistance = 0;    // the eye's horizontal distance: the perspective distance
  TransformMatrix CameraMatrix;
  // Model to view coordinates: composed by the 3D view and the sheets from
  // the camera matrix and their own turns, or taken from a layout box.
  TransformMatrix ViewMatrix;
  std::array<TransformMatrix, 4> WorkMatrices;  // filled by the 3D view
  int32_t PerspectiveCentreX = 0;
  int32_t PerspectiveCentreY = 0;
  Model3DPtr CurrentModel;
  DisplayListPtr MainDisplayList;
};
extern HiddenLineState HiddenLine;

// Start-up: the matrices 4 x 4, elevation 0, eye height 1800, no model and
// no drawing.
void InitHiddenLine();
// The perspective centre from the drawing area: half its width and a third
// of its height, in tenths of a pixel.
void SetViewAspect();
// The default eye: X 0 and Z -9000, the height kept.
void ResetViewEye();
// ViewAzimuth and ViewDistance from the eye, and M the camera matrix from
// them, the eye height and ViewElevation. An eye on the vertical axis keeps
// the azimuth it had.
void BuildViewMatrix(const Point3D& eye, TransformMatrix& m);

// The vertex's rounded coordinates through ViewMatrix.
Point3D ViewVertex(const ModelVertex& v);
// Projects every vertex; a vertex nearer the eye than 1 mm is projected as
// if it were 1 mm away. Nothing for a null model.
void ProjectModel(Model3D* m, bool parallel);

// Replaces List by the drawing of the projected model: a wire frame when
// toggle 1 is set; the front faces when at most one structure is in the
// table, toggles 7-13 are clear, Force is false and the model is simple;
// else the full hidden-line view. Memory running short sets OutOfMemory and
// Cancelled; Escape during the full view sets Cancelled.
void HiddenLineView(Model3D* m, DisplayListPtr& list, const DrawingToggles& toggles, bool force, bool& outOfMemory,
                    bool& cancelled);

// Scales and moves the entities of an in-memory list so that its extent
// fills the rectangle with one scale for both axes, centred. An axis of
// zero extent is centred at scale 1; an empty or spilled list is left alone.
void FitDisplayList(DisplayList* l, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Maps the list's extent onto the rectangle, each axis with its own scale
// (scale 1, centred, for an axis of zero extent).
void MapDisplayList(DisplayList* l, double x1, double y1, double x2, double y2);

// The key bar of the design editor that opened the 3D view.
void ShowEditorKeyBar();

}  // namespace kelvor
