#pragma once
// The design record: a structure is stored as a chain of 150-byte records
// in a design file (the design library's KVR3D.HSE, .CON, .BAY and the job
// store's KVROP.HSE, .CON, .BAY). Every record begins with the number of the
// next record of its chain (0 in the last), the design's key (a counted text
// of 12) and a serial that says what the record holds:
//
//   1 .. 4        the four header records of the structure
//   1000 upward   three records per plan side, each with the roof segment
//                 of the same place in the segment ring
//   2000 upward   three records per module, sides in ring order
//   5000 upward   one record per ridge
//   6000 upward   one record per rafter, segments in ring order
//   8000          the answers of the roof system's question script
//
// The records of a chain come in that order and each range's serials run on
// without a gap. Only what cannot be worked out again is stored; the rest of
// a structure is rebuilt after loading. Every byte a record kind does not use
// is written as 0. Reals are six-byte reals, texts counted texts; the
// structure's comment lines and a module's text lines take slots of 50 and
// hold at most 40 characters.
#include <array>
#include <cstdint>
#include <string>

#include "model/structures.h"

namespace kelvor {

constexpr int DesignRecordSize = 150;
using DesignRecord = std::array<uint8_t, DesignRecordSize>;

constexpr int HeaderRecords = 4;
constexpr int RecordsPerSide = 3;
constexpr int RecordsPerModule = 3;
constexpr int FirstSideSerial = 1000;
constexpr int FirstModuleSerial = 2000;
constexpr int FirstRidgeSerial = 5000;
constexpr int FirstRafterSerial = 6000;
constexpr int AnswersSerial = 8000;

// The most a chain can hold before a range's serials run into the next
// range's.
constexpr int MaxStoredSides = (FirstModuleSerial - FirstSideSerial) / RecordsPerSide;        // 333
constexpr int MaxStoredModules = (3000 - FirstModuleSerial) / RecordsPerModule;            // 333
constexpr int MaxStoredRidges = FirstRafterSerial - FirstRidgeSerial;                       // 1000
constexpr int MaxStoredRafters = AnswersSerial - FirstRafterSerial;                          // 2000

// Where the first record of a module keeps the first record of its window's
// box chain (0: a blank module, no window) and the number of its plan side;
// where a rafter record keeps its segment's number.
constexpr int ModuleFirstBoxAt = 32;
constexpr int ModuleSideAt = 40;
constexpr int ModuleWindowAt = 56;
constexpr int RafterSegmentAt = 19;

// The head of every record: next record, key (cut to 12) and serial.
void PutDesignHead(DesignRecord& r, int32_t next, const std::string& key, int32_t serial);
int32_t DesignNext(const DesignRecord& r);
int32_t DesignSerial(const DesignRecord& r);

// Header record N (1 to 4) of the structure, and back.
void PutHeaderRecord(DesignRecord& r, int n, const Structure& s);
void GetHeaderRecord(const DesignRecord& r, int n, Structure& s);
// The side count and segment count the headers give.
int32_t HeaderSideCount(const DesignRecord& first);
int32_t HeaderSegmentCount(const DesignRecord& third);

// The three records of a plan side and of the roof segment stored with it
// (none: its fields are 0); back into a side and, when there is one, a
// segment.
void PutSideRecords(DesignRecord* records, const PlanSide& side, const RoofSegment* segment);
void GetSideRecords(const DesignRecord* records, PlanSide& side, RoofSegment* segment);

// The three records of a module of plan side SideNumber whose window's box
// chain starts at FirstBox (0: none); back into a module (its side and box
// chain are read with the two readers below).
void PutModuleRecords(DesignRecord* records, const Module& m, int32_t sideNumber, int32_t firstBox);
void GetModuleRecords(const DesignRecord* records, Module& m);
int32_t ModuleSideNumber(const DesignRecord& first);
int32_t ModuleFirstBox(const DesignRecord& first);

void PutRidgeRecord(DesignRecord& r, const Ridge& ridge);
void GetRidgeRecord(const DesignRecord& r, Ridge& ridge);

// A rafter of roof segment SegmentNumber (from 1 in ring order).
void PutRafterRecord(DesignRecord& r, const Rafter& rafter, int32_t segmentNumber);
void GetRafterRecord(const DesignRecord& r, Rafter& rafter);
int32_t RafterSegmentNumber(const DesignRecord& r);

// The answered byte and the selection and number variables of the script.
void PutAnswersRecord(DesignRecord& r, const Structure& s);
void GetAnswersRecord(const DesignRecord& r, Structure& s);

}  // namespace kelvor
