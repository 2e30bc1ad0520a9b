#pragma once
// GASKET SETUPS, BEAD SETUPS, SILL SETUPS and PACKER SETUPS, items 9, 10,
// 8 and 2 of the window components menu. Gaskets and beads come in groups
// of one name and several sizes, from which the window takes the size that
// suits its glass, and their GOTO lists show each record's size beside its
// name; sills come in groups of one name and several finishes; packers are
// the strips packed under the head of a module.
//
// The setup file keeps a packer's description but no short name, so the
// packer's name line is shown for typing only and starts empty.
#include <cstdint>
#include <string>

#include "ui/setup_screen_engine.h"

namespace kelvor {

constexpr int GasketSlot = 33;
constexpr int BeadSlot = 35;
constexpr int SillSlot = 37;
constexpr int PackerSlot = 39;

// The menu items; the result is ignored.
bool GasketSetups();
bool BeadSetups();
bool SillSetups();
bool PackerSetups();

// A line of the gasket and bead GOTO lists: the name padded to 20, the size
// in millimetres 3 wide (nothing for 0) and " mm".
std::string SizedGotoLine(const std::string& name, int32_t sizeMm);

}  // namespace kelvor
