// shape-file SOURCE OUTPUT: builds the shape file KELVOR.SHP from its
// readable source (data/demo/shapes.txt).
//
// The source is read line by line; "#" starts a comment line and blank lines
// are skipped. Lengths are millimetres, angles degrees.
//   count NUMBER PARAMS       shape number NUMBER asks PARAMS (0 .. 5) size parameters
//   shape NUMBER P1 .. P5     a new shape under this key (each P a digit 0 .. 9, -1 any value)
//   key NUMBER P1 .. P5       a further key of the shape above
//   heights BASE HEIGHT       base height and height of the shape's later side records
//   code FLAGS                structure code (five digits 0 or 1) of its later side records
//   side LENGTH ANGLE WORD..  a side record; ANGLE is the inside corner angle at its start
//                             (90 for a square corner, 180 straight on). WORDs:
//                             default, blank, raked, rake   side flags 1 .. 4
//                             selectN=FLAGS                  dimension selection N (1 .. 12)
//                             bowA=S, bowB=S, bowC=S         a bow counted by size parameter S
//   ridge FIRST SECOND always        a ridge definition between roof-shape sides FIRST and SECOND
//   ridge FIRST SECOND variant=V     ... that applies when roof option 1 is V
//   term LIST KIND N DIVISOR  a term of the ridge above: LIST first-along, second-along,
//                             first-across or second-across; KIND zero, size (the type's
//                             integer size), width, height (the overall width or height of
//                             dimension slot N) or length (of roof-shape side N)
// The last record of each shape gets the last-record flag.
//
// The file is a record file: records 1 and 2 (header and free list, empty),
// the root holders of trees 3 and 4, the index nodes, then the 130-byte shape
// records from the first 130-byte record number past the index. Any fault
// stops the build with the line named, and leaves no output.
#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/index_tree.h"
#include "foundation/record_file.h"
#include "foundation/text_convert.h"
#include "model/shape_records.h"
#include "platform/dos_files.h"
#include "tools/record_file_output.h"
#include "tools/source_numbers.h"

using namespace kelvor;

namespace {

bool Fail(const std::string& what) {
  std::fprintf(stderr, "shape-file: %s\n", what.c_str());
  return false;
}

bool ReadSlots(const std::string& word, SlotFlags& flags) {
  if (word.size() != flags.size()) return false;
  for (std::size_t i = 0; i < flags.size(); ++i) {
    if (word[i] != '0' && word[i] != '1') return false;
    flags[i] = static_cast<uint8_t>(word[i] - '0');
  }
  return true;
}

// The slot flags of size parameter S: slot S set.
SlotFlags ParameterSlot(long s) {
  SlotFlags flags{};
  flags[static_cast<std::size_t>(s - 1)] = 1;
  return flags;
}

struct SourceShape {
  std::vector<std::string> Keys;
  std::vector<ShapeRecord> Records;
};

struct Source {
  std::map<int16_t, int16_t> Counts;  // shape number -> size parameters asked
  std::vector<SourceShape> Shapes;
};

// A shape key from words 2 .. 7 of a "shape" or "key" line.
bool ReadKey(const std::string& line, std::string& key, int16_t& number) {
  long n = 0;
  if (CountWords(line) != 7 || !tools::ReadWholeNumber(GetWord(line, 2), -32768, 32767, n)) return false;
  std::array<int16_t, ShapeParameters> params{};
  for (int i = 0; i < ShapeParameters; ++i) {
    long p = 0;
    if (!tools::ReadWholeNumber(GetWord(line, 3 + i), -1, 9, p)) return false;
    params[static_cast<std::size_t>(i)] = static_cast<int16_t>(p);
  }
  number = static_cast<int16_t>(n);
  key = MakeShapeKey(number, params);
  return true;
}

bool ReadSideWord(const std::string& word, ShapeRecord& r) {
  static const std::vector<std::string> flags = {"default", "blank", "raked", "rake"};
  auto flag = std::find(flags.begin(), flags.end(), word);
  if (flag != flags.end()) {
    r.SideFlags[static_cast<std::size_t>(flag - flags.begin())] = 1;
    return true;
  }
  std::size_t eq = word.find('=');
  if (eq == std::string::npos) return false;
  std::string name = word.substr(0, eq), value = word.substr(eq + 1);
  long n = 0;
  if (name.rfind("select", 0) == 0)
    return tools::ReadWholeNumber(name.substr(6), 1, DimensionSelections, n) &&
           ReadSlots(value, r.Selections[static_cast<std::size_t>(n - 1)]);
  if (!tools::ReadWholeNumber(value, 1, ShapeParameters, n)) return false;
  if (name == "bowA") r.BowA = ParameterSlot(n);
  else if (name == "bowB") r.BowB = ParameterSlot(n);
  else if (name == "bowC") r.BowC = ParameterSlot(n);
  else return false;
  return true;
}

bool ReadTerm(const std::string& line, ShapeRecord& r) {
  static const std::vector<std::string> lists = {"first-across", "second-across", "first-along", "second-along"};
  static const std::vector<std::string> kinds = {"zero", "size", "width", "height", "length"};
  if (CountWords(line) != 5) return false;
  auto list = std::find(lists.begin(), lists.end(), GetWord(line, 2));
  auto kind = std::find(kinds.begin(), kinds.end(), GetWord(line, 3));
  long n = 0;
  double divisor = 0;
  if (list == lists.end() || kind == kinds.end() || !tools::ReadWholeNumber(GetWord(line, 4), 0, 32767, n) ||
      !tools::ReadDecimal(GetWord(line, 5), -1e6, 1e6, divisor) || divisor == 0)
    return false;
  uint8_t* termFlags[] = {&r.FirstAcrossTerm, &r.SecondAcrossTerm, &r.FirstAlongTerm, &r.SecondAlongTerm};
  *termFlags[list - lists.begin()] = 1;
  r.TermKind = static_cast<uint8_t>(TermZero + (kind - kinds.begin()));
  r.TermNumber = static_cast<int16_t>(n);
  r.Divisor = divisor;
  return (r.TermKind != TermWidth && r.TermKind != TermHeight) || (n >= 1 && n <= DimensionSlots);
}

bool ReadSource(const std::string& path, Source& source) {
  std::vector<std::string> lines;
  if (platform::ReadTextLines(path, lines) != platform::IoOk) return Fail("cannot read " + path);
  std::set<std::string> keys;
  std::set<int16_t> numbers;
  double base = 0, height = 0;
  SlotFlags code{};
  bool inRidge = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const std::string where = path + ":" + std::to_string(i + 1) + ": ";
    int words = CountWords(line);
    if (words == 0 || GetWord(line, 1)[0] == '#') continue;
    std::string first = GetWord(line, 1);
    // Terms follow their ridge definition or another of its terms.
    bool termAllowed = inRidge;
    inRidge = first == "ridge" || (first == "term" && termAllowed);
    if (first == "count") {
      long n = 0, params = 0;
      if (words != 3 || !tools::ReadWholeNumber(GetWord(line, 2), -32768, 32767, n) ||
          !tools::ReadWholeNumber(GetWord(line, 3), 0, ShapeParameters, params))
        return Fail(where + "count NUMBER PARAMS expected");
      if (!source.Counts.emplace(static_cast<int16_t>(n), static_cast<int16_t>(params)).second)
        return Fail(where + "a second count for shape number " + std::to_string(n));
      continue;
    }
    if (first == "shape" || first == "key") {
      std::string key;
      int16_t number = 0;
      if (!ReadKey(line, key, number)) return Fail(where + first + " NUMBER P1 P2 P3 P4 P5 expected");
      if (!keys.insert(key).second) return Fail(where + "the key is already given");
      if (first == "shape") {
        source.Shapes.emplace_back();
        base = height = 0;
        code = SlotFlags{};
      } else if (source.Shapes.empty()) {
        return Fail(where + "a key before any shape");
      }
      source.Shapes.back().Keys.push_back(key);
      numbers.insert(number);
      continue;
    }
    if (source.Shapes.empty()) return Fail(where + "a record before any shape");
    std::vector<ShapeRecord>& records = source.Shapes.back().Records;
    ShapeRecord r;
    if (first == "heights") {
      if (words != 3 || !tools::ReadDecimal(GetWord(line, 2), 0, 1e5, base) || !tools::ReadDecimal(GetWord(line, 3), 0, 1e5, height))
        return Fail(where + "heights BASE HEIGHT expected");
      continue;
    } else if (first == "code") {
      if (words != 2 || !ReadSlots(GetWord(line, 2), code)) return Fail(where + "code FLAGS expected");
      continue;
    } else if (first == "side") {
      if (words < 3 || !tools::ReadDecimal(GetWord(line, 2), 0.001, 1e5, r.Length) ||
          !tools::ReadDecimal(GetWord(line, 3), 0.001, 359.999, r.StoredAngle))
        return Fail(where + "side LENGTH ANGLE expected");
      for (int w = 4; w <= words; ++w)
        if (!ReadSideWord(GetWord(line, w), r)) return Fail(where + "unknown side word " + GetWord(line, w));
      r.SideRecord = 1;
      r.StructureCode = code;
      r.BaseHeight = base;
      r.Height = height;
    } else if (first == "ridge") {
      long a = 0, b = 0, v = 0;
      std::string which = GetWord(line, 4);
      if (words != 4 || !tools::ReadWholeNumber(GetWord(line, 2), 0, 32767, a) || !tools::ReadWholeNumber(GetWord(line, 3), 0, 32767, b) ||
          !(which == "always" || (which.rfind("variant=", 0) == 0 && tools::ReadWholeNumber(which.substr(8), 0, 255, v))))
        return Fail(where + "ridge FIRST SECOND always|variant=V expected");
      r.RidgeDefRecord = 1;
      r.Always = which == "always";
      r.Variant = static_cast<uint8_t>(v);
      r.FirstSide = static_cast<int16_t>(a);
      r.SecondSide = static_cast<int16_t>(b);
    } else if (first == "term") {
      if (!termAllowed) return Fail(where + "a term outside a ridge definition");
      if (!ReadTerm(line, r)) return Fail(where + "term LIST KIND N DIVISOR expected");
    } else {
      return Fail(where + "unknown line " + first);
    }
    records.push_back(r);
  }
  for (const SourceShape& shape : source.Shapes)
    if (shape.Records.empty()) return Fail("shape " + std::to_string(ShapeKeyWord(shape.Keys[0], 0)) + " has no records");
  for (int16_t number : numbers)
    if (!source.Counts.count(number)) return Fail("no count line for shape number " + std::to_string(number));
  return true;
}

// Writes the file: the index first, then the shape records after it.
bool WriteShapeFile(Source& source, const std::string& path) {
  int32_t indexNodes = static_cast<int32_t>(source.Counts.size());
  for (const SourceShape& shape : source.Shapes) indexNodes += static_cast<int32_t>(shape.Keys.size());
  int64_t indexBytes = static_cast<int64_t>(ShapeCountTree + indexNodes) * IndexNodeSize;
  int32_t record = std::max<int32_t>(3, static_cast<int32_t>((indexBytes + ShapeRecordSize - 1) / ShapeRecordSize) + 1);

  platform::DosFile f;
  if (platform::CreateFile(f, path) != platform::IoOk) return Fail("cannot write " + path);
  std::vector<uint8_t> start(static_cast<std::size_t>(ShapeCountTree) * IndexNodeSize, 0);
  bool ok = platform::WriteAt(f, 0, start.data(), start.size()) == platform::IoOk;
  ClearRootHolder(f, ShapeKeyTree);
  ClearRootHolder(f, ShapeCountTree);
  for (const auto& [number, params] : source.Counts) {
    int32_t holder = ShapeCountTree;
    IndexInsert(f, params, ShapeCountKey(number), holder);
  }
  int32_t first = record;
  for (SourceShape& shape : source.Shapes) {
    for (const std::string& key : shape.Keys) {
      int32_t holder = ShapeKeyTree;
      IndexInsert(f, first, key, holder);
    }
    first += static_cast<int32_t>(shape.Records.size());
  }
  int64_t size = 0;
  if (!ok || platform::FileSize(f, size) != platform::IoOk || size != indexBytes) {
    platform::CloseFile(f);
    return Fail("the index of " + path + " did not come out as counted");
  }
  for (SourceShape& shape : source.Shapes) {
    shape.Records.back().Last = 1;
    for (const ShapeRecord& r : shape.Records) {
      uint8_t bytes[ShapeRecordSize] = {};
      ok = ok && PutShapeRecord(bytes, r);
      if (ok) WriteRec(f, record++, bytes, ShapeRecordSize);
    }
  }
  platform::CloseFile(f);
  return ok || Fail("a value that the file cannot hold");
}

bool Build(const std::string& sourcePath, const std::string& output) {
  Source source;
  return ReadSource(sourcePath, source) &&
         tools::BuildRecordFile(output, "shape-file", [&](const std::string& path) { return WriteShapeFile(source, path); });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: shape-file SOURCE OUTPUT\n");
    return 2;
  }
  return Build(argv[1], argv[2]) ? 0 : 1;
}
