// Damaged accounts ledgers SALES.DTA and NOMINAL.DTA: whatever their bytes
// and lengths (cut inside a record, empty, binary codes), a code is found
// exactly when a whole record's code field, blanks taken out, is the code;
// nothing is read past the end and no box is shown for a file that opens.
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "foundation/text_convert.h"
#include "setupscreens/accounts_link.h"

using namespace kelvor;

namespace {

bool Holds(const std::string& bytes, int size, int at, const std::string& code) {
  for (std::size_t start = 0; start + static_cast<std::size_t>(size) <= bytes.size(); start += size)
    if (StripBlanks(bytes.substr(start + at, LedgerCodeLength)) == code) return true;
  return false;
}

void Check(const std::string& name, const std::string& bytes, int size, int at) {
  const std::string path = fuzz::WriteInput(name, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  // The code of the first whole record, and one that is seldom there.
  std::vector<std::string> codes = {"HG01"};
  if (bytes.size() >= static_cast<std::size_t>(size)) codes.push_back(StripBlanks(bytes.substr(at, LedgerCodeLength)));
  for (const std::string& code : codes) {
    const bool found = LedgerHoldsCode(path, size, at, code);
    if (AccountsLink.LedgerFault || found != Holds(bytes, size, at, code)) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size > 1 << 16) return 0;
  fuzz::FreshProgramState();
  InitAccountsLink();
  const std::vector<std::string> files = fuzz::SplitInput(data, size, "\n--\n", 2);
  Check("SALES.DTA", files[0], SalesRecordSize, SalesCodeAt);
  Check("NOMINAL.DTA", files[1], NominalRecordSize143, NominalCodeAt);
  Check("NOMINAL.DTA", files[1], NominalRecordSize141, NominalCodeAt);
  return 0;
}
