#pragma once
// The Canon laser printer in its ISO command set: escape-bracket sequences,
// and raster images sent as one block a band, printed at the current
// position while the band's line feed moves the paper.
namespace kelvor {

bool CanonIsoStart();
bool CanonIsoEnd();
bool CanonIsoPageRaster();
bool CanonIsoDrawingRaster();

}  // namespace kelvor
