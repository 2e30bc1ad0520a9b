#include "setupdata/product_systems.h"

#include "setupdata/unbuilt_sections.h"

namespace kelvor {

const RecordLayout ConsSystemLayout{"ConsSystemRec", 339, 339, 0};
const RecordLayout PLSystemLayout{"PLSystemRec", 344, 320, 6};

void ReadConsSystemDetails(SetupReader& in) { RefuseSectionRecords(in, 49); }
void WriteConsSystemDetails(SetupWriter& out) { WriteNoRecords(out, 49); }
void ReadPLSystemDetails(SetupReader& in) { RefuseSectionRecords(in, 50); }
void WritePLSystemDetails(SetupWriter& out) { WriteNoRecords(out, 50); }

}  // namespace kelvor
