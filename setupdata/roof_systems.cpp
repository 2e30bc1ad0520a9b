/*
 * Describes a roof-system record as a list of line forms and gives that one description to both
 * the section reader and the section writer, so the two agree on the file layout. During a load
 * two hooks size the script entries and fill them record by record. New and deleted systems are
 * handled in list form, where the record table, the name list and the script entries must keep the
 * same order: system N owns script entry N - 1.
 */
#include "setupdata/roof_systems.h"

#include <vector>

#include "foundation/error_log.h"
#include "setupdata/record_forms.h"
#include "setupdata/roof_scripts.h"
#include "setupdata/setup_tables.h"

namespace kelvor {

// The 65 lists of 4 bytes each start at 630 and end at 890, the size of the record.
const RecordLayout RoofSystemLayout{"RoofSystemRec", 890, RoofSystemRec::Lists, 65};

namespace {

// The reals at First, First + 6, ... Last, leaving out Skip.
LineForm SpacingWords(int first, int last, int skip) {
  // Both ends count: 382 to 460 in steps of 6 gives 14 words. No offset used is 0, so a skip of 0
  // drops none.
  LineForm words;
  for (int offset = first; offset <= last; offset += RealBytes)
    if (offset != skip) words.push_back(Real(offset, 7, 0));
  return words;
}

// The order here is the order of lines and words in the file, not of offsets, so moving an entry
// makes existing files read into the wrong fields.
std::vector<LineForm> RoofSystemLines() {
  std::vector<LineForm> lines;
  lines.push_back({FullName(0)});
  lines.push_back({ShortName(0), Text(RoofSystemRec::ScriptName, 12, 0), Text(RoofSystemRec::CommentName, 12, 0)});
  lines.push_back(IntWords({6, 8, 10}, 6));
  // Apart from 12 and 14 these are first sides of rafter pairs; their second sides, 2 bytes
  // further on, come near the end.
  lines.push_back(IntWords({12, 18, 14, 30, 42, 46, 50, 54, 38}, 6));
  lines.push_back(RealWords({76, 82, 58, 70}, 10, 1));
  lines.push_back({Links(718)});
  lines.push_back({Links(722)});
  lines.push_back({Links(714)});
  AddLinksLines(lines, 674, 10);
  AddLinksLines(lines, 630, 11);
  lines.push_back(JoinWords({IntWords({88, 106, 98, 90, 118, 122, 126, 130, 94}, 6), {Lit("     0")}}));
  lines.push_back(RealWords({152, 158, 134, 146}, 10, 1));
  lines.push_back({Links(814)});
  lines.push_back({Links(818)});
  AddLinksLines(lines, 770, 11);
  AddLinksLines(lines, 726, 11);
  lines.push_back(JoinWords({IntWords({164, 166, 170, 174, 182, 186, 190, 194}, 6), RealWords({198, 210}, 6, 1)}));
  lines.push_back({Links(866)});
  AddLinksLines(lines, 822, 11);
  lines.push_back(JoinWords({{Lit("0")}, FlagWords({229, 231, 232}), {I16(RoofSystemRec::FlatRoof, 10)}}));
  lines.push_back(RealWords({237, 243}, 10, 1));
  // The preparation-times number follows the last rate without a blank of its own.
  lines.push_back(
      JoinWords({RealWords({249, 255, 261, 267, 273, 279, 291, 297, 303, 309, 321, 327, 333, 315, 285}, 10, 1),
                 {I16(RoofSystemRec::PrepTimes, 5).NoBlank()}}));
  lines.push_back({I16(341, 6), Real(349, 10, 1), Real(343, 10, 1), I16(339, 10)});
  // The allowance at 472 is written here, which is why the spacing line that spans it skips it.
  lines.push_back({Real(RoofSystemRec::DistributionAllowance, 10, 0), YN(381)});
  lines.push_back(JoinWords({FlagWords({379, 380}), SpacingWords(382, 460, 0)}));
  lines.push_back(SpacingWords(466, 544, RoofSystemRec::DistributionAllowance));
  lines.push_back(FlagWords({550, 554, 558}));
  lines.push_back(IntWords({616, 620, 618}, 6));
  // The fixed 0 is a word without a field; dropping it would shift the five words behind it.
  // Offset 626 is filled here, before 628 falls back on it.
  lines.push_back(JoinWords({IntWords({622, 624, 626}, 6), {Lit("     0")}, IntWords({612, 614}, 6),
                        RealWords({604, 598, 592}, 10, 1)}));
  // Files written before the three measures existed lack them: they take the
  // first measure of their zone.
  lines.push_back(JoinWords({RealWords({355, 367, 361}, 10, 1),
                        {Real(64, 10, 1).DefaultWhenMissing(58), Real(140, 10, 1).DefaultWhenMissing(134),
                         Real(204, 10, 1).DefaultWhenMissing(198)},
                        IntWords({34, 16, 102, 92, 178, 22, 26, 110, 114}, 6)}));
  // A second downpipe of 0 is the first downpipe.
  lines.push_back(JoinWords({IntWords({224, 216}, 6), FlagWords({227, 228, 233, 234}), {YNInverted(235)},
                        FlagWords({236, 230, 562}), {Real(RoofSystemRec::GutterValue, 10, 1)},
                        {I16(628, 5).DefaultWhenZero(RoofSystemRec::DownPipes)}, IntWords({222, 218, 220}, 6),
                        {YN(226)}}));
  lines.push_back(IntWords({20, 32, 36, 24, 28, 44, 48, 52, 56, 40}, 6));
  lines.push_back(IntWords({108, 100, 104, 112, 116, 120, 124, 128, 132, 96}, 6));
  lines.push_back(JoinWords({IntWords({168, 172, 176, 180, 184, 188, 192, 196}, 6),
                        FlagWords({551, 552, 553, 555, 556, 557, 559, 560, 561, 563, 564, 565})}));
  AddLinksLines(lines, 870, 5);
  lines.push_back({Lit("BLANK")});
  lines.push_back({});
  return lines;
}

// Each system's script entry is made with its record, and its question
// script loaded at once.
void StartScriptEntries(int32_t count) {
  // Clearing first gives fresh entries on a second load, where resize alone would keep old ones.
  SetupTables.RoofScripts.clear();
  SetupTables.RoofScripts.resize(static_cast<std::size_t>(count));
}

// LoadQuestions is handed just the number, so the script name has to be in the entry before the
// call.
void LoadScriptOf(SetupRecord& rec, int32_t number) {
  SetupTables.RoofScripts[static_cast<std::size_t>(number - 1)].Name = GetTextField(rec, RoofSystemRec::ScriptName);
  LoadQuestions(number);
}

}  // namespace

// Built once, at the first call. It holds the addresses of the tables, so it sees their later
// contents. The 48 is the place of this section in SetupSections, counted from 1.
const SectionForm& RoofSystemForm() {
  static const SectionForm form{&RoofSystemLayout,
                                48,
                                &SetupTables.Names.RoofSystems,
                                &SetupTables.RoofSystems,
                                RoofSystemLines(),
                                true,
                                "Out of Memory in ReadRoofS",
                                1,
                                LoadScriptOf,
                                StartScriptEntries};
  return form;
}

void ReadRoofS(SetupReader& in) { ReadRecordSection(in, RoofSystemForm()); }
void WriteRoofS(SetupWriter& out) { WriteRecordSection(out, RoofSystemForm()); }

void InitRoofSystem(SetupRecord& rec) {
  rec = NewSetupRecord(RoofSystemLayout);
  for (int flag : {231, 235, 379, 550, 554, 558, 562}) SetFlagField(rec, flag, true);
  SetRealField(rec, 388, 99999);
  SetRealField(rec, 598, 500);
}

int32_t AppendRoofSystem(const std::string& fullName) {
  SetupTables2LL();
  SetupTable<SetupRecord>& table = SetupTables.RoofSystems;
  table.RecordBytes = RoofSystemLayout.Size;
  InitRoofSystem(GetNewLink(table.Nodes));
  // Counted after the node is added, so this is the new system's number: after three systems it is
  // 4.
  int32_t n = CountTableRecords(table);
  AddPickItem(fullName, SetupTables.Names.RoofSystems, n, false);
  SetupTables.RoofScripts.emplace_back();
  return n;
}

void DeleteRoofSystem(int32_t n) {
  SetupTables2LL();
  SetupTable<SetupRecord>& table = SetupTables.RoofSystems;
  auto record = ListNodeAt(table.Nodes, n);
  // An unknown number leaves before any table is changed.
  if (record == table.Nodes.Nodes.end()) return;
  // The charge is worked out from the node, so it is released before the node is erased.
  ReleaseListCharge(table.Nodes, NodeHeapBytes(*record));
  table.Nodes.Nodes.erase(record);
  auto node = ListNodeAt(SetupTables.Names.RoofSystems, n);
  if (node != SetupTables.Names.RoofSystems.Nodes.end()) FreePickNode(SetupTables.Names.RoofSystems, &*node);
  // The script entries stay parallel to the systems: the deleted system's
  // entry goes with it, so that every later system keeps its own script.
  std::vector<RoofScriptEntry>& scripts = SetupTables.RoofScripts;
  if (n <= static_cast<int32_t>(scripts.size())) scripts.erase(scripts.begin() + (n - 1));
}

}  // namespace kelvor
