#pragma once
// "PRINT CATALOGUE": the catalogue's titles, copies and options, the styles
// of its style list and price list and the window systems whose price
// lists it shows, chosen before the catalogue is printed.
namespace kelvor {

// The choices, then the catalogue printed.
void PrintCatalogueChoices();

// Per window system a yes/no line for its glazed and one for its unglazed
// price lists (dialog 104), into the systems' two catalogue marks; true
// when any mark is set.
bool ChooseCatalogueSystems();

}  // namespace kelvor
