#pragma once
// The product-system sections of the setup file: structure types
// (conservatories, bays, house walls) and window systems.
#include <cstdint>
#include <vector>

#include "setupdata/setup_file.h"
#include "setupdata/setup_records.h"

namespace kelvor {

// The structure-type and window-system records; the offsets of their fields
// are fixed, since the design model, the calculation and the setup screens
// address them by offset.
extern const RecordLayout ConsSystemLayout;
extern const RecordLayout PLSystemLayout;

// Structure type (339 bytes, no item-link lists).
namespace ConsSystemRec {
constexpr int CommentName = 4;  // Text12: the type's comment text
constexpr int ShapeNumber = 17;
constexpr int PrepTimes1 = 19;
constexpr int PrepTimes2 = 21;
constexpr int PrepTimes3 = 23;
constexpr int RoofChoice = 25;
constexpr int Sizes = 27;    // two reals, 27 and 33
constexpr int SizeValue = 39;
constexpr int Labour1 = 45;  // three reals, 45, 51, 57
constexpr int Labour2 = 63;  // two reals, 63 and 69
constexpr int Labour3 = 75;  // two reals, 75 and 81
// Eight preference rows of twelve window-system choices (Int16).
constexpr int Groups = 87;
constexpr int GroupRows = 8;
constexpr int GroupSlots = 12;
constexpr int GroupRowBytes = GroupSlots * Int16Bytes;
constexpr int Packers1 = 279;  // six packers, 279 to 289
constexpr int Packers1Copy = 291;
constexpr int Packer7 = 293;
constexpr int Packers2 = 295;  // five packers, 295 to 303
constexpr int Packers2Copy = 305;
constexpr int Packer13 = 307;
constexpr int IntegerSize = 309;
constexpr int Sill = 311;
constexpr int ConnectingPiece = 313;
constexpr int MixedCornerPole = 315;
constexpr int WindowCornerPole = 317;
constexpr int Toggles = 319;  // twenty flags, 319 to 338
constexpr int ToggleCount = 20;
constexpr int SidePrepItem = PrepTimes1, CommonPrepItem = PrepTimes2, BasePrepItem = PrepTimes3;
constexpr int RoofSystemChoice = RoofChoice, WindowGroups = Groups, Packers = Packers1, PackerCount = 15;
constexpr int SillNo = Sill, ConnectingPieceNo = ConnectingPiece, BayPoleB = MixedCornerPole, BayPoleA = WindowCornerPole;
// Flag 328: the type's windows keep to the window system they are made in
// (the system chooser offers only its glazed and unglazed choices).
constexpr int KeepsWindowSystem = 328;
}  // namespace ConsSystemRec

// Window system (344 bytes, six item-link lists at the end).
namespace PLSystemRec {
constexpr int CommentName = 4;  // Text12: the system's comment text
constexpr int Profiles = 17;    // seven extrusion numbers, 17 to 29
constexpr int ProfileCount = 7;
constexpr int PrepTimes = 31;
constexpr int HingeKit = 33;
constexpr int StyleMask = 35;  // Text12
// Ten opener-code columns of four opener-details numbers (Int16).
constexpr int OpenerDetails = 48;
constexpr int OpenerKinds = 4;
constexpr int DivisionMode = 128;
constexpr int UnitTypes = 130;   // 130 large panes, 132 standard panes
constexpr int GlassTypes = 134;  // 134 large panes, 136 standard panes
constexpr int MainValue = 138;
constexpr int StandardRakeWidth = 140;
constexpr int Sills = 142;      // 142 and 144
constexpr int Profiles2 = 146;  // 146 and 148
constexpr int Gaskets = 150;    // 150 and 152
constexpr int Beads = 154;      // four, 154 to 160
constexpr int Beads2 = 162;     // four, 162 to 168
constexpr int BeadCount = 4;
constexpr int FirstProfile = 170;
constexpr int PaneLimits = 172;  // Int32: 172 min width, 176 max width, 180 min height, 184 max height
constexpr int LargePaneSize = 188;  // Int32
constexpr int CutCodes = 192;       // eight codes, 192 to 199
constexpr int HeadSlopes = 200;     // three flags, 200 to 202
constexpr int Options = 203;        // seventeen flags, 203 to 219
constexpr int Marks = 220;          // two bytes, not in the file
constexpr int MiscMeasure = 222;
constexpr int OtherMeasures = 228;  // 228 and 234
constexpr int LabourValues = 240;   // 240 and 252
constexpr int LargePaneArea = 246;
constexpr int LabourRates = 258;  // ten reals, 258 to 312
constexpr int JointKinds = 318;   // 318 and 319
constexpr int Lists = 320;        // six item-link lists, 320 to 340
constexpr int FrameExt1 = Profiles, FrameExt2 = Profiles + 2, SideExt1 = Profiles + 4, PrepList = PrepTimes;
constexpr int HingeGroup = HingeKit, SashDescriptions = OpenerDetails, SashDescriptionCount = 40;
constexpr int LargeUnitType = UnitTypes, UnitType = UnitTypes + 2, LargeGlassType = GlassTypes, GlassType = GlassTypes + 2;
constexpr int DefaultSill = Sills, AlternativeSill = Sills + 2, SideKind4Ext = Profiles2, SideKind5Ext = Profiles2 + 2;
constexpr int Gasket1 = Gaskets, Gasket2 = Gaskets + 2, Bead1 = Beads, ProfileChainHead = FirstProfile;
// The names of the window-system setup screens for the fields above.
constexpr int SideExt2 = Profiles + 6, SideExt3 = Profiles + 8, SideExt4 = Profiles + 10, SideExt5 = Profiles + 12;
constexpr int InitialSetup = DivisionMode, ChoiceOrder = MainValue, OtherDetailsInt = StandardRakeWidth;
constexpr int StandardRange1Low = PaneLimits, StandardRange1High = PaneLimits + 4, StandardRange2Low = PaneLimits + 8,
              StandardRange2High = PaneLimits + 12, GlassSizeLimit = LargePaneSize, CutKind1 = CutCodes;
constexpr int CutKindCount = 8;
constexpr int AllowLeftLower = HeadSlopes, AllowRightLower = HeadSlopes + 1, AllowLevelHeads = HeadSlopes + 2;
// ChoiceGroupFlag: the system is offered for the windows of conservatories
// and bays; ChoiceOrder: its place in the system chooser (0: after those
// that have one).
constexpr int MiscFlag6 = 203, GlassLimitBothSides = 204, CutFlag = 205, ChoiceGroupFlag = 206, MiscFlag7 = 207,
              OpenerFlagRule = 208, MiscFlag10 = 209, WedgeChoice1 = 210, WedgeChoice3 = 211, SillByDefault = 212,
              OtherDetailsFlag2 = 213, MiscFlag9 = 214, MiscFlag11 = 215, MiscFlag12 = 216, MiscFlag13 = 217,
              OtherDetailsFlag1 = 218, MiscFlag5 = 219;
constexpr int MiscReal = MiscMeasure, OtherDetailsReal2 = OtherMeasures, OtherDetailsReal1 = OtherMeasures + 6;
constexpr int MarkupPercent = LabourValues, ExtraLabour = LabourValues + 12, GlassAreaLimit = LargePaneArea;
constexpr int FixedLabour = LabourRates, LabourRate1 = LabourRates + 6;  // LabourRate k at LabourRate1 + 6 (k - 1)
constexpr int BarConstruction1 = JointKinds, BarConstruction2 = JointKinds + 1;
constexpr int StockLinks1 = Lists;  // StockLinks k at StockLinks1 + 4 (k - 1)
// The opener-code groups of SashDescriptions: group g serves the opener
// codes 1 | 9, 17 | 7, 8 | 10, 11 | 12, 13 | 18, 19 | 20 | 21 | 14, 15 | 16,
// and the column of its four sash sets begins at SashGroupColumns[g - 1].
constexpr int SashGroups = 10;
constexpr int SashGroupColumns[SashGroups] = {48, 56, 64, 72, 80, 88, 112, 120, 96, 104};
constexpr int SashDescription(int group, int set) { return SashGroupColumns[group - 1] + Int16Bytes * (set - 1); }
}  // namespace PLSystemRec

constexpr int ConsCommentName = ConsSystemRec::CommentName;
constexpr int PLCommentName = PLSystemRec::CommentName;

void ReadConsSystemDetails(SetupReader& in);
void WriteConsSystemDetails(SetupWriter& out);
void ReadPLSystemDetails(SetupReader& in);
void WritePLSystemDetails(SetupWriter& out);

// The extrusion number of window system System's profile Slot (1 first
// frame, 2 second frame, 3 transom, 4 alternative transom, 5 mullion, 6
// inner transom, 7 inner mullion); 0 when there is no such system or slot.
int32_t PLSystemProfile(int32_t system, int32_t slot);
constexpr int32_t FirstFrameSlot = 1, SecondFrameSlot = 2, TransomSlot = 3, AlternativeTransomSlot = 4,
                  MullionSlot = 5, InnerTransomSlot = 6, InnerMullionSlot = 7;
// The opener-details number with which window system System starts the
// chain for a box of opener code Code and opener kind number Kind (1 to 4).
// While the system has no style mask every box takes entry 1 of its column.
// 0 for a code without a column (fixed panes among them), a kind outside 1
// to 4, or no such system.
int32_t PLOpenerDetails(int32_t system, int32_t code, int32_t kind);
// The window-system choice in slot Slot (1 to 12) of preference row Row (1
// to 8) of structure type Type; 0 when there is no such type, row or slot.
int32_t ConsGroupChoice(int32_t type, int32_t row, int32_t slot);

struct SectionForm;
// The forms of the structure-type and window-system sections.
std::vector<const SectionForm*> ProductSystemForms();

}  // namespace kelvor
