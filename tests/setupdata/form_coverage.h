#pragma once
// Checks on a section's file form against its record layout: how many words
// of the form write each byte of the record image, and which item-link lists
// have a line.
#include <map>
#include <vector>

#include "setupdata/record_forms.h"

namespace kelvor::test {

inline int WordBytes(const WordForm& w) {
  switch (w.Kind) {
    case WordKind::Int16:
    case WordKind::Word: return 2;
    case WordKind::Int32: return 4;
    case WordKind::Real:
    case WordKind::Percent:
    case WordKind::Exponent: return 6;
    case WordKind::Text:
    case WordKind::RawText: return w.Capacity + 1;
    case WordKind::Byte:
    case WordKind::Flag:
    case WordKind::InvertedFlag:
    case WordKind::FlagLetter:
    case WordKind::EndCut:
    case WordKind::JointKind: return 1;
    default: return 0;  // names, constants and lists write no byte of the image
  }
}

// For every byte of the image before the lists, the number of words of the
// lines that store it (a word stored at a second place too counts there).
inline std::vector<int> ImageCoverage(const RecordLayout& layout, const std::vector<LineForm>& lines) {
  std::vector<int> covered(static_cast<std::size_t>(layout.ListStart), 0);
  auto cover = [&](int offset, int size) {
    for (int i = 0; i < size; ++i)
      if (offset + i < static_cast<int>(covered.size())) ++covered[static_cast<std::size_t>(offset + i)];
  };
  for (const LineForm& line : lines)
    for (const WordForm& w : line) {
      if (w.Kind == WordKind::Links) continue;
      cover(w.Offset, WordBytes(w));
      if (w.Options & AlsoAt) cover(w.Other, WordBytes(w));
    }
  return covered;
}

inline std::vector<int> ImageCoverage(const SectionForm& form) { return ImageCoverage(*form.Layout, form.Lines); }

// How many lines the form gives each item-link list, by its offset.
inline std::map<int, int> ListLines(const SectionForm& form) {
  std::map<int, int> lines;
  for (const LineForm& line : form.Lines)
    if (line.size() == 1 && line[0].Kind == WordKind::Links) ++lines[line[0].Offset];
  return lines;
}

}  // namespace kelvor::test
