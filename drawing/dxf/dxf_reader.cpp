/*
 * Turns a DXF text file into display-list entities in one forward pass over its lines, two lines
 * to a group. A single reading state holds the current group; the section, header and entity
 * readers all advance it and hand it on. Each entity reader starts on its own name and stops with
 * the next code 0 group still current, so its caller must look at that group before reading on. A
 * scale found in the header applies only to entities read after it.
 */
#include "drawing/dxf/dxf_reader.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "foundation/configuration.h"
#include "foundation/degree_maths.h"
#include "platform/dos_files.h"
#include "setupdata/setup_file.h"

namespace kelvor {

namespace {

constexpr double DxfExtentUnits = 1000000;
constexpr std::size_t DxfTextLimit = 255;
constexpr double LongLimit = 2147483647.0;

// The reading state of one file.
struct DxfReading {
  const std::vector<std::string>* Lines = nullptr;
  // Runs past the last line only through the end-of-file state, which a bad code line also enters.
  std::size_t Next = 0;  // the next line to read
  // Says which of Text, Real and Whole is fresh. The others keep values of earlier groups, so test
  // Code before using them.
  int32_t Code = 0;
  std::string Text;   // codes 0 to 9
  double Real = 0;    // codes 10 to 59 and 210 to 239
  int16_t Whole = 0;  // codes 60 to 79
  double DxfScale = 1;
  DisplayListPtr* List = nullptr;
};

// Also drops the carriage return of a line ending; a blank line becomes "".
std::string Trimmed(const std::string& s) {
  std::size_t first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  std::size_t last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// The whole trimmed line must be a number: " 62 " gives 62, while "62a", a blank line or a value
// out of range gives false.
bool ReadLong(const std::string& s, long& v) {
  std::string t = Trimmed(s);
  if (t.empty()) return false;
  char* end = nullptr;
  errno = 0;
  v = std::strtol(t.c_str(), &end, 10);
  return errno == 0 && *end == '\0';
}

// Text left after the number, as in "1.5x", gives 0, and so do infinities and not-a-number, so
// Real is always finite.
double ReadNumber(const std::string& s) {
  std::string t = Trimmed(s);
  if (t.empty()) return 0;
  char* end = nullptr;
  double v = std::strtod(t.c_str(), &end);
  if (*end != '\0' || !std::isfinite(v)) return 0;
  return v;
}

// A caret stands before a character 64 above the one meant (^J a line feed);
// before a blank it only goes, and at the end it is dropped.
std::string DecodeCarets(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '^') {
      out += s[i];
      continue;
    }
    // Steps onto the character after the caret, so that one is consumed too: "^^" yields one
    // character, 94 - 64 = 30.
    if (++i >= s.size()) break;
    out += s[i] == ' ' ? ' ' : static_cast<char>(static_cast<uint8_t>(s[i]) - 64);
  }
  return out;
}

// Moving Next to the end makes this state last: every later read lands here again, which ends all
// the reading loops.
void SetEndOfFile(DxfReading& r) {
  r.Code = 0;
  r.Text = "EOF";
  r.Next = r.Lines->size();
}

// The next group into the current group.
void ReadDXFGroup(DxfReading& r) {
  const std::vector<std::string>& lines = *r.Lines;
  if (r.Next >= lines.size()) return SetEndOfFile(r);
  long code = 0;
  if (!ReadLong(lines[r.Next++], code)) return SetEndOfFile(r);
  if (r.Next >= lines.size()) return SetEndOfFile(r);
  const std::string& value = lines[r.Next++];
  // Groups of a code handled by no branch below still use up their value line, which keeps code
  // and value lines in step.
  r.Code = static_cast<int32_t>(std::clamp<long>(code, INT32_MIN, INT32_MAX));
  if (r.Code >= 0 && r.Code <= 9) {
    r.Text = DecodeCarets(value.substr(0, DxfTextLimit));
    if (r.Text.size() > DxfTextLimit) r.Text.resize(DxfTextLimit);
  } else if ((r.Code >= 10 && r.Code <= 59) || (r.Code >= 210 && r.Code <= 239)) {
    r.Real = ReadNumber(value);
  } else if (r.Code >= 60 && r.Code <= 79) {
    long v = 0;
    // Clamped before narrowing, so 70000 becomes 32767 instead of wrapping round.
    r.Whole = ReadLong(value, v) ? static_cast<int16_t>(std::clamp<long>(v, INT16_MIN, INT16_MAX)) : 0;
  }
}

bool AtEnd(const DxfReading& r) { return r.Code == 0 && r.Text == "EOF"; }

// Colours from 0 up give pens 0 to 8: colour 8 gives 0, colour 9 gives 8, colour 256 gives 8 - 4 =
// 4.
uint16_t DxfPen(int16_t colour) { return static_cast<uint16_t>(8 - colour % 9); }

bool FitsLong(double v) { return std::isfinite(v) && std::fabs(v) <= LongLimit; }

// All entities pass through here in file coordinates, so scaling and the turning of y happen once,
// in this place. The limit is tested after scaling, because that is the size the list stores.
void AddDXFEntity(DxfReading& r, double x1, double y1, double x2, double y2, uint16_t pen, double sweep,
                  const std::string& text) {
  x1 *= r.DxfScale;
  x2 *= r.DxfScale;
  y1 *= -r.DxfScale;
  y2 *= -r.DxfScale;
  if (!FitsLong(x1) || !FitsLong(y1) || !FitsLong(x2) || !FitsLong(y2)) return;
  AddDisplayEntity(*r.List, x1, y1, x2, y2, pen, false, sweep, text);
}

// Reads the point of a header variable: codes 10 and 20, until a group that
// is no coordinate, which stays current.
void ReadExtentPoint(DxfReading& r, double& x, double& y) {
  for (;;) {
    ReadDXFGroup(r);
    if (r.Code == 10)
      x = r.Real;
    else if (r.Code == 20)
      y = r.Real;
    else if (r.Code != 30)
      return;
  }
}

// ReadExtentPoint already leaves an unread group current, so only the last branch reads on;
// reading after a point as well would skip a variable.
void ReadDXFHeader(DxfReading& r) {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  ReadDXFGroup(r);
  while (r.Code != 0) {
    if (r.Code == 9 && r.Text == "$EXTMAX") {
      ReadExtentPoint(r, maxX, maxY);
    } else if (r.Code == 9 && r.Text == "$EXTMIN") {
      ReadExtentPoint(r, minX, minY);
    } else {
      ReadDXFGroup(r);
    }
  }
  double dx = maxX - minX, dy = maxY - minY;
  // An extent of 200 by 50 gives 1000000 / 200 = 5000 for both axes, keeping proportions. Without
  // a positive side the scale stays 1, which also avoids dividing by zero.
  if (dx > 0 || dy > 0) r.DxfScale = DxfExtentUnits / std::max(dx, dy);
}

void ReadDXFLine(DxfReading& r) {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  uint16_t pen = 1;
  for (ReadDXFGroup(r); r.Code != 0; ReadDXFGroup(r)) {
    switch (r.Code) {
      case 10: x1 = r.Real; break;
      case 20: y1 = r.Real; break;
      case 11: x2 = r.Real; break;
      case 21: y2 = r.Real; break;
      case 62: pen = DxfPen(r.Whole); break;
      default: break;
    }
  }
  AddDXFEntity(r, x1, y1, x2, y2, pen, 0, "");
}

// Serves circles too: they carry no angles, so 0 and 360 stand and the full-turn branch is taken.
void ReadDXFArc(DxfReading& r) {
  double cx = 0, cy = 0, radius = 0, s = 0, e = 360;
  uint16_t pen = 1;
  for (ReadDXFGroup(r); r.Code != 0; ReadDXFGroup(r)) {
    switch (r.Code) {
      case 10: cx = r.Real; break;
      case 20: cy = r.Real; break;
      case 40: radius = r.Real; break;
      case 50: s = r.Real; break;
      case 51: e = r.Real; break;
      case 62: pen = DxfPen(r.Whole); break;
      default: break;
    }
  }
  if (std::fabs(e - s) == 360) {
    // A full turn is passed as the two ends of its horizontal diameter, since its start and end
    // points would coincide.
    AddDXFEntity(r, cx - radius, cy, cx + radius, cy, pen, 360, "");
    return;
  }
  // An arc through angle 0 is unwound first: 350 to 10 becomes 350 to 370, and its sweep s - e is
  // -20.
  if (s > e) e += 360;
  AddDXFEntity(r, cx + radius * CosDeg(s), cy + radius * SinDeg(s), cx + radius * CosDeg(e), cy + radius * SinDeg(e),
               pen, s - e, "");
}

void ReadDXFText(DxfReading& r) {
  std::string text;
  bool hasText = false, hasHeight = false;
  double x = 0, y = 0, h = 0, f = 1;
  uint16_t pen = 1;
  for (ReadDXFGroup(r); r.Code != 0; ReadDXFGroup(r)) {
    switch (r.Code) {
      case 1:
        text = r.Text;
        hasText = true;
        break;
      case 10: x = r.Real; break;
      case 20: y = r.Real; break;
      case 40:
        h = r.Real;
        hasHeight = true;
        break;
      case 41: f = r.Real; break;
      case 62: pen = DxfPen(r.Whole); break;
      default: break;  // 11, 21, 50 and 72: alignment and rotation are not kept
    }
  }
  if (!hasText || !hasHeight) return;
  // The box runs from the top left to the bottom right corner, its width estimated from the
  // character count: 4 characters of height 10 and width factor 0.5 give 20.
  AddDXFEntity(r, x, y + h, x + static_cast<double>(text.size()) * h * f, y, pen, 0, text);
}

void ReadDXFPolyline(DxfReading& r) {
  uint16_t pen = 1;
  bool closed = false;
  for (ReadDXFGroup(r); r.Code != 0; ReadDXFGroup(r)) {
    if (r.Code == 62) pen = DxfPen(r.Whole);
    // Bit 1 of the flags marks a closed outline; other bits are ignored.
    if (r.Code == 70) closed = (r.Whole & 1) != 0;
  }
  int vertices = 0;
  // Declared outside the loop, so a vertex lacking a coordinate takes the previous vertex's value.
  // A pen set by a vertex likewise lasts for those after it.
  double x = 0, y = 0, firstX = 0, firstY = 0, lastX = 0, lastY = 0;
  while (r.Code == 0 && r.Text == "VERTEX") {
    for (ReadDXFGroup(r); r.Code != 0; ReadDXFGroup(r)) {
      if (r.Code == 10) x = r.Real;
      if (r.Code == 20) y = r.Real;
      if (r.Code == 62) pen = DxfPen(r.Whole);
    }
    if (vertices++ == 0) {
      firstX = x;
      firstY = y;
    } else {
      AddDXFEntity(r, x, y, lastX, lastY, pen, 0, "");
    }
    lastX = x;
    lastY = y;
  }
  // Joins the last vertex to the first: 4 vertices give 3 lines when open, 4 when closed.
  if (closed && vertices > 0) AddDXFEntity(r, firstX, firstY, lastX, lastY, pen, 0, "");
}

void ReadDXFEntities(DxfReading& r) {
  ReadDXFGroup(r);
  while (!AtEnd(r)) {
    if (r.Code != 0) {
      ReadDXFGroup(r);
    } else if (r.Text == "LINE") {
      ReadDXFLine(r);
    } else if (r.Text == "ARC" || r.Text == "CIRCLE") {
      ReadDXFArc(r);
    } else if (r.Text == "TEXT") {
      ReadDXFText(r);
    } else if (r.Text == "POLYLINE") {
      ReadDXFPolyline(r);
    } else if (r.Text == "ENDSEC") {
      return;
    } else {
      // Passes the name of an unknown entity; its remaining groups then go through the first
      // branch.
      ReadDXFGroup(r);
    }
  }
}

// Reads up to the next section or the end; after a section its name.
void FindDXFSection(DxfReading& r) {
  do {
    ReadDXFGroup(r);
  } while (!(r.Code == 0 && (r.Text == "SECTION" || r.Text == "EOF")));
  if (r.Text == "SECTION") ReadDXFGroup(r);
}

}  // namespace

// The "" for a refused name makes ReadDXF leave its list empty.
std::string DxfFilePath(const std::string& name) {
  if (name.empty() || !IsPlainFileName(name)) return "";
  return platform::ResolvePath(Env.DataDirectory, name);
}

void ReadDXF(const std::string& path, DisplayListPtr& list, bool& failed) {
  FreeDisplayList(list);
  std::vector<std::string> lines;
  // Returns before a new list is made, so the caller gets the emptied one.
  if (path.empty() || !platform::FileExists(path) || platform::ReadTextLines(path, lines) != platform::IoOk) return;
  NewDisplayList(list);
  DxfReading r;
  r.Lines = &lines;
  r.List = &list;
  for (;;) {
    FindDXFSection(r);
    if (AtEnd(r)) break;
    // A section without a name is passed over by searching for the next.
    if (r.Code != 2) continue;
    if (r.Text == "HEADER")
      ReadDXFHeader(r);
    else if (r.Text == "ENTITIES")
      ReadDXFEntities(r);
  }
  ReloadDisplayList(list, failed);
}

}  // namespace kelvor
