#pragma once
// The roof systems section of the setup file, and the new and deleted roof
// systems of the setup screens.
#include <cstdint>

#include "setupdata/setup_file.h"
#include "setupdata/setup_records.h"

namespace kelvor {

// The roof-system record; the offsets of its fields are fixed.
extern const RecordLayout RoofSystemLayout;
constexpr int RoofCommentName = 566;
constexpr int RoofScriptName = 579;

void ReadRoofS(SetupReader& in);
void WriteRoofS(SetupWriter& out);

}  // namespace kelvor
