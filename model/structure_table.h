#pragma once
// The structures being worked on: a table of 20 slots with the current one,
// on which the design model, the calculation and the editors work, and the
// design mode that tells what is being designed.
//
// A structure holds, so far, the answers of its roof system's question
// script: 26 selection, option and number variables for the letters A to Z.
#include <array>
#include <cstdint>

namespace kelvor {

// Design modes: 0 and 1 window items; 2-4 house, 5-7 conservatory, 8-10 bay
// (a library design, a job item made from one, a job item read back).
bool IsWindowMode(uint8_t mode);        // 0, 1
bool IsHouseMode(uint8_t mode);         // 2-4
bool IsConservatoryMode(uint8_t mode);  // 5-7
bool IsBayMode(uint8_t mode);           // 8-10

constexpr int ScriptLetters = 26;
constexpr int StructureSlots = 20;

struct Structure {
  uint8_t Answered = 0;  // the question script has been answered
  std::array<int16_t, ScriptLetters> Selections{};
  std::array<uint8_t, ScriptLetters> Options{};
  std::array<int16_t, ScriptLetters> Numbers{};
};

struct StructureTable {
  std::array<Structure, StructureSlots> Slots;  // slot N at Slots[N - 1]
  int16_t CurrentSlot = 1;
  int16_t SlotCount = 1;
  uint8_t DesignMode = 0;
};
extern StructureTable Structures;

// The structure of the current slot.
Structure& CurrentStructure();

// Unit initialisation: every slot empty, slot 1 current.
void InitStructureTable();

}  // namespace kelvor
