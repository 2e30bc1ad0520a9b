#pragma once
// The detail pages of a structure system (structure_systems.h), opened from
// the page menus of the house, conservatory and bay screens, always on
// system SetupPageRecord: the labour costs of the side junctions, the common
// items and the base; the additional information; the dimensions; the
// packers at the joints; the yes/no toggles; and eight groups of preferred
// window systems, twelve choices a group, by the opener codes of a module's
// boxes. Each page stores straight into the table: leaving the main screen
// without storing does not undo it.
namespace kelvor {

// The page routines (menu operations).
bool StructureLabourPage();
bool StructureAdditionalPage();
bool StructureDimensionsPage();
bool StructurePackersPage();
bool StructureTogglesPage();
bool StructureGroup1();
bool StructureGroup2();
bool StructureGroup3();
bool StructureGroup4();
bool StructureGroup5();
bool StructureGroup6();
bool StructureGroup7();
bool StructureGroup8();

}  // namespace kelvor
