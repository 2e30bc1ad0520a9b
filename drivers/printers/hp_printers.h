#pragma once
// The Hewlett Packard printers in their page-description language: the
// DeskJet and the LaserJet. Their rasters send rows of dots, each row moving
// the paper by itself; a band without dots moves it one text line.
namespace kelvor {

bool DeskJetStart();
bool DeskJetPageRaster();
bool DeskJetDrawingRaster();

bool LaserJetStart();
bool LaserJetPageRaster();
bool LaserJetDrawingRaster();

// The printer reset that ends a job on either.
bool HpPrinterEnd();

}  // namespace kelvor
