#pragma once
// "DELETE STYLES": one style named or several marked on their pictures,
// each removed with every price list and style index record of its name,
// while this station holds the deletion's resource.
#include <string>

namespace kelvor {

// The deletion screen.
void DeleteStyles();

// Removes the style, then every price list and style index record of its
// name. False, with nothing removed, while another station edits it.
bool DeleteStyleFully(const std::string& name);

}  // namespace kelvor
