/*
 * Pairs a page's line storage with its charge against the heap budget: the charge is taken before
 * the lines are allocated, moves with them, and is released by FreePageBuffer or the destructor.
 */
#include "drivers/page_buffers.h"

#include <algorithm>
#include <utility>

#include "foundation/memory_blocks.h"
#include "setupdata/fixed_blocks.h"

namespace kelvor {

PageBuffer::PageBuffer(PageBuffer&& other) noexcept
    : Lines(std::move(other.Lines)), Charge(std::exchange(other.Charge, 0)) {
  other.Lines.clear();
}

PageBuffer& PageBuffer::operator=(PageBuffer&& other) noexcept {
  if (this != &other) {
    // Gives back this buffer's own charge before the other's overwrites it.
    FreePageBuffer(*this);
    Lines = std::move(other.Lines);
    other.Lines.clear();
    Charge = std::exchange(other.Charge, 0);
  }
  return *this;
}

PageBuffer::~PageBuffer() { ReleaseCharge(Charge); }

void NewPageBuffer(PageBuffer& buffer, bool& failed) {
  FreePageBuffer(buffer);
  int32_t lines = std::max<int32_t>(FixedBlocks.PaperLengths.PageBufferSize, 0);
  // Charged before the resize, so a refusal leaves the buffer empty; 66 lines cost 9306 bytes.
  failed = !ChargeBlock(PageLineSize, lines);
  if (failed) return;
  buffer.Charge = int64_t{PageLineSize} * lines;
  buffer.Lines.resize(static_cast<std::size_t>(lines));
}

void ClearPageBuffer(PageBuffer& buffer) {
  for (CountedText<140>& line : buffer.Lines) line = "";
}

void FreePageBuffer(PageBuffer& buffer) {
  ReleaseCharge(buffer.Charge);
  buffer.Charge = 0;
  buffer.Lines.clear();
  buffer.Lines.shrink_to_fit();
}

}  // namespace kelvor
