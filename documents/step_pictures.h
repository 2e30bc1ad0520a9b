#pragma once
// The pictures of the production documents' steps: the roof plan, the
// structure's plan or the window's elevation drawn on the screen into a
// picture area and printed beside the text in a box, or the parts list's
// roof or base plan on a page of its own under the title block.
#include "documents/report_run.h"
#include "documents/title_block.h"
#include "drivers/raster_bands.h"

namespace kelvor {

struct StepPicture {
  PicturePort Port;
  bool Beside = false;  // printed beside the text, else none or its own page
};

// The roof step's picture: with OwnPage the roof from above on a page of
// its own (the page number raised), else the roof plan drawn for printing
// beside the text, Height lines high, its positions lettered with
// Positions.
void RoofStepPicture(const TitleValues& title, bool printing, bool ownPage, bool positions, int height,
                     StepPicture& picture);
// The side-junction step's: the base from above on its own page, or the
// plan from Top lines down.
void JunctionStepPicture(const TitleValues& title, bool printing, bool ownPage, int top, StepPicture& picture);
// The window step's elevation with its chains, Height lines high.
void WindowStepPicture(ReportStep& step, bool printing, int height, StepPicture& picture);
// The drawn picture printed in the frame between a box top and bottom;
// Row advanced by its lines.
void PrintPictureBeside(const StepPicture& picture, bool printing, int& row);
// The aspect that keeps a printed picture's shape on the page raster.
double PictureAspect();

}  // namespace kelvor
