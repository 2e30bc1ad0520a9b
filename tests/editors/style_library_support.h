#pragma once
// What the style-library tests share: an empty library in a temporary data
// directory, designs built by hand, and reading back the bytes of a file.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "editors/styles/style_library.h"
#include "editors/styles/style_library_check.h"
#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "foundation/file_helpers.h"
#include "foundation/multi_user.h"
#include "foundation/record_file.h"
#include "model/box_chains.h"
#include "model/window_boxes.h"
#include "platform/memory_budget.h"
#include "tests/model/box_fixtures.h"
#include "tests/support/base_units.h"
#include "tests/support/temp_dir.h"

namespace kelvor::test {

// A single-user station, record files that may grow and an empty style
// library in Dir, which is the data directory.
inline void StartStyleLibraryUnits(const TempDir& dir) {
  Env.DataDirectory = dir.Dir();
  CloseMultiUserFile();
  DosFilesInit();
  RecordFilesInit();
  AllowFileGrowth();
  StyleLibraryInit();
  ASSERT_EQ(CreateStyleLibrary(dir.Dir()), 0);
}

// The demo installation's style library, as the build makes it, copied
// into Dir (over any library there).
inline void CopyDemoStyleLibrary(const TempDir& dir) {
  for (const char* name : {StyleIndexFileName, StyleBoxFileName, PriceListFileName, StyleIndexRecordFileName})
    std::filesystem::copy_file(std::string(KELVOR_BINARY_DIR) + "/demo/" + name, dir / name,
                               std::filesystem::copy_options::overwrite_existing);
}

// The same after the base units, with the heap unlimited.
inline void StartStyleLibrary(const TempDir& dir) {
  StartBaseUnits();
  platform::SetHeapBudget(-1);
  StartStyleLibraryUnits(dir);
}

// One box of a design; Outline flags the sides on the window's edge, which
// are frame sides, the others bars.
inline WindowBox DesignBox(int32_t left, int32_t top, int32_t right, int32_t bottom, SideBytes outline,
                           int16_t opener = 0) {
  WindowBox b = MakeBox(left, top, right, bottom, outline);
  auto kind = [](uint8_t edge) { return edge ? SideKindFrame : SideKindBar; };
  b.SideKinds = SideBytes{kind(outline.Left), kind(outline.Right), kind(outline.Top), kind(outline.Bottom)};
  b.Profiles = SideWords{1, 1, 1, 1};
  b.OpenerCode = opener;
  // As a stored style comes back: glazing at the first entries, the unit
  // to be chosen by size.
  b.GlassUnit = 1;
  b.GlassUnitDetails.fill(1);
  b.GlassChoice = 1;
  b.Glazed = 1;
  return b;
}

// A window Width x 1000 of Lights side by side, the first one opening.
inline void LightsDesign(BoxList& list, int lights, int32_t width = 1200) {
  FreeListNodes(list);
  for (int i = 0; i < lights; ++i) {
    int32_t left = width * i / lights;
    int32_t right = width * (i + 1) / lights;
    GetNewLink(list) = DesignBox(left, 0, right, 1000, SideBytes{i == 0, i == lights - 1, 1, 1}, i == 0 ? 7 : 0);
  }
}

// A one-box raked window 1000 x 1500: its head at HeadLeft at the left and
// HeadRight at the right, with a level part RakeWidth wide at its high end.
inline void RakedDesign(BoxList& list, int32_t headLeft, int32_t headRight, int32_t rakeWidth) {
  FreeListNodes(list);
  WindowBox b = DesignBox(0, std::min(headLeft, headRight), 1000, 1500, SideBytes{1, 1, 1, 1});
  b.Raked = 1;
  b.HeadYLeft = headLeft;
  b.HeadYRight = headRight;
  b.RakeWidth = rakeWidth;
  b.FlatLeft = rakeWidth > 0 && headLeft < headRight;
  b.FlatRight = rakeWidth > 0 && headRight < headLeft;
  GetNewLink(list) = b;
}

// The names of a category, as ListStyles gives them.
inline std::vector<std::string> Listed(int category) {
  PickList list;
  ListStyles(category, list);
  std::vector<std::string> names;
  for (const PickListNode& n : list.Nodes) names.push_back(n.Name);
  return names;
}

// The four files of the library, byte for byte, in one text.
inline std::string LibraryBytes(const TempDir& dir) {
  std::string bytes;
  for (const char* name : {StyleIndexFileName, StyleBoxFileName, PriceListFileName, StyleIndexRecordFileName})
    bytes += ReadWholeFile(dir / name) + "|";
  return bytes;
}

// The records a file of Size-byte records holds.
inline int64_t RecordsIn(const TempDir& dir, const char* name, int size) {
  return static_cast<int64_t>(ReadWholeFile(dir / name).size()) / size;
}

// Runs Action, which must end the program with a fatal error; its first and
// second message lines. The files the error left open are closed.
inline std::pair<std::string, std::string> FatalLines(const std::function<void()>& action) {
  std::string first = FatalOf(action).first;
  const PickListNode* second = GetListNode(ErrorLog.LastErrorList, 2);
  StyleLibraryInit();
  return {first, second != nullptr ? second->Text.value_or("") : std::string()};
}

// Bytes written into a fixture by hand, from At on.
inline void PutBytes(std::vector<uint8_t>& b, int at, std::initializer_list<uint8_t> bytes) {
  for (uint8_t v : bytes) b.at(static_cast<std::size_t>(at++)) = v;
}

// What a box record keeps of each box of a list, in order.
inline std::vector<std::vector<uint8_t>> StoredBoxes(const BoxList& list) {
  std::vector<std::vector<uint8_t>> stored;
  for (const WindowBox& b : list.Nodes) {
    std::vector<uint8_t> bytes(BoxRecordSize);
    PutBoxRecord(bytes.data(), b, "", 0);
    stored.push_back(bytes);
  }
  return stored;
}

}  // namespace kelvor::test
