#pragma once
// HOUSE, CONSERVATORY and BAY SYSTEM SETUPS, items 4 to 6 of the system
// setups menu: the structure systems, each the recipe for one type of house
// wall, conservatory or bay (its plan type, roof system, sill, connecting
// piece and bay poles by default). The three kinds share one table and are
// told apart by the sign of the record's shape number: above 0 a
// conservatory, 0 a bay, below 0 a house. Each screen counts, finds, adds
// and deletes only the records of its kind; F3 opens the kind's menu of the
// detail pages (structure_system_pages.h).
#include <cstdint>
#include <string>

#include "setupdata/setup_records.h"
#include "setupscreens/setup_components.h"
#include "ui/setup_screen_engine.h"

namespace kelvor {

enum class SystemKind : int16_t { House = 1, Conservatory = 2, Bay = 3 };

// Slots of the working settings: each screen's current record, and the
// highlighted item of its page menu (the conservatory and bay menus share
// one).
constexpr int ConservatorySystemSlot = 43, BaySystemSlot = 45, HouseSystemSlot = 85;
constexpr int ConsBayPagesSlot = 44, HousePagesSlot = 86;

// Text lists of the resource file: the conservatory types, in the shape
// file's type order, and the house types.
constexpr int16_t ConservatoryTypeList = 231;
constexpr int16_t HouseTypeList = 687;

// The screen routines: operations 4 to 6 of menu 224.
bool HouseSystemSetups();
bool ConservatorySystemSetups();
bool BaySystemSetups();
const SetupComponent& SystemComponent(SystemKind kind);

// The number of records of Kind in the table.
int16_t CountSystemsOfKind(SystemKind kind);
// The table position of the N-th record of Kind in table order, also noted
// as the pages' record; 0 (and the pages' record left alone) when the table
// holds fewer records of the kind.
int32_t FindSystemOfKind(SystemKind kind, int32_t n);

// The description of system SetupPageRecord: the title of its page menus
// and the start of its pages' titles.
std::string ConsSystemTitle();

// What a new system of each kind holds: its kind's shape number (the store
// that follows puts the type), no choices, and flags 5, 9 and 12 set.
void InitConsSystem(SetupRecord& rec, int16_t shapeNo);

}  // namespace kelvor
