// A damaged stroke font gives blank glyphs and a note on the error log,
// never a crash, a read past its end or a fatal error: every code is stroked
// from the input taken as KELVOR.CHR, in a box each way round.
// The font is read from the working directory, so each input is run in the
// scratch directory and the fuzzer's own directory is restored after it: its
// corpus paths are relative to where it was started.
#include "drawing/display_list.h"
#include "drawing/stroked_text.h"
#include "fuzz/fuzz_support.h"

using namespace kelvor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size > (1 << 20)) return 0;
  fuzz::FreshProgramState();
  fuzz::InScratchDirectory scratch;
  if (!scratch.Entered) return 0;
  fuzz::WriteInput(StrokeFontName, data, size);
  DisplayListPtr list;
  for (int first = 0; first < 256; first += 64) {
    std::string text;
    for (int code = first; code < first + 64; ++code) text += static_cast<char>(code);
    AddDisplayEntity(list, 0, 100, 6400, 0, 1, false, 0, text);
    AddDisplayEntity(list, 6400, -100, 0, 0, 200, true, 0, text);
  }
  StrokeDisplayTexts(list);
  for (const DisplayListEntity& e : list->Entities)
    if (IsDisplayText(e) && size >= StrokeTableBytes) __builtin_trap();
  FreeDisplayList(list);
  return 0;
}
