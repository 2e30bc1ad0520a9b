#pragma once
// What the job-store tests share: an empty store in a temporary data
// directory on a single-user station with growing record files, headers
// and orders of the working copy filled in, and the six-byte reals written
// out by hand.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/file_helpers.h"
#include "foundation/multi_user.h"
#include "foundation/record_file.h"
#include "jobs/job_store.h"
#include "jobs/job_store_check.h"
#include "jobs/order_files.h"
#include "setupdata/fixed_blocks.h"
#include "tests/support/base_units.h"
#include "tests/support/temp_dir.h"

namespace kelvor::test {

inline void StartJobStore(const TempDir& dir) {
  StartBaseUnits();
  Env.DataDirectory = dir.Dir();
  CloseMultiUserFile();
  DosFilesInit();
  RecordFilesInit();
  AllowFileGrowth();
  OrderFilesInit();
  JobStoreInit();
  FixedBlocksInit();
  ASSERT_EQ(CreateJobStore(dir.Dir()), 0);
}

class JobStoreTest : public ::testing::Test {
 protected:
  TempDir Dir;
  void SetUp() override { StartJobStore(Dir); }
  void TearDown() override {
    OrderFilesInit();
    RecordFilesInit();
    JobStoreInit();
  }

  // A new customer of these names written with the store open; answers its
  // record.
  static int32_t NewCustomer(const std::string& surname, const std::string& firstName, const std::string& company) {
    JobStoreInit();
    JobStore.Header.Surname = surname;
    JobStore.Header.FirstName = firstName;
    JobStore.Header.Company = company;
    int32_t rec = 0;
    OrderFilesOpen open;
    EXPECT_TRUE(WriteJobHeader(OrderFiles.Index, OrderFiles.Data, rec)) << JobStore.Fault;
    return rec;
  }

  // A new quote of the working customer with this number and reference and
  // the working copy's optional blocks; answers its record.
  static int32_t NewQuote(const std::string& quoteNo, const std::string& clientRef) {
    JobStore.Order = OrderRecord{};
    JobStore.Order.QuoteNo = quoteNo;
    JobStore.Order.ClientRef = clientRef;
    JobStore.Order.QuoteMode = 1;
    JobStore.CurrentOrderRec = 0;
    OrderFilesOpen open;
    EXPECT_TRUE(WriteOrder(OrderFiles.Index, OrderFiles.Data, JobStore.CurrentOrderRec)) << JobStore.Fault;
    return JobStore.CurrentOrderRec;
  }

  static bool WriteWorkingOrder() {
    OrderFilesOpen open;
    return WriteOrder(OrderFiles.Index, OrderFiles.Data, JobStore.CurrentOrderRec);
  }

  static bool ReadStoredOrder(int32_t rec) {
    OrderFilesOpen open;
    return ReadOrder(OrderFiles.Data, rec);
  }

  static std::map<std::string, std::set<int32_t>> Tree(int32_t holder) {
    OrderFilesOpen open;
    return IndexTreeEntries(OrderFiles.Index, holder);
  }

  // The store passes its integrity walk.
  static void ExpectSound() {
    const JobStoreCheck check = CheckJobStore();
    EXPECT_EQ(check.Fault, "");
    EXPECT_EQ(check.Lost, 0);
  }

  std::string File(const char* name) const { return ReadWholeFile(Dir / name); }
};

// Six-byte reals worked out by hand: the exponent byte is 129 plus the
// power of two, the top bit of byte 5 the sign and the bits below it the
// fraction after the leading 1.
//   7 = 1.75 x 2^2:       131, fraction .11       -> byte 5 = 0110 0000
//   12.5 = 1.5625 x 2^3:  132, fraction .1001     -> byte 5 = 0100 1000
//   40 = 1.25 x 2^5:      134, fraction .01       -> byte 5 = 0010 0000
//   600 = 1.171875 x 2^9: 138, fraction .001011   -> byte 5 = 0001 0110
//   -25 = -1.5625 x 2^4:  133, fraction .1001     -> byte 5 = 1100 1000
using Real6 = std::array<uint8_t, 6>;
constexpr Real6 Real7 = {0x83, 0, 0, 0, 0, 0x60};
constexpr Real6 Real12_5 = {0x84, 0, 0, 0, 0, 0x48};
constexpr Real6 Real40 = {0x86, 0, 0, 0, 0, 0x20};
constexpr Real6 Real600 = {0x8A, 0, 0, 0, 0, 0x16};
constexpr Real6 RealMinus25 = {0x85, 0, 0, 0, 0, 0xC8};

// Bytes of a stored form filled in by hand.
struct ByteImage {
  std::vector<uint8_t> Bytes;
  explicit ByteImage(std::size_t size) : Bytes(size, 0) {}
  void Text(std::size_t at, const std::string& s) {
    Bytes[at] = static_cast<uint8_t>(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) Bytes[at + 1 + i] = static_cast<uint8_t>(s[i]);
  }
  void Real(std::size_t at, const Real6& r) {
    for (std::size_t i = 0; i < r.size(); ++i) Bytes[at + i] = r[i];
  }
  void Int32(std::size_t at, uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i) Bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
  }
  void Int16(std::size_t at, uint16_t v) {
    Bytes[at] = static_cast<uint8_t>(v);
    Bytes[at + 1] = static_cast<uint8_t>(v >> 8);
  }
  uint8_t* data() { return Bytes.data(); }
};

}  // namespace kelvor::test
