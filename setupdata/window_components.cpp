#include "setupdata/window_components.h"

#include "setupdata/unbuilt_sections.h"

namespace kelvor {

void ReadBeadDetails(SetupReader& in) { RefuseSectionRecords(in, 9); }
void WriteBeadDetails(SetupWriter& out) { WriteNoRecords(out, 9); }
void ReadGasketDetails(SetupReader& in) { RefuseSectionRecords(in, 10); }
void WriteGasketDetails(SetupWriter& out) { WriteNoRecords(out, 10); }
void ReadReinDetails(SetupReader& in) { RefuseSectionRecords(in, 11); }
void WriteReinDetails(SetupWriter& out) { WriteNoRecords(out, 11); }
void ReadExtDetails(SetupReader& in) { RefuseSectionRecords(in, 12); }
void WriteExtDetails(SetupWriter& out) { WriteNoRecords(out, 12); }
void ReadFurnDetails(SetupReader& in) { RefuseSectionRecords(in, 13); }
void WriteFurnDetails(SetupWriter& out) { WriteNoRecords(out, 13); }
void ReadHingeDetails(SetupReader& in) { RefuseSectionRecords(in, 14); }
void WriteHingeDetails(SetupWriter& out) { WriteNoRecords(out, 14); }
void ReadOpenerDetails(SetupReader& in) { RefuseSectionRecords(in, 15); }
void WriteOpenerDetails(SetupWriter& out) { WriteNoRecords(out, 15); }
void ReadSillDetails(SetupReader& in) { RefuseSectionRecords(in, 16); }
void WriteSillDetails(SetupWriter& out) { WriteNoRecords(out, 16); }
void ReadBrickDetails(SetupReader& in) { RefuseSectionRecords(in, 23); }
void WriteBrickDetails(SetupWriter& out) { WriteNoRecords(out, 23); }
void ReadPackerDetails(SetupReader& in) { RefuseSectionRecords(in, 24); }
void WritePackerDetails(SetupWriter& out) { WriteNoRecords(out, 24); }
void ReadPivotDetails(SetupReader& in) { RefuseSectionRecords(in, 25); }
void WritePivotDetails(SetupWriter& out) { WriteNoRecords(out, 25); }
void ReadBPDetails(SetupReader& in) { RefuseSectionRecords(in, 26); }
void WriteBPDetails(SetupWriter& out) { WriteNoRecords(out, 26); }
void ReadCPDetails(SetupReader& in) { RefuseSectionRecords(in, 27); }
void WriteCPDetails(SetupWriter& out) { WriteNoRecords(out, 27); }
void ReadFinishDetails(SetupReader& in) { RefuseSectionRecords(in, 28); }
void WriteFinishDetails(SetupWriter& out) { WriteNoRecords(out, 28); }
void ReadFurnTypes(SetupReader& in) { RefuseSectionRecords(in, 30); }
void WriteFurnTypes(SetupWriter& out) { WriteNoRecords(out, 30); }
bool InFinishSubList(const PickListNode&) { return false; }

}  // namespace kelvor
