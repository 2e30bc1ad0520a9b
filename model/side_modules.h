#pragma once
// The modules of the current structure's plan sides: how many a side
// holds, and the marks and tests over them.
#include <cstdint>
#include <string>

#include "model/structures.h"

namespace kelvor {

// The side holds Count modules. Modules added after the last are each a
// module named Name (cut to 12) with a copy of the template's boxes,
// descriptor and style index record, packer 1 and nothing else; the first
// modules of a side get first-setup number 1 and height 0, later ones those
// of the module before them. Modules beyond Count are freed. A count above
// the side's 20 slots (or below 0) is refused: false, nothing changed. A
// side found holding more than 20 modules (damaged data) is fatal "Error in
// SetNumModules" with its count.
bool SetNumModules(PlanSide& side, int32_t count, const std::string& name, const BoxList& boxes,
                   const WindowSpec& descriptor, const StyleIndexRecord& style);

// The mark of every module of every plan side := Value.
void MarkAllModules(uint8_t value);
// The side mark of every module of the side := Value.
void MarkSideModules(PlanSide& side, uint8_t value);
// The rescale flag of every plan side := Value.
void MarkAllSidesRescale(uint8_t value);

// Every module of the side is blank (no window); true for a side without
// modules.
bool IsSolidSide(const PlanSide& side);

}  // namespace kelvor
