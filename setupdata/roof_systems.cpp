#include "setupdata/roof_systems.h"

#include "setupdata/unbuilt_sections.h"

namespace kelvor {

const RecordLayout RoofSystemLayout{"RoofSystemRec", 890, 630, 65};

void ReadRoofS(SetupReader& in) { RefuseSectionRecords(in, 48); }
void WriteRoofS(SetupWriter& out) { WriteNoRecords(out, 48); }

}  // namespace kelvor
