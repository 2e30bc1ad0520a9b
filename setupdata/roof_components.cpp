#include "setupdata/roof_components.h"

#include "setupdata/unbuilt_sections.h"

namespace kelvor {

void ReadPrepTimesListDetails(SetupReader& in) { RefuseSectionRecords(in, 32); }
void WritePrepTimesListDetails(SetupWriter& out) { WriteNoRecords(out, 32); }
void ReadBEDetails(SetupReader& in) { RefuseSectionRecords(in, 36); }
void WriteBEDetails(SetupWriter& out) { WriteNoRecords(out, 36); }
void ReadR_WPDetails(SetupReader& in) { RefuseSectionRecords(in, 37); }
void WriteR_WPDetails(SetupWriter& out) { WriteNoRecords(out, 37); }
void ReadValleyDetails(SetupReader& in) { RefuseSectionRecords(in, 38); }
void WriteValleyDetails(SetupWriter& out) { WriteNoRecords(out, 38); }
void ReadHipDetails(SetupReader& in) { RefuseSectionRecords(in, 39); }
void WriteHipDetails(SetupWriter& out) { WriteNoRecords(out, 39); }
void ReadOHVDetails(SetupReader& in) { RefuseSectionRecords(in, 40); }
void WriteOHVDetails(SetupWriter& out) { WriteNoRecords(out, 40); }
void ReadEavesBeamDetails(SetupReader& in) { RefuseSectionRecords(in, 41); }
void WriteEavesBeamDetails(SetupWriter& out) { WriteNoRecords(out, 41); }
void ReadDentilRailDetails(SetupReader& in) { RefuseSectionRecords(in, 42); }
void WriteDentilRailDetails(SetupWriter& out) { WriteNoRecords(out, 42); }
void ReadRLDetails(SetupReader& in) { RefuseSectionRecords(in, 43); }
void WriteRLDetails(SetupWriter& out) { WriteNoRecords(out, 43); }
void ReadGutterDetails(SetupReader& in) { RefuseSectionRecords(in, 44); }
void WriteGutterDetails(SetupWriter& out) { WriteNoRecords(out, 44); }
void ReadGutterCornerDetails(SetupReader& in) { RefuseSectionRecords(in, 45); }
void WriteGutterCornerDetails(SetupWriter& out) { WriteNoRecords(out, 45); }
void ReadDownPipeDetails(SetupReader& in) { RefuseSectionRecords(in, 46); }
void WriteDownPipeDetails(SetupWriter& out) { WriteNoRecords(out, 46); }
void ReadFRDetails(SetupReader& in) { RefuseSectionRecords(in, 47); }
void WriteFRDetails(SetupWriter& out) { WriteNoRecords(out, 47); }

}  // namespace kelvor
