#pragma once
// The single-record pages of a roof system (items 1 to 5 and 9 to 15 of its
// page menu 248): its labour rates, a further value, the two sets of
// rafter-spacing defaults, nine options, and one page for each component it
// takes from another setup list (valley, eaves beam, box gutter, dentil
// rail, roof lights, flat roofing, gutter with its corner and downpipes).
// Every page edits roof system SetupPageRecord and is titled with its long
// name.
#include <string>

#include "ui/setup_screen_engine.h"

namespace kelvor {

// The pages, as operations of menu 248.
bool LabourPage();
bool ExtraRealPage();
bool SpacingPageB();
bool SpacingPageA();
bool OptionsPage();
bool ValleyPage();
bool EavesBeamPage();
bool BoxGutterPage();
bool DentilRailPage();
bool RoofLightsPage();
bool FlatRoofingPage();
bool GutterDownpipePage();

// The component pickers: the component's names with an empty item first
// (none), shown and given by name. Box gutters are eaves-beam records; the
// gutter corners and the flat roofing are chosen from their groups of
// records that share a name, each name once.
void PickValley(std::string& text, SetupScreenRec& rec);       // "VALLEY"
void PickEavesBeam(std::string& text, SetupScreenRec& rec);    // "EAVES BEAM"
void PickBoxGutter(std::string& text, SetupScreenRec& rec);    // "BOX-GUTTER"
void PickDentilRail(std::string& text, SetupScreenRec& rec);   // "DENTIL RAIL"
void PickRoofLight(std::string& text, SetupScreenRec& rec);    // "ROOF-LIGHTS"
void PickGutter(std::string& text, SetupScreenRec& rec);       // "GUTTER"
void PickDownpipe(std::string& text, SetupScreenRec& rec);     // "DOWNPIPE"
void PickGutterCorner(std::string& text, SetupScreenRec& rec);  // "GROUP": gutter corners
void PickFlatRoofing(std::string& text, SetupScreenRec& rec);   // "GROUP": flat roofing

}  // namespace kelvor
