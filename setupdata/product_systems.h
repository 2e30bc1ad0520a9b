#pragma once
// The product-system sections of the setup file: structure types
// (conservatories, bays, house walls) and window systems.
#include "setupdata/setup_file.h"
#include "setupdata/setup_records.h"

namespace kelvor {

// The structure-type and window-system records; the offsets of their fields
// are fixed.
extern const RecordLayout ConsSystemLayout;
extern const RecordLayout PLSystemLayout;
constexpr int ConsCommentName = 4;
constexpr int PLCommentName = 4;

void ReadConsSystemDetails(SetupReader& in);
void WriteConsSystemDetails(SetupWriter& out);
void ReadPLSystemDetails(SetupReader& in);
void WritePLSystemDetails(SetupWriter& out);

}  // namespace kelvor
