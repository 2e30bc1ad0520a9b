#pragma once
// A shared mapped view of an open file, through which the record-file engine
// reads and writes once a file has seen more than a few record accesses in
// one open. The view maps the file's own pages: what is written lands in the
// same page cache as a pwrite, so the bytes on disk and what another open of
// the file sees are exactly those of one pwrite per transfer, and nothing is
// kept after the view is dropped.
//
// A view never makes a fault of the file a signal. Every copy to or from it
// is guarded: a bus error inside the view (another process truncated the
// file, or the file system could not give a block for a page) drops the
// view, and the caller does the transfer with pread or pwrite instead, which
// answers with the I/O result. Writes go only where the file's blocks exist
// (below its first hole), so a full disk stays a write error.
#include <cstddef>
#include <cstdint>

namespace kelvor::platform {

struct MappedView {
  uint8_t* Base = nullptr;  // the mapping; nullptr when there is no view
  int64_t Reserved = 0;     // bytes mapped, a whole number of pages, at least Size
  int64_t Size = 0;         // the file's size in bytes
  bool Writable = false;    // mapped for writing too (the file is open for reading and writing)
  int64_t WritableEnd = 0;  // view writes stay below: the file's blocks exist up to here
  bool Refused = false;     // the view failed once in this open: no further view until the close

  // One owner: a moved view leaves none behind, and none is copied.
  MappedView() = default;
  MappedView(MappedView&& other) noexcept;
  MappedView& operator=(MappedView&& other) noexcept;
  ~MappedView();
};

// When views are made, and whether they may be used now.
struct MappedViewState {
  // Record accesses in one open before its view is made; 0 never makes one.
  // From TQMAPVIEW: "first" (a view from the first access, for tests), "off",
  // or unset for the default of a few accesses, so that a short open (one
  // search of an index) stays on pread and pays nothing for a mapping.
  int Threshold = 0;
  // Asked before every use of a view; nullptr allows them always. The
  // multi-user unit sets it: other stations may write a shared file whenever
  // this station holds no group lock.
  bool (*Permitted)() = nullptr;
};
extern MappedViewState MappedViews;

// The threshold TQMAPVIEW asks for.
int ViewThresholdSetting();

// Maps the whole file open on Handle, read-only or (Writable) for reading
// and writing, with room to grow. False when the file cannot be mapped: the
// caller stays on pread and pwrite.
bool MapView(MappedView& view, int handle, bool writable);
// Unmaps; Refused stays as it was.
void DropView(MappedView& view);
// After a write by pwrite of Count bytes at Offset: the size and the
// writable part follow the file, and the mapping grows when the file has
// outgrown it (a view that cannot grow is dropped).
void NoteFileWrite(MappedView& view, int64_t offset, std::size_t count);

// Copies Count bytes from From to To, one of them inside the view (reads
// stay inside the file's size, writes below WritableEnd). False when the
// copy met a bus error: the view has been dropped and refused, and the
// caller must use pread or pwrite.
bool ViewCopy(MappedView& view, void* to, const void* from, std::size_t count);

}  // namespace kelvor::platform
