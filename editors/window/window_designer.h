#pragma once
// The window designer: the windows of one plan side of a house wall,
// conservatory or bay, module by module, or one window item of a job.
#include <array>
#include <cstdint>

#include "foundation/counted_text.h"
#include "model/structures.h"

namespace kelvor {

// Designs the windows of the current structure (design modes 2 to 10: the
// item's variables are scratch and are ignored) or one window item (mode 1 a
// new item, its boxes and descriptor read from a style or bespoke design;
// mode 0 an existing item read back from the job store). A window item left
// by any code but 10 gets back the module's name, a copy of its box list,
// its descriptor, three texts, the price-fixed flag, price, quantity and
// whether anything changed. Returns the command code that left it: 10 leave
// without keeping changes, 12 delete the window item, 9, 11 or 25.
int WindowDesigner(CountedText<12>& name, BoxList& boxes, WindowSpec& descriptor,
                   std::array<CountedText<40>, 3>& texts, uint8_t& priceFixed, double& price, int16_t& quantity,
                   uint8_t& changed);

}  // namespace kelvor
