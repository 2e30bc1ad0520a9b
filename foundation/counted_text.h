#pragma once
// A text field of at most N bytes of code page 437, held on disk as a length
// byte followed by N bytes. Assigning a longer text keeps its first N bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kelvor {

template <std::size_t N>
struct CountedText {
  static_assert(N >= 1 && N <= 255, "a counted text holds 1 to 255 bytes");
  static constexpr std::size_t Capacity = N;
  static constexpr std::size_t DiskSize = N + 1;

  std::string Text;

  CountedText() = default;
  CountedText(std::string_view s) : Text(s.substr(0, N)) {}
  CountedText& operator=(std::string_view s) {
    Text.assign(s.substr(0, N));
    return *this;
  }
  operator const std::string&() const { return Text; }
  const std::string& str() const { return Text; }
  std::size_t size() const { return Text.size(); }
  bool empty() const { return Text.empty(); }
  bool operator==(const CountedText&) const = default;

  // Writes the length byte and N bytes; the bytes after the text are zeros.
  void Store(uint8_t* out) const {
    out[0] = static_cast<uint8_t>(Text.size());
    for (std::size_t i = 0; i < N; ++i) out[1 + i] = i < Text.size() ? static_cast<uint8_t>(Text[i]) : 0;
  }
  // Reads the disk form; a length byte beyond N is taken as N.
  void Load(const uint8_t* in) {
    std::size_t len = in[0] > N ? N : in[0];
    Text.assign(reinterpret_cast<const char*>(in + 1), len);
  }
};

}  // namespace kelvor
