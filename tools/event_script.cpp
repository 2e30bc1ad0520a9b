// event-script: turns a readable event script into an event file (.RP) that
// the program plays back with "/P NAME", and an event file back into a
// script. The script language is the text of Help below, which
// "event-script --help" prints.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/float6.h"
#include "platform/input.h"
#include "ui/key_names.h"
#include "ui/keyboard.h"

namespace {

using kelvor::RecordedEvent;

const char* const Help = R"(usage: event-script compile IN.txt OUT.RP
       event-script decompile IN.RP        (the script on standard output)
       event-script --help

A script has one command a line; "#" starts a comment (outside quotes):
  key F3                 a key by name (Enter Esc F1-F12 Shift-F1-Shift-F10
                         Up Down Left Right PgUp PgDn Home End Ins Del
                         Backspace Tab Ctrl-A-Ctrl-Z)
  type "hello"           one key record per character (\" and \\ inside)
  click 120,330          the left button pressed, then released, at x,y
  press 10,20            the left button down at x,y
  release 10,20          the buttons up at x,y
  move 10,20             the mouse at x,y, no button down
  mouse L R 10,20        the mouse at x,y with the buttons given (0 or 1)
  code 33,65             a key record of this command code and character
  wait 0.5               a pause: the following records come later
A record line may start with "at T": the record's time, in seconds from
the start of the run. Records without one follow 0.05 s after the one
before (the first at 0.1 s), plus any wait in between. Points are screen
pixels (640 x 350, or 640 x 480 with TQVGA).

Decompiling writes every record with its time, so that compiling the
script gives the same file byte for byte. A recording holds "*" for every
key typed into a password field: to replay a session that logs in, put the
password back (type "DEMO") in the decompiled script and compile it again.
The program replays the records in order: in a window at their times,
headless (TQDISPLAY=headless) without the waits between them.
)";

constexpr double FirstRecordTime = 0.1;
constexpr double RecordStep = 0.05;

struct ScriptError {
  int Line;
  std::string Message;
};

// A line cut into words; a quoted text is one word, kept with its quotes.
bool SplitWords(const std::string& line, std::vector<std::string>& words, std::string& error) {
  std::size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    // The script is opened in binary mode, so a line ending in CR LF still carries its CR;
    // counting it as a blank keeps it out of the last word.
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      // Only the opening quote stays in the word, as the sign that it was quoted; "type" looks for
      // it and then drops it. The line type "a b" gives the words type and "a b, the second
      // without its closing quote.
      std::string word = "\"";
      ++i;
      bool closed = false;
      while (i < line.size()) {
        // A backslash makes the next character literal, whichever it is, so \n stands for the
        // letter n. As the last character of a line it is taken as text, and the line then fails
        // for want of a closing quote.
        if (line[i] == '\\' && i + 1 < line.size()) {
          word += line[i + 1];
          i += 2;
        } else if (line[i] == '"') {
          closed = true;
          ++i;
          break;
        } else {
          word += line[i++];
        }
      }
      if (!closed) {
        error = "the text has no closing quote";
        return false;
      }
      words.push_back(word);
    } else {
      std::size_t start = i;
      // A quote or "#" ends a word even without a blank before it: key F3#again gives key and F3.
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '"' &&
             line[i] != '#')
        ++i;
      words.push_back(line.substr(start, i - start));
    }
  }
  return true;
}

// A number of seconds; a pause is never negative, a time may be.
bool ReadSeconds(const std::string& text, bool allowNegative, double& value) {
  // An empty text has to be refused first: strtod would stop at once on the terminator, which the
  // test below takes for a number read to its end. That test refuses trailing characters such as
  // the s of 0.5s, and isfinite refuses the inf and nan that strtod accepts.
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return *end == 0 && std::isfinite(value) && (allowNegative || value >= 0);
}

bool ReadInteger(const std::string& text, long low, long high, long& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  // A number too long for a long comes back as the largest or smallest long, which lies outside
  // the ranges the callers give and so is refused.
  value = std::strtol(text.c_str(), &end, 10);
  return *end == 0 && value >= low && value <= high;
}

// "X,Y", possibly written as several words ("120, 330").
bool ReadPoint(const std::vector<std::string>& words, std::size_t from, int16_t& x, int16_t& y) {
  std::string joined;
  // Joining the words turns "120, 330" into "120,330". The split is at the first comma, so a
  // second one stays in the Y part and makes ReadInteger refuse it.
  for (std::size_t i = from; i < words.size(); ++i) joined += words[i];
  std::size_t comma = joined.find(',');
  long vx = 0, vy = 0;
  if (comma == std::string::npos || !ReadInteger(joined.substr(0, comma), -32768, 32767, vx) ||
      !ReadInteger(joined.substr(comma + 1), -32768, 32767, vy))
    return false;
  x = static_cast<int16_t>(vx);
  y = static_cast<int16_t>(vy);
  return true;
}

// One Compiler serves the whole script. Time is the clock: the time the next record gets unless
// its line sets another. Events stay in script order and are not sorted, even where an "at" goes
// back in time.
struct Compiler {
  std::vector<RecordedEvent> Events;
  double Time = FirstRecordTime;

  // The record takes the clock as it stands, then the clock moves on a step. With "key F3", "wait
  // 0.5", "key F3" the records fall at 0.1 and 0.65: 0.1 + 0.05 + 0.5.
  void Add(RecordedEvent e) {
    e.Time = Time;
    Time += RecordStep;
    Events.push_back(e);
  }
  void AddKey(uint8_t code, uint8_t ch) {
    RecordedEvent e;
    e.Kind = kelvor::EventKindKey;
    e.Code = code;
    e.Ch = ch;
    Add(e);
  }
  void AddMouse(bool left, bool right, int16_t x, int16_t y) {
    RecordedEvent e;
    e.Kind = kelvor::EventKindMouse;
    e.Left = left;
    e.Right = right;
    e.X = x;
    e.Y = y;
    Add(e);
  }

  // One line; false with Error set when it cannot be read.
  bool CompileLine(const std::string& line, std::string& error) {
    std::vector<std::string> words;
    if (!SplitWords(line, words, error)) return false;
    if (words.empty()) return true;
    std::size_t w = 0;
    if (words[0] == "at") {
      double t = 0;
      if (words.size() < 3 || !ReadSeconds(words[1], true, t)) {
        error = "\"at\" needs a time and a command";
        return false;
      }
      // Later records count on from here too: after "at 5 key F3" the next record without a time
      // is at 5.05.
      Time = t;
      w = 2;
    }
    const std::string& command = words[w];
    std::size_t args = words.size() - w - 1;
    if (command == "wait") {
      double seconds = 0;
      // A pause makes no record, so "at" before it is refused.
      if (w != 0 || args != 1 || !ReadSeconds(words[w + 1], false, seconds)) {
        error = "\"wait\" needs a number of seconds";
        return false;
      }
      Time += seconds;
      return true;
    }
    if (command == "key") {
      const kelvor::KeyName* k = args == 1 ? kelvor::FindKeyName(words[w + 1]) : nullptr;
      if (k == nullptr) {
        error = "unknown key name" + (args == 1 ? " \"" + words[w + 1] + "\"" : std::string());
        return false;
      }
      AddKey(k->Code, k->Ch);
      return true;
    }
    if (command == "code") {
      int16_t code = 0, ch = 0;
      // ReadPoint accepts any 16-bit pair, so the range is narrowed here before the casts to a
      // byte, which would otherwise wrap.
      if (args < 1 || !ReadPoint(words, w + 1, code, ch) || code < 0 || code > 255 || ch < 0 || ch > 255) {
        error = "\"code\" needs a command code and a character, 0-255: code C,H";
        return false;
      }
      AddKey(static_cast<uint8_t>(code), static_cast<uint8_t>(ch));
      return true;
    }
    if (command == "type") {
      if (args != 1 || words[w + 1].empty() || words[w + 1][0] != '"') {
        error = "\"type\" needs a text in quotes";
        return false;
      }
      std::string text = words[w + 1].substr(1);
      std::string cp437 = kelvor::platform::Utf8ToCp437(text);
      std::string back;
      for (char c : cp437) back += kelvor::KeyCharToUtf8(static_cast<uint8_t>(c));
      // The text must survive the way to code page 437 and back unchanged. This is tested before
      // the first key is added, so a script never types something other than what it shows.
      if (back != text) {
        error = "the text holds a character the keyboard cannot type";
        return false;
      }
      for (char c : cp437) AddKey(kelvor::CmdChar, static_cast<uint8_t>(c));
      return true;
    }
    int16_t x = 0, y = 0;
    if (command == "mouse") {
      long left = 0, right = 0;
      if (args < 3 || !ReadInteger(words[w + 1], 0, 1, left) || !ReadInteger(words[w + 2], 0, 1, right) ||
          !ReadPoint(words, w + 3, x, y)) {
        error = "\"mouse\" needs the two buttons (0 or 1) and a point: mouse L R X,Y";
        return false;
      }
      AddMouse(left != 0, right != 0, x, y);
      return true;
    }
    if (command != "click" && command != "press" && command != "release" && command != "move") {
      error = "unknown command \"" + command + "\"";
      return false;
    }
    if (args < 1 || !ReadPoint(words, w + 1, x, y)) {
      error = "\"" + command + "\" needs a point: X,Y";
      return false;
    }
    // A click passes both tests and gives two records a step apart. "release" and "move" compile
    // to the same record; they differ only for the reader.
    if (command == "click" || command == "press") AddMouse(true, false, x, y);
    if (command != "press") AddMouse(false, false, x, y);
    return true;
  }
};

// The shortest decimal form of T that is stored as the same six bytes.
std::string TimeText(double t) {
  std::array<uint8_t, 6> stored = kelvor::EncodeFloat6(t);
  char buffer[40];
  // Seventeen digits identify any double, so the loop ends with a form that fits. A time of 100
  // comes out as 1e+02, which ReadSeconds reads back.
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, t);
    if (kelvor::EncodeFloat6(std::strtod(buffer, nullptr)) == stored) break;
  }
  return buffer;
}

std::string QuotedChar(uint8_t ch) {
  std::string c = kelvor::KeyCharToUtf8(ch);
  if (c == "\"" || c == "\\") c = "\\" + c;
  return "\"" + c + "\"";
}

// LastLeft carries the left button's state from one mouse record to the next, to tell a release
// from a move. Key records return before it is changed, so a key pressed during a drag does not
// lose the release.
std::string RecordLine(const RecordedEvent& e, bool& lastLeft) {
  std::string line = "at " + TimeText(e.Time) + " ";
  if (e.Kind == kelvor::EventKindKey) {
    const kelvor::KeyName* k = kelvor::KeyNameOf(e.Code, e.Ch);
    if (e.Code == kelvor::CmdChar && kelvor::IsPrintableKey(e.Ch)) {
      line += "type " + QuotedChar(e.Ch);
    } else if (k != nullptr) {
      line += std::string("key ") + k->Name;
    } else {
      // This form can hold any pair of bytes, so no key record is left without a line.
      line += "code " + std::to_string(e.Code) + "," + std::to_string(e.Ch);
    }
    return line;
  }
  std::string point = std::to_string(e.X) + "," + std::to_string(e.Y);
  // The short commands cannot express the right button, so these records need the full form.
  if (e.Right) {
    line += std::string("mouse ") + (e.Left ? "1" : "0") + " 1 " + point;
  } else if (e.Left) {
    line += "press " + point;
  } else {
    line += (lastLeft ? "release " : "move ") + point;
  }
  lastLeft = e.Left;
  return line;
}

int Compile(const std::string& in, const std::string& out) {
  std::ifstream script(in, std::ios::binary);
  if (!script) {
    std::cerr << "event-script: cannot read " << in << "\n";
    return 1;
  }
  Compiler compiler;
  int lineNo = 0;
  for (std::string line; std::getline(script, line);) {
    ++lineNo;
    std::string error;
    if (!compiler.CompileLine(line, error)) {
      std::cerr << "event-script: " << in << " line " << lineNo << ": " << error << "\n";
      return 1;
    }
  }
  std::string bytes;
  for (const RecordedEvent& e : compiler.Events) {
    uint8_t t[6];
    // The bytes in t are not used; the call only finds out whether the time fits the six-byte form
    // before the record is encoded.
    if (!kelvor::EncodeFloat6(e.Time, t)) {
      std::cerr << "event-script: " << in << ": a time too large to be stored\n";
      return 1;
    }
    kelvor::RecordedEventBytes b = kelvor::EncodeRecordedEvent(e);
    bytes.append(reinterpret_cast<const char*>(b.data()), b.size());
  }
  // Opened only once every line and time has passed, so a faulty script leaves an earlier output
  // file as it was.
  std::ofstream file(out, std::ios::binary | std::ios::trunc);
  file << bytes;
  // Closing writes out what is still buffered, so the test after it also catches a failure at that
  // point, as well as a failed open.
  file.close();
  if (!file) {
    std::cerr << "event-script: cannot write " << out << "\n";
    return 1;
  }
  return 0;
}

int Decompile(const std::string& in) {
  std::ifstream file(in, std::ios::binary);
  if (!file) {
    std::cerr << "event-script: cannot read " << in << "\n";
    return 1;
  }
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (bytes.size() % kelvor::RecordedEventSize != 0) {
    std::cerr << "event-script: " << in << " is not a file of " << kelvor::RecordedEventSize << "-byte records\n";
    return 1;
  }
  bool lastLeft = false;
  // The lines are gathered first, so a record of unknown kind ends the run without half a script
  // on standard output.
  std::ostringstream script;
  for (std::size_t n = 0; n * kelvor::RecordedEventSize < bytes.size(); ++n) {
    const uint8_t* b = reinterpret_cast<const uint8_t*>(bytes.data()) + n * kelvor::RecordedEventSize;
    if (b[0] > kelvor::EventKindKey) {
      std::cerr << "event-script: " << in << ": record " << n + 1 << " is of unknown kind " << int(b[0]) << "\n";
      return 1;
    }
    RecordedEvent e = kelvor::DecodeRecordedEvent(b);
    kelvor::RecordedEventBytes again = kelvor::EncodeRecordedEvent(e);
    // This is a warning only: the line is still written and the status stays 0, but compiling the
    // script will not bring those bytes back.
    if (!std::equal(again.begin(), again.end(), b))
      std::cerr << "event-script: " << in << ": record " << n + 1
                << " holds bytes that its line does not keep (the other kind's fields)\n";
    script << RecordLine(e, lastLeft) << "\n";
  }
  std::cout << script.str();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "compile") return Compile(args[1], args[2]);
  if (args.size() == 2 && args[0] == "decompile") return Decompile(args[1]);
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::cout << Help;
    return 0;
  }
  std::cerr << Help;
  return 2;
}
