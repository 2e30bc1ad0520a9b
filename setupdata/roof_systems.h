#pragma once
// The roof systems section of the setup file, and the new and deleted roof
// systems of the setup screens.
//
// The roof-system record is addressed field by field by other code (question
// scripts change it by offset, a structure keeps a copy), so its offsets are
// fixed; the names below are its fields.
#include <cstdint>
#include <string>

#include "setupdata/setup_file.h"
#include "setupdata/setup_records.h"

namespace kelvor {

extern const RecordLayout RoofSystemLayout;

namespace RoofSystemRec {
constexpr int PrepTimes = 4;
constexpr int UnitType = 6;
constexpr int GlassType = 8;
constexpr int Finish = 10;
constexpr int RidgeRWP = 12;
constexpr int RidgeRafterA = 14;
constexpr int RidgeRafterB = 16;
constexpr int RidgeRafters = 18;  // ten pairs (first side, second side)
constexpr int RidgeValues = 58;   // five reals
constexpr int WallPlateRWP = 88;
constexpr int WallPlateRafterA = 90;
constexpr int WallPlateRafterB = 92;
constexpr int WallPlateRafters = 94;  // ten pairs
constexpr int WallPlateValues = 134;  // five reals
constexpr int BellEnd = 164;
constexpr int Hips = 166;          // two
constexpr int SplayRafters = 170;  // seven pairs
constexpr int SplayValues = 198;   // three reals
constexpr int ValleyPivots = 216;  // three
constexpr int ValleyChoice = 222;
constexpr int Valley = 224;
constexpr int Options = 226;  // eleven flags, 226 to 236
constexpr int MainValues = 237;
constexpr int LabourValue0 = 249;
constexpr int LabourMarkup = 255;
constexpr int RateSegment = 261;
constexpr int LabourRates = 267;
constexpr int Pivot = 339;
constexpr int MainChoice = 341;
constexpr int MainValues2 = 343;
constexpr int EavesBeamValue = 355;
constexpr int BoxGutterValue = 361;
constexpr int DentilRailValue = 367;
constexpr int GutterValue = 373;
constexpr int SpacingFlags = 379;
constexpr int AddDistributionAllowance = 381;
constexpr int Spacing = 382;
constexpr int DistributionAllowance = 472;
constexpr int DentilRailFlags = 550;
constexpr int EavesBeamFlags = 554;
constexpr int BoxGutterFlags = 558;
constexpr int GutterFlags = 562;
constexpr int CommentName = 566;
constexpr int ScriptName = 579;
constexpr int HeightAdd = 592;
constexpr int RoofLightValues = 598;
constexpr int FlatRoof = 610;
constexpr int RoofLights = 612;
constexpr int EavesBeam = 616;
constexpr int BoxGutter = 618;
constexpr int DentilRail = 620;
constexpr int GutterCorner = 622;
constexpr int Gutter = 624;
constexpr int DownPipes = 626;
constexpr int Lists = 630;  // 65 item-link lists
}  // namespace RoofSystemRec

// The lowest and highest pitch a roof system's facets may have, which the
// roof editors check.
constexpr int RoofLowestPitch = RoofSystemRec::MainValues;
constexpr int RoofHighestPitch = RoofSystemRec::MainValues + 6;

constexpr int RoofCommentName = RoofSystemRec::CommentName;
constexpr int RoofScriptName = RoofSystemRec::ScriptName;

struct SectionForm;
// The file form of one roof system: 89 lines, "BLANK" and an empty line.
const SectionForm& RoofSystemForm();

// Reads the section into the roof-system table, its name list and the
// script-entry table, loading each system's question script.
void ReadRoofS(SetupReader& in);
void WriteRoofS(SetupWriter& out);

// The defaults of a new roof system: every field 0, empty or off except
// option flags 231 and 235, spacing flag 379, the first flag of the dentil
// rail, eaves beam, box gutter and gutter pages, spacing value 388 (99999)
// and roof-light value 598 (500).
void InitRoofSystem(SetupRecord& rec);
// Appends a new roof system (defaults, the name, no question script) to the
// tables in list form and gives its number.
int32_t AppendRoofSystem(const std::string& fullName);
// Removes roof system N with its name and its script entry (list form).
void DeleteRoofSystem(int32_t n);

}  // namespace kelvor
