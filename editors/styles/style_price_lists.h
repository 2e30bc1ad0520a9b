#pragma once
// The price lists and style index records of the style library: one of each
// per style and price-list number, the window's system choice number (odd
// the glazed, even the unglazed variant of a window system).
//
// Trees 3 (price lists) and 8 (style index records) have two levels: the
// style key's node is a pointer node whose target is the root of a subtree
// keyed by the price-list number in decimal (the number 0 the empty key). A
// style key stays in the tree only while its subtree holds a number.
//
// Operations said to work on open files are called between OpenStyleFiles
// and CloseStyleFiles (a fatal error otherwise); the others open and close
// the files themselves.
#include <cstdint>
#include <string>

#include "editors/styles/price_grid.h"
#include "model/structures.h"

namespace kelvor {

// The subtree key of a price-list number.
std::string PriceListKey(int32_t number);

// Files open. Node := the style key's node in Tree (3 or 8), 0 when none;
// Target := the target of Number under it, 0 when none.
void FindStyleSubKey(const std::string& name, int32_t number, int32_t tree, int32_t& node, int32_t& target);

// Whether the style has a price list for the descriptor's price-list number.
bool PriceListExists(const std::string& name, const WindowSpec& descriptor);
// Grid := the style's price list for the descriptor's price-list number: its last
// row and column, every used cell with its two stored marks, and the six
// size values worked out from the headers; the header's markup, sill number
// and price-from-grid flag go into Descriptor. False, with both unchanged, when
// there is no such list. A damaged list is a fatal error.
bool ReadPriceGrid(const std::string& name, PriceGrid& grid, WindowSpec& descriptor);
// Stores the grid, with the descriptor's markup, sill number and price-from-grid
// flag, as the style's price list for the descriptor's price-list number (a new
// chain, switched in for an old one). False, with nothing written, when the
// grid cannot be stored: 1 to 25 widths and heights, and every price and size
// at least 0 and below 1,000,000.
bool WritePriceGrid(const std::string& name, const PriceGrid& grid, const WindowSpec& descriptor);
// Files open. Removes the price list of the descriptor's price-list number, when
// there is one.
void DeletePriceGrid(const std::string& name, const WindowSpec& descriptor);
// Files open. The list header's markup, sill number and price-from-grid flag
// into Descriptor; false, Descriptor unchanged, when there is no list.
bool ReadPriceListHeader(const std::string& name, WindowSpec& descriptor);

// Files open. Removes every price list and style index record of the
// style, whatever their numbers (0 and those of window systems no longer in
// the setup included).
void DeleteAllPriceLists(const std::string& name);

// Stores the record for the style and the descriptor's price-list number.
void WriteStyleIndexRec(const std::string& name, const WindowSpec& descriptor, const StyleIndexRecord& rec);
// Files open. Rec := the stored record with its present byte set, or a
// cleared record (every field 0 but the yes/no flag) when none is stored.
void GetStyleIndexRec(const std::string& name, const WindowSpec& descriptor, StyleIndexRecord& rec);
// GetStyleIndexRec between opening and closing the files.
void ReadStyleIndexRec(const std::string& name, const WindowSpec& descriptor, StyleIndexRecord& rec);
// Files open. Removes the record of the descriptor's price-list number, when there
// is one.
void DeleteStyleIndexRec(const std::string& name, const WindowSpec& descriptor);

}  // namespace kelvor
