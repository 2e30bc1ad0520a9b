#pragma once
// The maker's shapes from KELVOR.SHP: the plan sides of a new structure, its
// ridge definitions and, through the sides, its roof segments; and for a
// structure read back from a file, what its shape gives that is not stored.
//
// The file is outside input. Every read is held to the file's size, the
// index trees are walked for soundness before they are searched, and a shape
// that cannot be used (no last record, a side of no length, more sides than a
// plan may have) is refused: the reason goes to ShapeFiles.Fault and, as a
// dated line, to the error log, and the caller tells the operator. A term of
// a ridge definition with a bad kind, slot or divisor counts 0 and is
// logged.
#include <string>
#include <vector>

#include "model/shape_records.h"
#include "platform/dos_files.h"

namespace kelvor {

struct ShapeFileState {
  std::string Directory;  // where KELVOR.SHP lies; "" the current directory
  std::string Fault;      // why the last shape was refused or a design's sides were kept
};
extern ShapeFileState ShapeFiles;

// The path of KELVOR.SHP.
std::string ShapeFilePath();
// The key as its six words, "2 3 0 0 0 0", for messages.
std::string ShapeKeyText(const std::string& key);

// Opens the shape file read-only after a walk of its two index trees; false
// (with the fault noted) when it cannot be opened or its index is damaged.
bool OpenShapeFile(platform::DosFile& f);
// The records of the shape under Key in the open file, from its first record
// First: false with Found false when the key is not in tree 3, false with
// Found true (and the fault noted) when the shape starts or runs on past the
// end of the file.
bool ReadShapeRecords(platform::DosFile& f, const std::string& key, std::vector<ShapeRecord>& records, int32_t& first,
                      bool& found);

// Builds the current structure's plan sides, ridge definitions and roof
// segments from the shape of its found shape key, with the bows counted by
// its entered shape key; mirrors them when its sides run right to left and
// gives it its two outlines. False when the shape is refused (not in the
// file, or damaged): the structure is then left with no sides or segments.
bool SetupPlanAndRoofFromShape();
// For a structure read back from a file: refreshes its sides' shape code,
// dimension selections, first two side flags and roof-shape side numbers
// from its shape, in ring order from the first side, and rebuilds its ridge
// definitions. A key not in the file is fatal "Error in
// SetupExistingPlanAndRoofFromShapes". False, with everything kept as
// stored and the reason noted, when the file or shape is damaged or the
// shape now gives another number of sides than the structure has.
bool SetupExistingPlanAndRoofFromShapes();

// Turns the roof-shape side numbers of the ridge definitions (and of their
// length terms) into the numbers of the plan sides that carry them; a number
// no side carries becomes 0. A side-number table that cannot be had is fatal
// "Out of memory in SetRoofShapeSide2PlanSide".
void SetRoofShapeSide2PlanSide();
// For sides numbered right to left: the first m dimension slots of the
// structure's shape code and of every side's twelve selections reversed (m
// the highest slot set in selections 1, 3, 5, 7, 9 or 11 of any side), and
// the width and height terms' slots with them.
void MirrorShape();
// One roof segment per plan side, of its length and angle, linked.
void BuildRoofSegmentsFromSides();

void ShapeFileInit();

}  // namespace kelvor
