#pragma once
// The IBM printers: the Graphics Printer, the Pro-Printer (also the Canon
// Bubble Jet in IBM mode, with a start of its own for its print modes) and
// the IBM laser printer. None of them sends anything at the end of a job:
// their end is the channel's NoPrinterOperation.
namespace kelvor {

bool IbmGraphicsStart();
bool IbmGraphicsPageRaster();
bool IbmGraphicsDrawingRaster();

bool ProprinterStart();
bool ProprinterPageRaster();
bool ProprinterDrawingRaster();
bool CanonBubbleJetIbmStart();

bool IbmLaserStart();
bool IbmLaserPageRaster();
bool IbmLaserDrawingRaster();

}  // namespace kelvor
