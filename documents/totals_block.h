#pragma once
// The totals block at the foot of the last page of the quote, the order
// confirmation and the invoice: the totals of the order in a box at the
// right, in columns 50 to 79, with the document template's text in a box
// beside it at the left.
#include <string>

namespace kelvor {

// The line the block starts on, and the line of the template box's top:
// the block grows by two lines for each variable row (a house,
// conservatory, bay or window total that is not 0, the extras), the
// discount and the sub-total.
int TotalsBlockTop();
int TemplateBoxTop();

// Prints empty lines from Row down to TotalsBlockTop, then the block in the
// rule style Style, beside the lines of TemplateFile (of the setup
// directory; its first two lines are its heading and are skipped, the rest
// cut to 46 characters). A template that cannot be read gives no template
// box. Row is left after the block.
void TotalsBlock(int style, const std::string& templateFile, int& row);

}  // namespace kelvor
