#pragma once
// The style catalogue's pages: the page header and footer of its boxed
// pages, and the text pages printed before and after the styles from the
// maker's text files. A text file lies in the catalogue's text directory
// (a setup value) and is named in a blank-separated list; its bytes are
// printed as lines of text inside the page's box, a byte 29 switching the
// text off and on again (the text of a word processor's hidden parts).
#include <string>

#include "editors/styles/price_grid.h"

namespace kelvor {

struct CatalogueState {
  int Line = 1;  // the page's next line, from 1
};
extern CatalogueState Catalogue;

// The catalogue's indent (the columns left of its box) as blanks.
std::string CatalogueIndentText();

// Two empty lines, the header text centred right of the indent and
// underlined, and the box top in line style Style at the indent.
void CatalogueHeader(int style, const std::string& header);
// Box sides down to the page's last line but two, the box bottom, the
// footer text centred right of the indent, then empty lines to the page's
// end; the next page starts at its line 1.
void CatalogueFooter(int style, const std::string& footer);

// The price table of a catalogue entry under two box side lines: a header
// line of the widths (the grid's rows), a side line, and a line for each
// height (the grid's columns) with the prices of its cells, rounded up; a
// cell priced with the alternative glass is underlined. A table wider than
// the box prints in condensed pitch. Every line is counted on the page;
// lines are sent only when Printing.
void CataloguePriceTable(const PriceGrid& grid, int style, bool printing);

// A page for each file of Names that is there: a plain name (a path or a
// name with a drive is no file of the catalogue's). Each file is one page,
// its text from the top of the page whatever its length.
void PrintCatalogueTextFiles(const std::string& names, int style, const std::string& header,
                             const std::string& footer);

}  // namespace kelvor
