/*
 * Swaps unanswered roof-system records into the setup tables for the time of a save and swaps the
 * answered ones back afterwards. The two hooks work as a pair through InForce: the first moves the
 * table's records there, the second returns them and empties it. Copies come from the structures
 * in the table and from Originals, one for each system number.
 */
#include "model/roof_system_saves.h"

#include <string>
#include <utility>
#include <vector>

#include "foundation/pick_lists.h"
#include "model/structures.h"
#include "setupdata/setup_file.h"
#include "setupdata/setup_tables.h"

namespace kelvor {

namespace {

struct KeptRecord {
  int32_t Number = 0;
  std::string Name;  // the system's name then: a record is put back only into the same system
  SetupRecord Record;
};

struct RoofSystemSavesState {
  std::vector<KeptRecord> Originals;  // from structures freed under TQDEBUG bit 3
  std::vector<KeptRecord> InForce;    // the table's own records while a save runs
};
RoofSystemSavesState RoofSystemSaves;

std::string SystemName(int32_t n) { return PickItemName(SetupTables.Names.RoofSystems, n, ""); }

bool Held(const std::vector<KeptRecord>& records, int32_t n) {
  for (const KeptRecord& k : records)
    if (k.Number == n) return true;
  return false;
}

}  // namespace

void KeepRoofSystemOriginal(int32_t n, const SetupRecord& original) {
  // The first copy kept for a number stays; a later structure may have copied a record that
  // already held the freed one's answers.
  if (n < 1 || Held(RoofSystemSaves.Originals, n)) return;
  RoofSystemSaves.Originals.push_back({n, SystemName(n), CopySetupRecord(original)});
}

bool PutOriginalRoofSystems() {
  std::vector<KeptRecord> originals;
  for (const Structure& s : StructureTable.Slots)
    if (s.SavedRoofSystem && s.RoofSystemNumber >= 1 && !Held(originals, s.RoofSystemNumber))
      originals.push_back({s.RoofSystemNumber, "", CopySetupRecord(*s.SavedRoofSystem)});
  // If the name at that number has changed since, the number now stands for another system and the
  // kept copy must not overwrite it.
  for (const KeptRecord& k : RoofSystemSaves.Originals)
    if (!Held(originals, k.Number) && k.Name == SystemName(k.Number))
      originals.push_back({k.Number, "", CopySetupRecord(k.Record)});
  RoofSystemSaves.InForce.clear();
  for (KeptRecord& k : originals) {
    SetupRecord* entry = TableRecord(SetupTables.RoofSystems, k.Number);
    if (!entry) continue;
    // The exchange puts the original in the table and hands back the record it replaces in one
    // step, so the answers are moved aside, not lost.
    RoofSystemSaves.InForce.push_back({k.Number, "", std::exchange(*entry, std::move(k.Record))});
  }
  return true;
}

bool PutAnsweredRoofSystems() {
  for (KeptRecord& k : RoofSystemSaves.InForce)
    if (SetupRecord* entry = TableRecord(SetupTables.RoofSystems, k.Number)) *entry = std::move(k.Record);
  RoofSystemSaves.InForce.clear();
  return true;
}

void RoofSystemSavesInit() {
  RoofSystemSaves = RoofSystemSavesState{};
  SetupFile.BeforeSave = PutOriginalRoofSystems;
  SetupFile.AfterSave = PutAnsweredRoofSystems;
}

}  // namespace kelvor
