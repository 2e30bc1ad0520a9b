/*
 * Moves part of the setup out of memory to a scratch file and back, with one walk that serves
 * measuring, writing and reading. DumpSetups and UndumpSetups drive it through SwapSetupParts,
 * which calls a routine for each kind of part; these pass their fields down to SwapBytes, where
 * Direction decides whether bytes are counted, buffered or taken from Buffer. The file holds no
 * names or tags, so a part is known only by its place in the walk. SetupSwap remembers between the
 * two calls that a dump is outstanding and where it lies.
 */
#include "setupdata/setup_swap.h"

#include <unistd.h>

#include <bit>

#include "foundation/byte_order.h"
#include "foundation/configuration.h"
#include "foundation/memory_blocks.h"
#include "foundation/multi_user.h"
#include "platform/memory_budget.h"
#include "foundation/text_convert.h"
#include "setupdata/glass_sections.h"
#include "setupdata/text_lists.h"

namespace kelvor {

SetupSwapState SetupSwap;

namespace {

// The marker written for a link that follows (a next node, a text): any
// value but 0 would do.
constexpr uint32_t FollowsMarker = 1;

// Reads the whole file at Path into F's buffer.
void ReadSwapFile(SwapFile& f, const std::string& path) {
  if (int rc = platform::OpenFile(f.File, path, platform::FileMode::ReadOnly)) RunTimeError(rc);
  int64_t size = 0;
  int rc = platform::FileSize(f.File, size);
  if (rc == platform::IoOk) {
    f.Buffer.resize(static_cast<std::size_t>(size));
    rc = platform::ReadAt(f.File, 0, f.Buffer.data(), f.Buffer.size());
  }
  // An error from FileSize or ReadAt waits in rc until the file is closed, so that it is not
  // raised with the file still open.
  platform::CloseFile(f.File);
  if (rc != platform::IoOk) RunTimeError(rc);
}

void SwapLink(SwapFile& f, ItemLink& link) {
  bool hasNote = link.Note.has_value();
  SwapField(f, hasNote);
  if (hasNote) {
    // A link being read starts without a note, so one is made here to receive the fields; a link
    // being written already has its note.
    if (!link.Note) link.Note.emplace();
    SwapField(f, *link.Note);
  }
  for (int32_t* v : {&link.FixedLength, &link.AngleFrom, &link.AngleTo, &link.LengthFrom, &link.LengthTo})
    SwapField(f, *v);
  for (double* v : {&link.LengthFactor, &link.EndAllowance1, &link.EndAllowance2}) SwapField(f, *v);
  SwapField(f, link.Pivot1);
  SwapField(f, link.Pivot2);
  SwapField(f, link.Finishes);
  SwapField(f, link.OptionCode);
  SwapField(f, link.NumberCode);
  for (int16_t* v : {&link.Multiplier, &link.LinkNumber, &link.Count, &link.PieceLength, &link.Element})
    SwapField(f, *v);
  for (bool* v : {&link.SwitchB, &link.SwitchA, &link.RoundUp}) SwapField(f, *v);
  SwapField(f, link.EndCut1);
  SwapField(f, link.EndCut2);
  for (ExtraPiece& extra : link.Extras) {
    for (bool* v : {&extra.ExtraFlagA, &extra.ExtraFlagB, &extra.ExtraFlagC}) SwapField(f, *v);
    for (int32_t* v : {&extra.ExtraValueA, &extra.ExtraValueB, &extra.ExtraValueC}) SwapField(f, *v);
  }
}

// nextMarker belongs to the caller: on writing it says whether another node follows, on reading it
// returns the file's value and drives the loop in SwapPickList.
void SwapPickNode(SwapFile& f, PickListNode& node, uint32_t& nextMarker) {
  uint32_t previousMarker = 0;  // the previous link is rebuilt from the order
  uint32_t textMarker = node.Text ? FollowsMarker : 0;
  SwapField(f, nextMarker);
  SwapField(f, previousMarker);
  SwapField(f, node.Name);
  SwapField(f, node.Flag);
  SwapField(f, node.Mark);
  SwapField(f, textMarker);
  SwapField(f, node.Value);
  SwapField(f, node.Id);
  SwapField(f, node.Payload);
  if (textMarker == 0) return;
  if (!node.Text) node.Text.emplace();
  SwapField(f, *node.Text, PickTextLimit);
}

// One comment entry's lines: a header as for a table (137-byte lines), then
// each line's text. The entry itself, with its name, stays in memory.
void SwapCommentLines(SwapFile& f, CommentEntry& entry) {
  uint32_t count = static_cast<uint32_t>(entry.Lines.size());
  uint16_t listStart = CommentLineBytes;
  SwapTableHeader(f, count, CommentLineBytes, listStart);
  // Comment lines have no item-link lists, so the record size itself is the one list start
  // accepted.
  if (listStart != CommentLineBytes) DamagedSwapFile();
  if (f.Direction != SwapDirection::Read) {
    for (CountedText<CommentLineLength>& line : entry.Lines) SwapField(f, line);
    if (f.Direction == SwapDirection::Write) {
      FlushSwapFile(f);
      FreeCommentLines(entry);
    }
    return;
  }
  FreeCommentLines(entry);
  // SwapTableHeader has already held count against the bytes left, so a damaged count cannot ask
  // for a huge charge or vector here.
  if (!ChargeBlock(CommentLineBytes, count)) FatalError("Memory Organisation Error", "", 1);
  entry.LinesCharge = CommentLineBytes * count;
  entry.Lines.resize(count);
  for (CountedText<CommentLineLength>& line : entry.Lines) SwapField(f, line);
}

void WriteSwapParts(const std::string& path) {
  SwapFile f;
  f.Direction = SwapDirection::Write;
  // Mode 0600 lets only the file's owner read and write it.
  if (int rc = platform::CreateFile(f.File, path, 0600)) RunTimeError(rc);
  SwapSetupParts(f);
  // A part that ends without lines of its own (an empty question script)
  // leaves its header in the buffer.
  FlushSwapFile(f);
  int rc = platform::CloseFile(f.File);
  // A close can still report a failed write, so its result counts as part of the dump: DumpSetups
  // sets Dumped only after this function has returned.
  if (rc != platform::IoOk) {
    platform::EraseFile(path);
    RunTimeError(rc);
  }
}

}  // namespace

// Station 3 in process 1234 gives DUMP3-1234.$$$.
std::string SwapFileName() {
  return std::string(SwapFileStem) + std::to_string(MultiUserLocks.Station) + "-" + std::to_string(::getpid()) +
         SwapFileExtension;
}

void DamagedSwapFile() { RunTimeError(platform::IoDiskReadError); }

void SwapBytes(SwapFile& f, uint8_t* bytes, std::size_t n) {
  switch (f.Direction) {
    case SwapDirection::Measure: break;
    case SwapDirection::Write: f.Buffer.append(reinterpret_cast<const char*>(bytes), n); break;
    case SwapDirection::Read:
      // Next does not pass the end of Buffer, so the subtraction cannot wrap. With 10 bytes in
      // Buffer and Next at 8, a 2-byte field fits and a 4-byte field is damage.
      if (n > f.Buffer.size() - f.Next) DamagedSwapFile();
      f.Buffer.copy(reinterpret_cast<char*>(bytes), n, f.Next);
      f.Next += n;
      return;
  }
  // Measuring and writing both arrive here, so the same data gives the same Size; reading has
  // returned above and moves Next instead.
  f.Size += static_cast<int64_t>(n);
}

void SwapField(SwapFile& f, uint8_t& v) { SwapBytes(f, &v, 1); }

void SwapField(SwapFile& f, bool& v) {
  uint8_t b = v ? 1 : 0;
  SwapBytes(f, &b, 1);
  // Writing produces only 0 or 1, so a larger byte can come only from a file that does not match
  // the walk.
  if (b > 1) DamagedSwapFile();
  v = b == 1;
}

// The value is encoded, passed through SwapBytes and decoded again in every direction. When
// measuring or writing, the bytes come back unchanged and so does v; when reading, they have been
// replaced by the file's.
void SwapField(SwapFile& f, int16_t& v) {
  uint8_t bytes[2];
  PutI16(bytes, v);
  SwapBytes(f, bytes, sizeof bytes);
  v = GetI16(bytes);
}

void SwapField(SwapFile& f, int32_t& v) {
  uint8_t bytes[4];
  PutI32(bytes, v);
  SwapBytes(f, bytes, sizeof bytes);
  v = GetI32(bytes);
}

void SwapField(SwapFile& f, uint32_t& v) {
  uint8_t bytes[4];
  PutU32(bytes, v);
  SwapBytes(f, bytes, sizeof bytes);
  v = GetU32(bytes);
}

// The bit pattern goes as two 32-bit halves, low half first: 1.0 is 0x3FF0000000000000, so low is
// 0 and high is 0x3FF00000.
void SwapField(SwapFile& f, double& v) {
  uint64_t bits = std::bit_cast<uint64_t>(v);
  uint32_t low = static_cast<uint32_t>(bits);
  uint32_t high = static_cast<uint32_t>(bits >> 32);
  SwapField(f, low);
  SwapField(f, high);
  v = std::bit_cast<double>(uint64_t{high} << 32 | low);
}

// The field takes capacity + 1 bytes whatever the text's length: "ABC" with capacity 12 gives the
// byte 3, the three letters and nine zero bytes. The length is a single byte, so capacity must not
// exceed 255.
void SwapField(SwapFile& f, std::string& text, std::size_t capacity) {
  std::string bytes(capacity + 1, '\0');
  bytes[0] = static_cast<char>(text.size());
  text.copy(bytes.data() + 1, capacity);
  SwapBytes(f, reinterpret_cast<uint8_t*>(bytes.data()), bytes.size());
  std::size_t length = static_cast<uint8_t>(bytes[0]);
  if (length > capacity) DamagedSwapFile();
  text.assign(bytes, 1, length);
}

// Call this before sizing anything by a count from the file. With 50 bytes left a count of 50
// passes and 51 is damage; when measuring or writing nothing is checked.
void CheckSwapCount(SwapFile& f, uint32_t count) {
  if (f.Direction == SwapDirection::Read && count > f.Buffer.size() - f.Next) DamagedSwapFile();
}

void FlushSwapFile(SwapFile& f) {
  if (f.Direction != SwapDirection::Write || f.Buffer.empty()) return;
  // Size already includes the buffered bytes, so the block starts that much earlier: with Size
  // 1000 and 200 bytes in Buffer it goes to offset 800.
  int64_t at = f.Size - static_cast<int64_t>(f.Buffer.size());
  if (int rc = platform::WriteAt(f.File, at, f.Buffer.data(), f.Buffer.size())) {
    platform::CloseFile(f.File);
    platform::EraseFile(f.File.Path);
    RunTimeError(rc);
  }
  f.Buffer.clear();
}

// The header takes 8 bytes: 4 for the count and 2 each for the record size and list start. count
// and listStart are in-out: the caller's values go out on writing, and the file's replace them on
// reading.
void SwapTableHeader(SwapFile& f, uint32_t& count, uint16_t recordBytes, uint16_t& listStart) {
  int16_t size = static_cast<int16_t>(recordBytes);
  int16_t start = static_cast<int16_t>(listStart);
  SwapField(f, count);
  SwapField(f, size);
  SwapField(f, start);
  uint16_t readStart = static_cast<uint16_t>(start);
  // The space between list start and record end must hold a whole number of pointers, since
  // SwapTable divides it by PointerBytes to get the lists per record.
  if (static_cast<uint16_t>(size) != recordBytes || readStart > recordBytes ||
      (recordBytes - readStart) % PointerBytes != 0)
    DamagedSwapFile();
  listStart = readStart;
  CheckSwapCount(f, count);
}

void SwapTable(SwapFile& f, SetupTable<SetupRecord>& table) {
  // The conversion runs in every direction, so even a measuring pass leaves the table in block
  // form.
  CopyLL2Block(table);
  uint32_t count = static_cast<uint32_t>(CountTableRecords(table));
  uint16_t size = static_cast<uint16_t>(table.RecordBytes);
  // The first record speaks for the whole table: every record must have as many lists as it, and
  // an Image of exactly RecordBytes bytes, or reading would lose its place. An empty table counts
  // as having no lists, which puts the list start at the record size.
  std::size_t lists = table.Block.empty() ? 0 : table.Block.front().Lists.size();
  uint16_t listStart = static_cast<uint16_t>(size - PointerBytes * lists);
  SwapTableHeader(f, count, size, listStart);
  auto swapRecord = [&f](SetupRecord& rec) {
    SwapBytes(f, rec.Image.data(), rec.Image.size());
    for (ItemLinkList& list : rec.Lists) SwapItemLinks(f, list);
  };
  if (f.Direction != SwapDirection::Read) {
    for (SetupRecord& rec : table.Block) swapRecord(rec);
    if (f.Direction == SwapDirection::Write) {
      FlushSwapFile(f);
      FreeSetupTable(table);
    }
    return;
  }
  std::vector<SetupRecord> records(count);
  for (SetupRecord& rec : records) {
    rec.Image.resize(size);
    rec.Lists.resize((size - listStart) / PointerBytes);
    swapRecord(rec);
  }
  // The records are built completely before the table takes them over; StoreTableBlock charges the
  // block, while the links were charged as they were read.
  if (!StoreTableBlock(table, std::move(records))) FatalError("Memory Organisation Error", "", 0);
}

// Writing frees the links as soon as their bytes are in Buffer; SwapTable flushes once for the
// whole table.
void SwapItemLinks(SwapFile& f, ItemLinkList& list) {
  uint32_t count = static_cast<uint32_t>(list.Links.size());
  uint16_t listStart = ItemLinkBytes;
  SwapTableHeader(f, count, ItemLinkBytes, listStart);
  if (listStart != ItemLinkBytes) DamagedSwapFile();
  if (f.Direction != SwapDirection::Read) {
    for (ItemLink& link : list.Links) SwapLink(f, link);
    if (f.Direction == SwapDirection::Write) FreeItemLinks(list);
    return;
  }
  FreeItemLinks(list);
  if (!ChargeBlock(ItemLinkBytes, count)) FatalError("Memory Organisation Error", "", 0);
  list.Charge = ItemLinkBytes * count;
  list.Links.resize(count);
  for (ItemLink& link : list.Links) {
    SwapLink(f, link);
    if (!link.Note) continue;
    // Whether a link has a note is known only after it is read, so notes are charged one by one on
    // top of the links. Three links of which one has a note end with a Charge of 3 x 107 +
    // ItemLinkNoteBytes.
    ChargeSafe(ItemLinkNoteBytes);
    list.Charge += ItemLinkNoteBytes;
  }
}

// The markers chain the nodes without a count: three nodes give 1 before the first, then 1, 1 and
// 0 as their next markers, and an empty list is a single 0.
void SwapPickList(SwapFile& f, PickList& list) {
  uint32_t marker = list.Nodes.empty() ? 0 : FollowsMarker;
  SwapField(f, marker);
  if (f.Direction != SwapDirection::Read) {
    for (auto it = list.Nodes.begin(); it != list.Nodes.end(); ++it) {
      uint32_t next = std::next(it) == list.Nodes.end() ? 0 : FollowsMarker;
      SwapPickNode(f, *it, next);
    }
    if (f.Direction == SwapDirection::Write) {
      FlushSwapFile(f);
      FreePickList(list);
    }
    return;
  }
  FreePickList(list);
  while (marker != 0) {
    PickListNode node;
    SwapPickNode(f, node, marker);
    // Taken as a node of the list takes memory: the reserve may be used.
    int64_t bytes = NodeHeapBytes(node);
    ChargeSafe(bytes);
    list.Charge += bytes;
    list.Nodes.push_back(std::move(node));
  }
}

// This order is the file's order. The header check compares record sizes only, so two tables of
// equal size that changed places between writing and reading would go unnoticed.
std::vector<SetupTable<SetupRecord>*> SwappedTables() {
  SetupTablesState& t = SetupTables;
  return {&t.Suppliers,   &t.StockItems,      &t.StockGroups,      &t.Beads,       &t.Gaskets,     &t.Reinforcing,
          &t.Extrusions,  &t.Furniture,       &t.Hinges,           &t.Openers,     &t.Spacers,     &t.UnitTypes,
          &t.GlassStyles, &t.Packers,         &t.Pivots,           &t.BayPoles,    &t.ConnectingPieces,
          &t.Finishes,    &t.FurnTypes,       &t.BellEnds,         &t.RidgeWallPlates, &t.Hips,    &t.Rafters,
          &t.EavesBeams,  &t.DentilRails,     &t.RoofLights,       &t.Gutters,     &t.GutterCorners,
          &t.DownPipes,   &t.FlatRoofs,       &t.RoofSystems,      &t.ConsSystems, &t.PLSystems,
          &t.DiscountCodes, &t.PrepTimes};
}

namespace {

// The price lines of one glass price-list row, as a table of their own: the
// row itself stays in memory.
void SwapPriceLines(SwapFile& f, GlassPriceRow& row) {
  SetupTable<SetupRecord> lines;
  lines.RecordBytes = GlassPriceLineBytes;
  // Taken before the lines are moved out, after which row.Lines no longer gives their number.
  int64_t bytes = GlassPriceLineBytes * static_cast<int64_t>(row.Lines.size());
  if (f.Direction != SwapDirection::Read) {
    lines.Block = std::move(row.Lines);
    SwapTable(f, lines);
    if (f.Direction == SwapDirection::Measure) row.Lines = std::move(lines.Block);
    if (f.Direction == SwapDirection::Write) {
      // The lines are charged to GlassPriceCharge and the local table's BlockCharge is 0, so
      // freeing that table gives nothing back and the release has to be made here.
      SetupTables.GlassPriceCharge -= bytes;
      ReleaseCharge(bytes);
    }
    return;
  }
  SwapTable(f, lines);
  // The block's charge passes to the rows' charge.
  row.Lines = std::move(lines.Block);
  SetupTables.GlassPriceCharge += std::exchange(lines.BlockCharge, 0);
}

// One script entry's question lines; lines shared with an earlier entry are
// held once, for that entry, and the later entry is pointed at them again.
void SwapQuestionLines(SwapFile& f, std::size_t n) {
  std::vector<RoofScriptEntry>& entries = SetupTables.RoofScripts;
  RoofScriptEntry& entry = entries[n];
  // Names are compared without regard to case. With scripts A, B and a, only the first two have a
  // header in the file; the third writes nothing and on reading takes the first entry's Script,
  // which the walk has already restored.
  for (std::size_t i = 0; i < n; ++i) {
    if (UpperStr(entries[i].Name) != UpperStr(entry.Name)) continue;
    if (f.Direction == SwapDirection::Read) entry.Script = entries[i].Script;
    return;
  }
  uint32_t count = entry.Script ? static_cast<uint32_t>(entry.Script->Lines.size()) : 0;
  uint16_t listStart = QuestionLineBytes;
  SwapTableHeader(f, count, QuestionLineBytes, listStart);
  if (listStart != QuestionLineBytes) DamagedSwapFile();
  if (f.Direction == SwapDirection::Read) {
    entry.Script = nullptr;
    // No script and a script without lines are both written as count 0, and both come back as
    // nullptr.
    if (count == 0) return;
    if (!ChargeBlock(QuestionLineBytes, count)) FatalError("Memory Organisation Error", "", 1);
    entry.Script = std::make_shared<QuestionScript>();
    entry.Script->Charge = QuestionLineBytes * count;
    entry.Script->Lines.resize(count);
  }
  if (!entry.Script) return;
  for (QuestionLine& line : entry.Script->Lines) {
    SwapField(f, line.Level);
    SwapField(f, line.Text);
  }
  if (f.Direction == SwapDirection::Write) {
    FlushSwapFile(f);
    entry.Script = nullptr;
  }
}

}  // namespace

// The file does not say how many price rows, comment entries or script entries there are, nor
// which rows have lines. These must be the same in memory at reading as at writing, or every later
// part is read from the wrong place.
void SwapSetupParts(SwapFile& f) {
  for (SetupTable<SetupRecord>* table : SwappedTables()) SwapTable(f, *table);
  for (PickList* list : SwappedNameLists()) SwapPickList(f, *list);
  for (GlassPriceRow& row : SetupTables.GlassPriceLists)
    if (GetFlagField(row.Row, GlassPriceListHas)) SwapPriceLines(f, row);
  for (CommentEntry& entry : TextLists.Comments) SwapCommentLines(f, entry);
  // Shared lines are found by name: the entries are cleared only after every
  // entry has been written.
  for (std::size_t n = 0; n < SetupTables.RoofScripts.size(); ++n) SwapQuestionLines(f, n);
}

bool SetupSwapNeeded() {
  if (Env.LowMemoryMode) return true;
  // A new SwapFile starts in the Measure direction, so this pass opens no file and frees no part.
  SwapFile measure;
  SwapSetupParts(measure);
  return platform::HeapFree() < measure.Size;
}

void DumpSetups() {
  if (SetupSwap.Dumped || !SetupSwapNeeded()) return;
  std::string path = platform::ResolvePath(Env.ScratchDirectory, SwapFileName());
  WriteSwapParts(path);
  // The full path is kept, so UndumpSetups does not depend on the scratch directory setting
  // staying the same.
  SetupSwap.Path = path;
  SetupSwap.Dumped = true;
}

void UndumpSetups() {
  if (!SetupSwap.Dumped) return;
  // Cleared before the file is touched, so another call does nothing even if this one fails
  // halfway.
  SetupSwap.Dumped = false;
  SwapFile f;
  f.Direction = SwapDirection::Read;
  ReadSwapFile(f, SetupSwap.Path);
  // The file has served its purpose once it is read: a damaged one is not
  // left behind either.
  platform::EraseFile(SetupSwap.Path);
  SwapSetupParts(f);
  // Bytes left over mean that the walk and the file disagree, even though each field was readable.
  if (f.Next != f.Buffer.size()) DamagedSwapFile();
}

// Only the state is reset; an outstanding dump is neither read back nor erased.
void SetupSwapInit() { SetupSwap = SetupSwapState{}; }

}  // namespace kelvor
