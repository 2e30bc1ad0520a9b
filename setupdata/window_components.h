#pragma once
// The window component sections of the setup file: beads, gaskets,
// reinforcing, extrusions, furniture, hinges, opener details, sills, brick
// bases, packers, pivots, bay poles, connecting pieces, finishes and
// furniture types.
#include "foundation/pick_lists.h"
#include "setupdata/setup_file.h"
#include "setupdata/setup_records.h"

namespace kelvor {

void ReadBeadDetails(SetupReader& in);
void WriteBeadDetails(SetupWriter& out);
void ReadGasketDetails(SetupReader& in);
void WriteGasketDetails(SetupWriter& out);
void ReadReinDetails(SetupReader& in);
void WriteReinDetails(SetupWriter& out);
void ReadExtDetails(SetupReader& in);
void WriteExtDetails(SetupWriter& out);
void ReadFurnDetails(SetupReader& in);
void WriteFurnDetails(SetupWriter& out);
void ReadHingeDetails(SetupReader& in);
void WriteHingeDetails(SetupWriter& out);
void ReadOpenerDetails(SetupReader& in);
void WriteOpenerDetails(SetupWriter& out);
void ReadSillDetails(SetupReader& in);
void WriteSillDetails(SetupWriter& out);
void ReadBrickDetails(SetupReader& in);
void WriteBrickDetails(SetupWriter& out);
void ReadPackerDetails(SetupReader& in);
void WritePackerDetails(SetupWriter& out);
void ReadPivotDetails(SetupReader& in);
void WritePivotDetails(SetupWriter& out);
void ReadBPDetails(SetupReader& in);
void WriteBPDetails(SetupWriter& out);
void ReadCPDetails(SetupReader& in);
void WriteCPDetails(SetupWriter& out);
void ReadFinishDetails(SetupReader& in);
void WriteFinishDetails(SetupWriter& out);
void ReadFurnTypes(SetupReader& in);
void WriteFurnTypes(SetupWriter& out);

// Whether the finish of a finish name-list node belongs to the finish sub-list.
bool InFinishSubList(const PickListNode& node);

}  // namespace kelvor
