#pragma once
// The glass sections of the setup file (spacers, glass unit types, glass
// styles, glass price lists) and the panel file KELVOR.PAN.
#include <cstdint>

#include "platform/dos_files.h"
#include "setupdata/setup_file.h"
#include "setupdata/setup_records.h"

namespace kelvor {

// A price line of a glass price-list row: its record size, and the offset of
// the row's lines-present flag.
constexpr int64_t GlassPriceLineBytes = 168;
constexpr int GlassPriceListHas = 8;

void ReadSpacerDetails(SetupReader& in);
void WriteSpacerDetails(SetupWriter& out);
void ReadUnitTypeDetails(SetupReader& in);
void WriteUnitTypeDetails(SetupWriter& out);
void ReadGSDetails(SetupReader& in);
void WriteGSDetails(SetupWriter& out);
void ReadGlassPLS(SetupReader& in);
void WriteGlassPLS(SetupWriter& out);

// The panel directory of the panel file: one entry and one name per panel.
void ReadPanelPU(platform::DosFile& panels);
// Loads panel N's lines once; N becomes 0 when the file has no panel N (or
// no panel file is given).
void LoadPanel(platform::DosFile* panels, int32_t& n);

}  // namespace kelvor
