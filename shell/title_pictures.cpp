#include "shell/title_pictures.h"

#include <set>
#include <vector>

#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "foundation/file_helpers.h"
#include "foundation/memory_blocks.h"
#include "platform/dos_files.h"
#include "platform/graphics.h"
#include "platform/memory_budget.h"
#include "ui/mouse.h"
#include "ui/progress.h"
#include "ui/screen.h"
#include "ui/text_windows.h"

namespace kelvor {

namespace {

// Tags read from each image file directory.
constexpr uint16_t TagImageWidth = 256;
constexpr uint16_t TagImageLength = 257;
constexpr uint16_t TagBitsPerSample = 258;
constexpr uint16_t TagCompression = 259;
constexpr uint16_t TagPhotometric = 262;
constexpr uint16_t TagThreshholding = 263;
constexpr uint16_t TagFillOrder = 266;
constexpr uint16_t TagStripOffsets = 273;
constexpr uint16_t TagSamplesPerPixel = 277;
constexpr uint16_t TagRowsPerStrip = 278;
constexpr uint16_t TagMinSampleValue = 280;
constexpr uint16_t TagMaxSampleValue = 281;
constexpr uint16_t TagPlanarConfiguration = 284;

constexpr uint16_t TypeByte = 1;
constexpr uint16_t TypeShort = 3;
constexpr uint16_t TypeLong = 4;

constexpr int64_t DirectoryEntrySize = 12;

// One image file directory with the defaults of absent tags.
struct TiffDirectory {
  int64_t Width = 0;  // 0: absent
  int64_t Height = 0;
  std::vector<uint32_t> BitsPerSample{1};
  uint32_t Compression = 1;
  uint32_t Photometric = 0;
  uint32_t Threshholding = 0;
  uint32_t FillOrder = 1;
  uint32_t SamplesPerPixel = 1;
  int64_t RowsPerStrip = -1;  // -1: the whole image in one strip
  uint32_t MinSampleValue = 0;
  uint32_t MaxSampleValue = 1;
  uint32_t PlanarConfiguration = 0;  // 0: absent
  std::vector<uint32_t> StripOffsets;
};

// The open picture file. Every offset and count taken from the file is
// checked against its size before it is used; a check that fails marks the
// file damaged, and a damaged file counts as no picture at all.
struct TiffFile {
  platform::DosFile File;
  int64_t Size = 0;
  bool BigEndian = false;
  bool Damaged = false;
};

bool InFile(const TiffFile& t, int64_t offset, int64_t count) {
  return offset >= 0 && count >= 0 && offset <= t.Size && count <= t.Size - offset;
}

// Reads Count bytes at Offset; a range outside the file marks it damaged and
// gives zeros, a failing read of a range inside it stops the program.
std::vector<uint8_t> ReadBytes(TiffFile& t, int64_t offset, int64_t count) {
  if (t.Damaged || !InFile(t, offset, count)) {
    t.Damaged = true;
    return std::vector<uint8_t>(static_cast<std::size_t>(count > 0 && count <= 8 ? count : 0), 0);
  }
  std::vector<uint8_t> bytes(static_cast<std::size_t>(count));
  if (count > 0)
    if (int rc = platform::ReadAt(t.File, offset, bytes.data(), bytes.size())) RunTimeError(rc);
  return bytes;
}

uint32_t Decode(const TiffFile& t, const uint8_t* p, int size) {
  uint32_t v = 0;
  for (int i = 0; i < size; ++i) v |= static_cast<uint32_t>(p[t.BigEndian ? size - 1 - i : i]) << (8 * i);
  return v;
}

uint32_t ReadNumber(TiffFile& t, int64_t offset, int size) {
  std::vector<uint8_t> b = ReadBytes(t, offset, size);
  return b.size() == static_cast<std::size_t>(size) ? Decode(t, b.data(), size) : 0;
}

int TypeSize(uint16_t type) {
  switch (type) {
    case TypeByte: return 1;
    case TypeShort: return 2;
    case TypeLong: return 4;
    default: return 0;
  }
}

// The values of one entry: in its 4-byte value field when they fit there (a
// SHORT in its first two bytes), otherwise at the offset it holds. Entries of
// other types give no values.
std::vector<uint32_t> EntryValues(TiffFile& t, const uint8_t* entry) {
  const uint16_t type = static_cast<uint16_t>(Decode(t, entry + 2, 2));
  const int64_t count = Decode(t, entry + 4, 4);
  const int size = TypeSize(type);
  if (size == 0 || count == 0) return {};
  const int64_t bytes = count * size;
  std::vector<uint8_t> data;
  if (bytes <= 4) {
    data.assign(entry + 8, entry + 8 + bytes);
  } else {
    data = ReadBytes(t, Decode(t, entry + 8, 4), bytes);
    if (t.Damaged) return {};
  }
  std::vector<uint32_t> values;
  values.reserve(static_cast<std::size_t>(count));
  for (int64_t i = 0; i < count; ++i) values.push_back(Decode(t, data.data() + i * size, size));
  return values;
}

uint32_t FirstValue(const std::vector<uint32_t>& values, uint32_t absent) {
  return values.empty() ? absent : values[0];
}

// Reads the directory at Offset; answers the next directory's offset.
int64_t ReadDirectory(TiffFile& t, int64_t offset, TiffDirectory& d) {
  const int64_t count = ReadNumber(t, offset, 2);
  std::vector<uint8_t> entries = ReadBytes(t, offset + 2, count * DirectoryEntrySize);
  const int64_t next = ReadNumber(t, offset + 2 + count * DirectoryEntrySize, 4);
  if (t.Damaged) return 0;
  for (int64_t i = 0; i < count && !t.Damaged; ++i) {
    const uint8_t* entry = entries.data() + i * DirectoryEntrySize;
    const uint16_t tag = static_cast<uint16_t>(Decode(t, entry, 2));
    switch (tag) {
      case TagImageWidth: d.Width = FirstValue(EntryValues(t, entry), 0); break;
      case TagImageLength: d.Height = FirstValue(EntryValues(t, entry), 0); break;
      case TagBitsPerSample: d.BitsPerSample = EntryValues(t, entry); break;
      case TagCompression: d.Compression = FirstValue(EntryValues(t, entry), 1); break;
      case TagPhotometric: d.Photometric = FirstValue(EntryValues(t, entry), 0); break;
      case TagThreshholding: d.Threshholding = FirstValue(EntryValues(t, entry), 0); break;
      case TagFillOrder: d.FillOrder = FirstValue(EntryValues(t, entry), 1); break;
      case TagStripOffsets: d.StripOffsets = EntryValues(t, entry); break;
      case TagSamplesPerPixel: d.SamplesPerPixel = FirstValue(EntryValues(t, entry), 1); break;
      case TagRowsPerStrip: {
        std::vector<uint32_t> v = EntryValues(t, entry);
        if (!v.empty()) d.RowsPerStrip = v[0];
        break;
      }
      case TagMinSampleValue: d.MinSampleValue = FirstValue(EntryValues(t, entry), 0); break;
      case TagMaxSampleValue: d.MaxSampleValue = FirstValue(EntryValues(t, entry), 1); break;
      case TagPlanarConfiguration: d.PlanarConfiguration = FirstValue(EntryValues(t, entry), 0); break;
      default: break;  // every other tag is skipped
    }
  }
  return next;
}

bool OneBitSamples(const TiffDirectory& d) {
  if (d.BitsPerSample.empty()) return false;
  for (uint32_t bits : d.BitsPerSample)
    if (bits != 1) return false;
  return true;
}

// The number of one-bit planes of a picture that can be drawn, 0 for one that
// cannot: black-and-white (1) or colour in separate planes (3 or 4). Either
// must fit within the screen's largest x and y coordinates.
int DrawablePlanes(const TiffDirectory& d) {
  if (d.Width <= 0 || d.Height <= 0 || d.Width > platform::GetMaxX() || d.Height > platform::GetMaxY()) return 0;
  if (d.Compression != 1 || (d.FillOrder != 1 && d.FillOrder != 2) || !OneBitSamples(d) || d.MinSampleValue != 0 ||
      d.MaxSampleValue != 1)
    return 0;
  if ((d.Photometric == 0 || d.Photometric == 1) && d.SamplesPerPixel == 1) return 1;
  if (d.Photometric == 2 && (d.Threshholding == 0 || d.Threshholding == 1) && d.PlanarConfiguration == 2 &&
      (d.SamplesPerPixel == 3 || d.SamplesPerPixel == 4))
    return static_cast<int>(d.SamplesPerPixel);
  return 0;
}

// The strips of every plane, checked: rows per strip above 0, one offset for
// every strip of every plane, each strip within the file.
bool StripsSound(const TiffFile& t, const TiffDirectory& d, int planes) {
  const int64_t rowBytes = (d.Width + 7) / 8;
  const int64_t rows = d.RowsPerStrip < 0 || d.RowsPerStrip > d.Height ? d.Height : d.RowsPerStrip;
  if (rows <= 0) return false;
  const int64_t stripsPerPlane = (d.Height + rows - 1) / rows;
  if (static_cast<int64_t>(d.StripOffsets.size()) < stripsPerPlane * planes) return false;
  for (int64_t i = 0; i < stripsPerPlane * planes; ++i) {
    const int64_t strip = i % stripsPerPlane;
    const int64_t stripRows = strip == stripsPerPlane - 1 ? d.Height - strip * rows : rows;
    if (!InFile(t, d.StripOffsets[i], stripRows * rowBytes)) return false;
  }
  return true;
}

// Plane P of the picture, strip after strip, into Buffer from Start.
void ReadPlane(TiffFile& t, const TiffDirectory& d, int plane, MemoryBlock& buffer, int64_t start) {
  const int64_t rowBytes = (d.Width + 7) / 8;
  const int64_t rows = d.RowsPerStrip < 0 || d.RowsPerStrip > d.Height ? d.Height : d.RowsPerStrip;
  const int64_t stripsPerPlane = (d.Height + rows - 1) / rows;
  for (int64_t strip = 0; strip < stripsPerPlane; ++strip) {
    const int64_t stripRows = strip == stripsPerPlane - 1 ? d.Height - strip * rows : rows;
    const int64_t offset = d.StripOffsets[plane * stripsPerPlane + strip];
    if (int rc = platform::ReadAt(t.File, offset, buffer.Bytes.data() + start + strip * rows * rowBytes,
                                  static_cast<std::size_t>(stripRows * rowBytes)))
      RunTimeError(rc);
  }
}

bool PixelBit(const uint8_t* row, int64_t x, uint32_t fillOrder) {
  const int shift = fillOrder == 2 ? static_cast<int>(x % 8) : 7 - static_cast<int>(x % 8);
  return (row[x / 8] >> shift) & 1;
}

// Draws the picture by runs of equal pixels from its top left corner. A
// black-and-white picture draws its set bits in the work area's ink and skips
// the clear ones; a colour picture draws every run in the sum of 2^(p - 1)
// over the planes p whose bit is set, modulo the screen's colour count.
void DrawPicture(TiffFile& t, const TiffDirectory& d, int planes) {
  const int64_t rowBytes = (d.Width + 7) / 8;
  const int64_t planeBytes = rowBytes * d.Height;
  if (platform::LargestHeapBlock() <= planeBytes * planes) return;  // not enough memory: skipped
  MemoryBlock buffer = SafeGetMem(planeBytes * planes);
  for (int p = 0; p < planes; ++p) ReadPlane(t, d, p, buffer, p * planeBytes);

  const int x0 = static_cast<int>((platform::GetMaxX() - d.Width) / 2);
  const int y0 = static_cast<int>((platform::GetMaxY() - d.Height) / 2);
  const int colours = platform::GetMaxColour() + 1;
  SetColourPair(2);
  const int ink = Screen.Ink;
  auto colourAt = [&](int64_t row, int64_t x) {
    int c = 0;
    for (int p = 0; p < planes; ++p)
      if (PixelBit(buffer.Bytes.data() + p * planeBytes + row * rowBytes, x, d.FillOrder)) c += 1 << p;
    return planes == 1 ? c : c % colours;
  };
  HideMouse(HideDrawing);
  for (int64_t row = 0; row < d.Height; ++row) {
    platform::MoveTo(x0, y0 + static_cast<int>(row));
    for (int64_t x = 0; x < d.Width;) {
      const int c = colourAt(row, x);
      int64_t end = x + 1;
      while (end < d.Width && colourAt(row, end) == c) ++end;
      const int run = static_cast<int>(end - x);
      if (planes == 1 && c == 0) {
        platform::MoveRel(run, 0);
      } else {
        platform::SetColour(planes == 1 ? ink : c);
        platform::LineRel(run - 1, 0);
        platform::MoveRel(1, 0);
      }
      x = end;
    }
  }
  ShowMouse(HideDrawing);
}

// Walks the directories from the first, each offset within the file and none
// twice (so that a chain looping back ends), to the first picture that can be
// drawn. Answers its planes, 0 when there is none or the file is damaged.
int FindPicture(TiffFile& t, TiffDirectory& picture) {
  std::vector<uint8_t> header = ReadBytes(t, 0, 8);
  if (t.Damaged) return 0;
  if (header[0] != 'I' && header[0] != 'M') {
    t.Damaged = true;
    return 0;
  }
  t.BigEndian = header[0] == 'M';
  std::set<int64_t> seen;
  for (int64_t offset = Decode(t, header.data() + 4, 4); offset != 0 && !t.Damaged;) {
    if (!seen.insert(offset).second) {
      t.Damaged = true;
      break;
    }
    TiffDirectory d;
    offset = ReadDirectory(t, offset, d);
    if (t.Damaged) break;
    if (int planes = DrawablePlanes(d)) {
      if (!StripsSound(t, d, planes)) {
        t.Damaged = true;
        break;
      }
      picture = d;
      return planes;
    }
  }
  return 0;
}

}  // namespace

void ShowTiff(const std::string& name, const std::string& title, int16_t keyBarRes, bool& shown) {
  const bool clear = shown;
  const std::string path = platform::ResolvePath(Env.SetupDirectory, name);
  shown = FileExists(path);
  Screen.SideButtons.fill(SideButtonNone);
  DrawScreenFrame(std::string("\x03") + title);
  if (!shown) return;

  TiffFile t;
  if (int rc = platform::OpenFile(t.File, path, platform::FileMode::ReadOnly)) RunTimeError(rc);
  if (int rc = platform::FileSize(t.File, t.Size)) RunTimeError(rc);
  TiffDirectory picture;
  const int planes = FindPicture(t, picture);
  if (t.Damaged) {
    platform::CloseFile(t.File);
    shown = false;
    return;
  }
  if (clear) ClearTextWindow(Screen.WorkWindow, 0);
  if (keyBarRes != 0) ShowKeyBar(keyBarRes);
  if (planes > 0) DrawPicture(t, picture, planes);
  platform::CloseFile(t.File);
  SetColourPair(2);
}

}  // namespace kelvor
