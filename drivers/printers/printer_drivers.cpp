/*
 * Enters the printers in the operation table by name, giving each its start, end and two raster
 * operations. Models that differ only in their start or end codes share raster functions, and
 * printers with nothing to send at the end of a job get NoPrinterOperation.
 */
#include "drivers/printers/printer_drivers.h"

#include "drivers/output_channel.h"
#include "drivers/output_jobs.h"
#include "drivers/printers/canon_iso_printer.h"
#include "drivers/printers/epson_printers.h"
#include "drivers/printers/hp_printers.h"
#include "drivers/printers/ibm_printers.h"

namespace kelvor {

void InitPrinterDrivers() {
  // Registration takes the drawing raster before the page raster.
  RegisterPrinter("Epson MX/FX 9 pin", Epson9PinStart, Epson9PinEnd, Epson9PinDrawingRaster, Epson9PinPageRaster);
  // A new printer belongs after the last entry, because one inserted between these would shift the
  // numbers that device records refer to.
  RegisterPrinter("Hewlett Packard DeskJet", DeskJetStart, HpPrinterEnd, DeskJetDrawingRaster, DeskJetPageRaster);
  RegisterPrinter("Epson LQ 24 pin", Epson24PinStart, Epson24PinEnd, Epson24PinDrawingRaster, Epson24PinPageRaster);
  // Same four operations as the entry above; only the name and number differ.
  RegisterPrinter("Canon Bubble Jet - Epson Mode", Epson24PinStart, Epson24PinEnd, Epson24PinDrawingRaster,
                  Epson24PinPageRaster);
  RegisterPrinter("IBM Graphics Printer", IbmGraphicsStart, NoPrinterOperation, IbmGraphicsDrawingRaster,
                  IbmGraphicsPageRaster);
  RegisterPrinter("Hewlett Packard Laser Jet", LaserJetStart, HpPrinterEnd, LaserJetDrawingRaster,
                  LaserJetPageRaster);
  RegisterPrinter("IBM Pro-Printer", ProprinterStart, NoPrinterOperation, ProprinterDrawingRaster,
                  ProprinterPageRaster);
  // Only the start differs from the Pro-Printer's, to set other draft and quality codes.
  RegisterPrinter("Canon Bubble Jet - IBM Mode", CanonBubbleJetIbmStart, NoPrinterOperation, ProprinterDrawingRaster,
                  ProprinterPageRaster);
  RegisterPrinter("Canon Laser Beam", CanonIsoStart, CanonIsoEnd, CanonIsoDrawingRaster, CanonIsoPageRaster);
  RegisterPrinter("IBM Laser Printer", IbmLaserStart, NoPrinterOperation, IbmLaserDrawingRaster, IbmLaserPageRaster);
  // The 24-pin rasters work here because this start loads the same metrics as the Epson LQ's.
  RegisterPrinter("Canon Laser Beam - Epson LQ Mode", CanonLqModeStart, CanonLqModeEnd, Epson24PinDrawingRaster,
                  Epson24PinPageRaster);
}

}  // namespace kelvor
