#pragma once
// A terminal pair for the tests of the serial ports: the program opens the
// program side as its port, the test reads what arrives at the other side
// and the line settings the program left.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <string>

namespace kelvor::test {

struct PtyPair {
  int Master = -1;
  std::string Path;
  PtyPair() {
    Master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (Master < 0 || grantpt(Master) != 0 || unlockpt(Master) != 0) return;
    Path = ptsname(Master);
  }
  ~PtyPair() {
    if (Master >= 0) close(Master);
  }
  PtyPair(const PtyPair&) = delete;
  PtyPair& operator=(const PtyPair&) = delete;
  // The line settings of the program side, read back.
  termios Settings() const {
    termios t{};
    int fd = open(Path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) {
      tcgetattr(fd, &t);
      close(fd);
    }
    return t;
  }
  // Exactly N bytes that arrived, or what came before a second of silence.
  std::string Read(std::size_t n) const {
    std::string got;
    while (got.size() < n) {
      pollfd p{Master, POLLIN, 0};
      if (poll(&p, 1, 1000) <= 0) break;
      char buffer[4096];
      ssize_t k = read(Master, buffer, std::min(sizeof buffer, n - got.size()));
      if (k <= 0) break;
      got.append(buffer, static_cast<std::size_t>(k));
    }
    return got;
  }
};

}  // namespace kelvor::test
