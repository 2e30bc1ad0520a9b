#include "setupdata/glass_sections.h"

#include "setupdata/unbuilt_sections.h"

namespace kelvor {

void ReadSpacerDetails(SetupReader& in) { RefuseSectionRecords(in, 19); }
void WriteSpacerDetails(SetupWriter& out) { WriteNoRecords(out, 19); }
void ReadUnitTypeDetails(SetupReader& in) { RefuseSectionRecords(in, 20); }
void WriteUnitTypeDetails(SetupWriter& out) { WriteNoRecords(out, 20); }
void ReadGSDetails(SetupReader& in) { RefuseSectionRecords(in, 21); }
void WriteGSDetails(SetupWriter& out) { WriteNoRecords(out, 21); }
void ReadGlassPLS(SetupReader& in) { RefuseSectionRecords(in, 22); }
void WriteGlassPLS(SetupWriter& out) { WriteNoRecords(out, 22); }
void ReadPanelPU(platform::DosFile&) {}
void LoadPanel(platform::DosFile*, int32_t& n) { n = 0; }

}  // namespace kelvor
