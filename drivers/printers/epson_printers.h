#pragma once
// The Epson ESC/P printers: the 9-pin MX/FX, the 24-pin LQ (also the Canon
// Bubble Jet in Epson mode), and the Canon laser in its Epson LQ emulation,
// which rasters as the 24-pin printer but switches the emulation on at the
// start of a job and off at its end.
namespace kelvor {

bool Epson9PinStart();
bool Epson9PinEnd();
bool Epson9PinPageRaster();
bool Epson9PinDrawingRaster();

bool Epson24PinStart();
bool Epson24PinEnd();
bool Epson24PinPageRaster();
bool Epson24PinDrawingRaster();

bool CanonLqModeStart();
bool CanonLqModeEnd();

}  // namespace kelvor
