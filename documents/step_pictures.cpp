/*
 * Prepares the picture of one production step and, for pictures beside the text, prints it. Each
 * step function clears the screen, sets the picture area in the caller's StepPicture and draws
 * only on a printing pass. The caller then hands the same StepPicture to PrintPictureBeside when
 * Beside is set. Areas, rows and page numbers are worked out on both passes, so the counting pass
 * reaches the same layout as the printing pass.
 */
#include "documents/step_pictures.h"

#include "documents/report_options.h"
#include "drawing/parts_list_plans.h"
#include "drawing/plan_pictures.h"
#include "drawing/raster_output.h"
#include "drawing/roof_pictures.h"
#include "drawing/window_picture.h"
#include "drivers/box_lines.h"
#include "drivers/output_channel.h"
#include "ui/screen.h"

namespace kelvor {

namespace {

// The two roof values differ by 32 alone, the bit that adds the positions.
constexpr uint16_t RoofFlags = 33154, RoofPositionFlags = 33186, PlanFlags = 20503, WindowFlags = 15;

// A roof or base plan of the parts list on a page of its own under the
// title block; a page buffer that cannot be had skips the page.
void PrintPlanPage(const TitleValues& title, bool printing, int mode) {
  if (printing) {
    PageBuffer page;
    bool failed = false;
    TitledPicturePage(page, title, failed);
    if (!failed) {
      bool outOfMemory = false;
      PartsListRoofPlan(&page, 0.1, 0.3, 0.9, 0.9, mode, true, outOfMemory);
    }
    // Freed on the failed path too, so both outcomes leave the buffer released.
    FreePageBuffer(page);
  }
  // Raised outside the printing test: a counted or skipped page takes a number as well, which
  // keeps "PAGE n OF m" consistent between the passes.
  ++Channel.PageNumber;
}

}  // namespace

double PictureAspect() {
  const double ratio = Channel.Metrics.PageRasterUnitRatio;
  return ratio > 0 ? ratio : 1;
}

void RoofStepPicture(const TitleValues& title, bool printing, bool ownPage, bool positions, int height,
                     StepPicture& picture) {
  ClearScreen();
  PicturePort& p = picture.Port;
  SetPicturePort(4, 4, 5, 5, 55, height, p);
  picture.Beside = !ownPage;
  if (ownPage)
    PrintPlanPage(title, printing, 0);
  else if (printing)
    DrawRoofPlanPicture(p.PictureLeft, p.PictureTop, p.PictureRight, p.PictureBottom,
                        positions ? RoofPositionFlags : RoofFlags, PictureAspect());
}

void JunctionStepPicture(const TitleValues& title, bool printing, bool ownPage, int top, StepPicture& picture) {
  ClearScreen();
  PicturePort& p = picture.Port;
  SetPicturePort(top, 5, 5, 5, 55, 8, p);
  picture.Beside = !ownPage;
  if (ownPage)
    PrintPlanPage(title, printing, 1);
  else if (printing)
    DrawPlanPicture(p.PictureLeft, p.PictureTop, p.PictureRight, p.PictureBottom, PlanFlags, PictureAspect());
}

void WindowStepPicture(ReportStep& step, bool printing, int height, StepPicture& picture) {
  ClearScreen();
  // Without boxes the picture stays as the caller passed it, so Beside keeps its earlier value.
  if (!step.Boxes) return;
  int top = 0, bottom = 0, left = 0, right = 0;
  // Measured with the same flags as the drawing below, so the margins fit what is drawn; the area
  // has to be set before drawing because it supplies the rectangle.
  SidePictureMargins(*step.Boxes, step.Window, WindowFlags, top, bottom, left, right);
  PicturePort& p = picture.Port;
  SetPicturePort(top + 1, bottom + 1, left + 2, right + 1, 55, height, p);
  if (printing)
    DrawSidePicture(*step.Boxes, p.PictureLeft, p.PictureTop, p.PictureRight, p.PictureBottom, step.Window,
                    WindowFlags, 1, PictureAspect());
  picture.Beside = true;
}

void PrintPictureBeside(const StepPicture& picture, bool printing, int& row) {
  const int style = ReportOptions.OuterLineStyle;
  if (printing) PrintBoxTop(style, 0);
  // One row goes to the box top before the raster and one to the bottom after it: from row 10 the
  // raster starts at 11, and if it leaves line at 31 the new row is 32.
  int32_t line = row + 1;
  bool failed = false;
  const PicturePort& p = picture.Port;
  PrintPageRaster(p.AreaLeft, p.AreaTop, p.AreaRight, p.AreaBottom, style, 0, nullptr, true, printing, line, failed);
  if (printing) PrintBoxBottom(style, 0);
  row = line + 1;
}

}  // namespace kelvor
