/*
 * Moves drawing to page 1 while page 0 stays on the screen, so a picture can be built unseen;
 * StartPicturePage must be followed by EndPicturePage with the same saved viewport.
 */
#include "documents/picture_page.h"

namespace kelvor {

namespace {
constexpr int PaperColour = 15;
}

void StartPicturePage(platform::ViewportSettings& saved) {
  saved = platform::GetViewport();
  platform::SetVisualPage(0);
  platform::SetActivePage(1);
  platform::SetViewport(0, 0, platform::GetMaxX(), platform::GetMaxY(), true);
}

void EndPicturePage(const platform::ViewportSettings& saved) {
  platform::SetActivePage(0);
  platform::SetViewport(saved.Left, saved.Top, saved.Right, saved.Bottom, saved.Clip);
}

void ClearPicturePage() {
  platform::SetFillStyle(platform::FillStyle::Solid, PaperColour);
  platform::Bar(0, 0, platform::GetMaxX(), platform::GetMaxY());
}

bool NewDocumentPage(PageBuffer& page, bool& aborted) {
  bool failed = false;
  NewPageBuffer(page, failed);
  // Aborted is raised here but not cleared, so an earlier abort outlives a successful allocation.
  if (failed) aborted = true;
  return !failed;
}

}  // namespace kelvor
