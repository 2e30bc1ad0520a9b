#pragma once
// The screen page on which the documents draw their pictures for the
// printer: the page not shown, taken over the whole screen, white where a
// picture is to be drawn (the printer prints its colour-0 pixels as dots).
#include "drivers/page_buffers.h"
#include "platform/graphics.h"

namespace kelvor {

// The hidden page made the drawing page over the whole screen; Saved keeps
// the viewport for EndPicturePage, which makes the shown page the drawing
// page again.
void StartPicturePage(platform::ViewportSettings& saved);
void EndPicturePage(const platform::ViewportSettings& saved);
// The whole drawing page white.
void ClearPicturePage();

// A document call's page buffer; false, with Aborted set (the run ends),
// when its memory cannot be had.
bool NewDocumentPage(PageBuffer& page, bool& aborted);

}  // namespace kelvor
