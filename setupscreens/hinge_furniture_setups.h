#pragma once
// REINFORCING SETUPS, BAYPOLE SETUPS, FURNITURE SETUPS and HINGE SETUPS,
// items 1, 5, 13 and 14 of the window components menu. Their records form
// groups by name that differ by their size or angle ranges, which the GOTO
// lists show beside the name.
//
// A hinge or furniture record answers two two-way questions whose answer
// may be the first choice, the second or both (an either-or pair): shown
// as two Y/N lines, kept as an all flag (both) and a code (1 the first
// only, 0 the second only). Both lines N is refused at the pair's first
// line. The hinge and furniture screens delete outside install mode too.
#include <cstdint>
#include <string>

#include "setupdata/setup_records.h"
#include "ui/setup_screen_engine.h"

namespace kelvor {

constexpr int HingeSlot = 24;
constexpr int BayPoleSlot = 26;
constexpr int ReinforcingSlot = 28;
constexpr int FurnitureSlot = 47;

// The menu items; the result is ignored.
bool ReinforcingSetups();
bool BayPoleSetups();
bool FurnitureSetups();
bool HingeSetups();

// The either-or pair whose all flag is at Offset and code just after it:
// whether Line (1 or 2) is answered Y.
bool MatchOrAll(const SetupRecord& rec, int offset, int line);
// Stores the answers of the two lines.
void SetEitherPair(SetupRecord& rec, int offset, bool first, bool second);

// A line of the hinge and furniture GOTO lists: the key padded to 15, then
// each range as low "mm to" high "mm", the numbers 7 wide.
std::string RangesGotoLine(const std::string& key, int32_t low1, int32_t high1, int32_t low2, int32_t high2);

}  // namespace kelvor
