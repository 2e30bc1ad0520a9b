#pragma once
// The roof component sections of the setup file: preparation-time lists,
// bell-ends, ridges and wall-plates, valleys, hips, rafters, eaves beams and
// box gutters, dentil rails, roof lights, gutters, gutter corners, downpipes
// and flat roofing.
#include "setupdata/setup_file.h"
#include "setupdata/setup_records.h"

namespace kelvor {

void ReadPrepTimesListDetails(SetupReader& in);
void WritePrepTimesListDetails(SetupWriter& out);
void ReadBEDetails(SetupReader& in);
void WriteBEDetails(SetupWriter& out);
void ReadR_WPDetails(SetupReader& in);
void WriteR_WPDetails(SetupWriter& out);
void ReadValleyDetails(SetupReader& in);
void WriteValleyDetails(SetupWriter& out);
void ReadHipDetails(SetupReader& in);
void WriteHipDetails(SetupWriter& out);
void ReadOHVDetails(SetupReader& in);
void WriteOHVDetails(SetupWriter& out);
void ReadEavesBeamDetails(SetupReader& in);
void WriteEavesBeamDetails(SetupWriter& out);
void ReadDentilRailDetails(SetupReader& in);
void WriteDentilRailDetails(SetupWriter& out);
void ReadRLDetails(SetupReader& in);
void WriteRLDetails(SetupWriter& out);
void ReadGutterDetails(SetupReader& in);
void WriteGutterDetails(SetupWriter& out);
void ReadGutterCornerDetails(SetupReader& in);
void WriteGutterCornerDetails(SetupWriter& out);
void ReadDownPipeDetails(SetupReader& in);
void WriteDownPipeDetails(SetupWriter& out);
void ReadFRDetails(SetupReader& in);
void WriteFRDetails(SetupWriter& out);

}  // namespace kelvor
