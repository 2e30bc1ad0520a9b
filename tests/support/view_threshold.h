#pragma once
// Sets after how many record accesses an open gets its mapped view, for one
// test, and puts the setting back afterwards.
#include "platform/mapped_view.h"

namespace kelvor::test {

struct ScopedViewThreshold {
  int Old = platform::MappedViews.Threshold;
  explicit ScopedViewThreshold(int accesses) { platform::MappedViews.Threshold = accesses; }
  ~ScopedViewThreshold() { platform::MappedViews.Threshold = Old; }
  ScopedViewThreshold(const ScopedViewThreshold&) = delete;
  ScopedViewThreshold& operator=(const ScopedViewThreshold&) = delete;
};

}  // namespace kelvor::test
