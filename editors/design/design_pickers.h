#pragma once
// The choice of a stored house, conservatory or bay design: its name typed
// into the design-name dialog of the design mode, or picked from the list
// of the design library's designs of that kind.
#include <string>

namespace kelvor {

// The designs of the mode's kind (houses in modes 2-4, conservatories 5-7,
// bays otherwise), each shown by its name and structure type, in a list
// titled Title, the first whose name begins with
// Name's first letter preselected; Name := the one picked. Command code 25
// when the library has no design of the kind or the operator escapes.
void PickDesign(std::string& name, const std::string& title, int mode);

// The design-name dialog of the current design mode (11 house, 12
// conservatory, 13 bay) on a copy of Name; its List button opens
// PickDesign. Accepting a name, or picking one, returns it; escape leaves
// Name as it was with command code 25.
void EnterDesignName(std::string& name);

// Gives the design model the design-name dialog.
void InitDesignPickers();

}  // namespace kelvor
