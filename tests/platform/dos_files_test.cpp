/*
 * Checks the file layer that gives DOS results on a POSIX system: name lookup without regard to
 * case, numbered errors, reads and writes at offsets, CR LF text files, wildcard masks and
 * directory lists. The tests work on real files in a temporary directory owned by the fixture, and
 * often read the bytes back by a separate helper to confirm what reached the disk. Where
 * permissions or concurrent writers matter, they fork children and judge them by exit status.
 * Several tests rely on a file system that tells upper from lower case, and on Linux devices such
 * as /dev/full.
 */
#include "platform/dos_files.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>

#include "tests/support/temp_dir.h"

namespace kelvor::platform {
namespace {

class DosFilesTest : public ::testing::Test {
 protected:
  // Temp must stay declared before dir_, whose initialiser reads Temp.Path.
  test::TempDir Temp;
  std::string dir_ = Temp.Path.string();

  std::string Path(const std::string& name) const { return Temp / name; }
  void Write(const std::string& name, const std::string& bytes) const { test::WriteWholeFile(Path(name), bytes); }
  std::string Read(const std::string& name) const { return test::ReadWholeFile(Path(name)); }
};

// Runs Body in a child process that is not root (root opens every file), and
// returns what Body returned.
int AsOrdinaryUser(const std::function<int()>& body) {
  pid_t pid = fork();
  if (pid == 0) {
    // The group is dropped first, because once the user id is no longer root the process may not
    // change its group. Status 99 marks a failed drop, so it must not be a result that a caller
    // expects.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(99);
    // _exit skips destructors and exit handlers, so the child neither runs its copy of the
    // fixture's clean-up nor flushes test output twice. An exit status holds 8 bits, so the body's
    // result has to lie in 0 to 255.
    _exit(body());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal gives -1, which no exit status can equal.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(DosFilesTest, ResolvePathTakesExactNameThenCaseInsensitiveMatch) {
  Write("kvrutils.dft", "x");
  Write("Mixed.Txt", "x");
  std::filesystem::create_directory(Path("Sub"));
  Write("Sub/data.num", "x");

  // The lookup returns the name as it is spelt on disk: asking for "KVRUTILS.DFT" yields
  // "kvrutils.dft". The slash at the end of the directory in the third call must not be doubled in
  // the result.
  EXPECT_EQ(ResolvePath(dir_, "kvrutils.dft"), Path("kvrutils.dft"));
  EXPECT_EQ(ResolvePath(dir_, "KVRUTILS.DFT"), Path("kvrutils.dft"));
  EXPECT_EQ(ResolvePath(dir_ + "/", "mixed.TXT"), Path("Mixed.Txt"));
  // A name that is not there keeps the form it was given, for creating it.
  EXPECT_EQ(ResolvePath(dir_, "NEW.TXT"), Path("NEW.TXT"));
  // "\" is read as "/", in the directory setting and in the name.
  EXPECT_EQ(ResolvePath(dir_ + "\\Sub\\", "DATA.NUM"), Path("Sub/data.num"));
  EXPECT_EQ(ResolvePath(dir_, "Sub\\DATA.NUM"), Path("Sub/data.num"));
  // Only the last part is matched without case; directories keep theirs.
  EXPECT_EQ(ResolvePath(dir_, "SUB/DATA.NUM"), Path("SUB/DATA.NUM"));
}

// With both spellings on disk, each exact request must get its own file. "a.TXT" matches neither
// exactly, so byte order decides: 'A' is 0x41 and 'a' is 0x61, which puts "A.TXT" first.
TEST_F(DosFilesTest, ResolvePathPrefersExactNameAmongCaseTwins) {
  Write("a.txt", "1");
  Write("A.TXT", "2");
  EXPECT_EQ(ResolvePath(dir_, "a.txt"), Path("a.txt"));
  EXPECT_EQ(ResolvePath(dir_, "A.TXT"), Path("A.TXT"));
  // No exact name: the lowest in byte order, whatever the directory order.
  EXPECT_EQ(ResolvePath(dir_, "a.TXT"), Path("A.TXT"));
}

TEST_F(DosFilesTest, ResolvePathWithoutDirectoryUsesCurrentDirectory) {
  Write("lower.mu", "x");
  std::string old = std::filesystem::current_path();
  // The current directory belongs to the whole process, so both results are stored and the old
  // directory restored before anything is compared.
  ASSERT_EQ(chdir(dir_.c_str()), 0);
  std::string resolved = ResolvePath("", "LOWER.MU");
  std::string missing = ResolvePath("", "KELVOR.MU");
  ASSERT_EQ(chdir(old.c_str()), 0);
  // With an empty directory the result is the bare name, without "./" or a full path in front.
  EXPECT_EQ(resolved, "lower.mu");
  EXPECT_EQ(missing, "KELVOR.MU");
}

TEST_F(DosFilesTest, OpenGivesDosNumbersForMissingFileDirectoryAndAccess) {
  DosFile f;
  // A missing file in an existing directory and a missing directory have different DOS numbers,
  // although POSIX open reports ENOENT for both. A plain file used as a directory, as in
  // "plain/INSIDE.DAT" below, counts as a missing path too.
  EXPECT_EQ(OpenFile(f, Path("MISSING.DAT"), FileMode::ReadOnly), IoFileNotFound);
  EXPECT_EQ(OpenFile(f, Path("NODIR/MISSING.DAT"), FileMode::ReadOnly), IoPathNotFound);
  EXPECT_EQ(CreateFile(f, Path("NODIR/NEW.DAT")), IoPathNotFound);
  Write("plain", "x");
  EXPECT_EQ(OpenFile(f, Path("plain/INSIDE.DAT"), FileMode::ReadOnly), IoPathNotFound);
  // A directory is not a file that DOS would open.
  EXPECT_EQ(OpenFile(f, dir_, FileMode::ReadOnly), IoAccessDenied);
  // After failed opens the handle is -1, and close, read and write must report that the file is
  // not open.
  EXPECT_EQ(f.Handle, -1);
  EXPECT_EQ(CloseFile(f), IoFileNotOpen);
  char b;
  EXPECT_EQ(ReadAt(f, 0, &b, 1), IoFileNotOpen);
  EXPECT_EQ(WriteAt(f, 0, &b, 1), IoFileNotOpen);
}

TEST_F(DosFilesTest, ReadOnlyFileRefusesWriteAccess) {
  Write("RO.DAT", "abc");
  chmod(Path("RO.DAT").c_str(), 0444);
  // The child runs under another user id and needs search permission on the temporary directory;
  // without it, the refusal could come from the directory instead of the file's mode.
  chmod(dir_.c_str(), 0755);
  std::string path = Path("RO.DAT");
  EXPECT_EQ(AsOrdinaryUser([&] {
              DosFile f;
              return OpenFile(f, path, FileMode::ReadWrite);
            }),
            IoAccessDenied);
  // The same file opens for reading, which proves that the refusal above came from the requested
  // mode and not from the path.
  EXPECT_EQ(AsOrdinaryUser([&] {
              DosFile f;
              return OpenFile(f, path, FileMode::ReadOnly);
            }),
            IoOk);
}

TEST_F(DosFilesTest, ReadsWritesAndReportsShortReadsAndWrongDirection) {
  DosFile f;
  ASSERT_EQ(CreateFile(f, Path("REC.DAT")), IoOk);
  EXPECT_EQ(WriteAt(f, 0, "ABCDEF", 6), IoOk);
  // Writing at offset 10 after six bytes leaves a gap at offsets 6 to 9, which reads as zeros, and
  // makes the size 11.
  EXPECT_EQ(WriteAt(f, 10, "Z", 1), IoOk);
  int64_t size = 0;
  EXPECT_EQ(FileSize(f, size), IoOk);
  EXPECT_EQ(size, 11);
  char buf[8] = {};
  EXPECT_EQ(ReadAt(f, 2, buf, 3), IoOk);
  EXPECT_EQ(std::string(buf, 3), "CDE");
  // Past the end: exactly-N reads fail with 100, the some-read says how many.
  EXPECT_EQ(ReadAt(f, 8, buf, 4), IoDiskReadError);
  // Offsets 8, 9 and 10 are all that remain, so a request for 8 bytes gives 3: two zeros from the
  // gap and the "Z". The preset 99 shows that the count is written.
  std::size_t got = 99;
  EXPECT_EQ(ReadSome(f, 8, buf, 8, got), IoOk);
  EXPECT_EQ(got, 3u);
  EXPECT_EQ(std::string(buf, 3), std::string("\0\0Z", 3));
  EXPECT_EQ(FlushFile(f), IoOk);
  EXPECT_EQ(CloseFile(f), IoOk);
  // The first close must mark the file as closed, so that a second one reports an error and cannot
  // close a descriptor number that has been reused.
  EXPECT_EQ(CloseFile(f), IoFileNotOpen);

  ASSERT_EQ(OpenFile(f, Path("REC.DAT"), FileMode::ReadOnly), IoOk);
  // The direction is fixed by the mode given at open, and a wrong one is reported as access
  // denied, not as a disk error.
  EXPECT_EQ(WriteAt(f, 0, "X", 1), IoAccessDenied);
  CloseFile(f);
  ASSERT_EQ(OpenFile(f, Path("REC.DAT"), FileMode::WriteOnly), IoOk);
  EXPECT_EQ(ReadAt(f, 0, buf, 1), IoAccessDenied);
  CloseFile(f);
  EXPECT_EQ(Read("REC.DAT"), std::string("ABCDEF\0\0\0\0Z", 11));
}

TEST_F(DosFilesTest, HandlesDoNotLeakIntoChildPrograms) {
  DosFile f;
  ASSERT_EQ(CreateFile(f, Path("CLOEXEC.DAT")), IoOk);
  // Creating and opening are checked separately, since each must leave the close-on-exec flag set
  // on its descriptor.
  int flags = fcntl(f.Handle, F_GETFD);
  EXPECT_NE(flags & FD_CLOEXEC, 0);
  CloseFile(f);
  ASSERT_EQ(OpenFile(f, Path("CLOEXEC.DAT"), FileMode::ReadWrite), IoOk);
  EXPECT_NE(fcntl(f.Handle, F_GETFD) & FD_CLOEXEC, 0);
  CloseFile(f);
}

TEST_F(DosFilesTest, FullDiskIsWriteError) {
  DosFile f;
  // /dev/full opens normally but fails each write with "no space left", so the error has to come
  // from the write itself.
  ASSERT_EQ(OpenFile(f, "/dev/full", FileMode::WriteOnly), IoOk);
  EXPECT_EQ(WriteAt(f, 0, "X", 1), IoDiskWriteError);
  CloseFile(f);
  EXPECT_EQ(AppendTextLines("/dev/full", {"LINE"}), IoDiskWriteError);
}

TEST_F(DosFilesTest, ExistsMeansRegularFileNotThatAnOpenSucceeds) {
  Write("RO.MU", "");
  chmod(Path("RO.MU").c_str(), 0444);
  Write("NONE.MU", "");
  // With mode 0000 an ordinary user cannot open the file, so an existence test that tried to open
  // it would fail. Root could open it, hence the second check in a child.
  chmod(Path("NONE.MU").c_str(), 0000);
  EXPECT_TRUE(FileExists(Path("RO.MU")));
  EXPECT_TRUE(FileExists(Path("NONE.MU")));
  // For a user who may not open it, the file is there all the same.
  chmod(dir_.c_str(), 0755);
  std::string none = Path("NONE.MU");
  // True is mapped to 0, so a failed change of user (99) or a crash (-1) also fails the check.
  EXPECT_EQ(AsOrdinaryUser([&] { return FileExists(none) ? 0 : 1; }), 0);
  EXPECT_FALSE(FileExists(Path("MISSING")));
  EXPECT_FALSE(FileExists(dir_));
  EXPECT_FALSE(FileExists(""));
  EXPECT_FALSE(FileExists("/dev/null"));
  EXPECT_TRUE(DirectoryExists(dir_));
  EXPECT_FALSE(DirectoryExists(Path("RO.MU")));
  EXPECT_FALSE(DirectoryExists(Path("MISSING")));
}

TEST_F(DosFilesTest, ANewFileIsNeverAnOldOneNorALink) {
  DosFile f;
  ASSERT_EQ(CreateNewFile(f, Path("SCRATCH.$$$")), IoOk);
  CloseFile(f);
  struct stat st {};
  ASSERT_EQ(stat(Path("SCRATCH.$$$").c_str(), &st), 0);
  // The permission bits are compared exactly: the owner may read and write, and group and others
  // get nothing.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(CreateNewFile(f, Path("SCRATCH.$$$")), IoAccessDenied);
  Write("TARGET", "keep");
  std::filesystem::create_symlink(Path("TARGET"), Path("LINK.$$$"));
  // The link's target exists and could be written, yet the call must refuse; the content check
  // that follows shows nothing was written through the link.
  EXPECT_EQ(CreateNewFile(f, Path("LINK.$$$")), IoAccessDenied);
  EXPECT_EQ(Read("TARGET"), "keep");
  EXPECT_EQ(CreateNewFile(f, Path("NODIR/NEW.$$$")), IoPathNotFound);
}

TEST_F(DosFilesTest, AnOwnFileIsPrivatePlainAndNeverALink) {
  DosFile f;
  bool created = false;
  // OpenOwnFile both creates and reopens, and the last argument tells which happened: true here,
  // false on the second call.
  ASSERT_EQ(OpenOwnFile(f, Path("OWN.JNL"), created), IoOk);
  EXPECT_TRUE(created);
  EXPECT_EQ(WriteAt(f, 0, "ABCDEF", 6), IoOk);
  CloseFile(f);
  struct stat st {};
  ASSERT_EQ(stat(Path("OWN.JNL").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // Opened again, it keeps what it holds; it can be cut and grown.
  ASSERT_EQ(OpenOwnFile(f, Path("OWN.JNL"), created), IoOk);
  EXPECT_FALSE(created);
  // Six bytes were written before the reopening; cutting to 2 leaves "AB", which also proves that
  // opening did not empty the file.
  EXPECT_EQ(TruncateFile(f, 2), IoOk);
  EXPECT_EQ(SyncFileData(f), IoOk);
  CloseFile(f);
  EXPECT_EQ(Read("OWN.JNL"), "AB");
  int64_t size = -1;
  EXPECT_EQ(PlainFileSize(Path("OWN.JNL"), size), IoOk);
  EXPECT_EQ(size, 2);
  EXPECT_EQ(SyncDirectory(dir_), IoOk);
  // A link is neither followed nor counted as a plain file; a directory and
  // a missing file are told apart.
  Write("TARGET", "keep");
  std::filesystem::create_symlink(Path("TARGET"), Path("LINK.JNL"));
  EXPECT_EQ(OpenOwnFile(f, Path("LINK.JNL"), created), IoAccessDenied);
  // Size 2 was stored for the plain file above; a link gives an error even though its target is a
  // regular file with a size of its own.
  EXPECT_EQ(PlainFileSize(Path("LINK.JNL"), size), IoAccessDenied);
  EXPECT_EQ(Read("TARGET"), "keep");
  std::filesystem::create_directory(Path("DIR.JNL"));
  EXPECT_EQ(OpenOwnFile(f, Path("DIR.JNL"), created), IoAccessDenied);
  EXPECT_EQ(PlainFileSize(Path("NONE.JNL"), size), IoFileNotFound);
  EXPECT_EQ(OpenOwnFile(f, Path("NODIR/OWN.JNL"), created), IoPathNotFound);
}

TEST_F(DosFilesTest, EraseAndRenameGiveDosNumbers) {
  EXPECT_EQ(EraseFile(Path("MISSING")), IoFileNotFound);
  EXPECT_EQ(EraseFile(Path("NODIR/MISSING")), IoPathNotFound);
  std::filesystem::create_directory(Path("SUBDIR"));
  // A directory is refused even when empty, so erasing cannot be used to remove one.
  EXPECT_EQ(EraseFile(Path("SUBDIR")), IoAccessDenied);
  EXPECT_EQ(RenameFile(Path("MISSING"), Path("OTHER")), IoFileNotFound);

  Write("OLD", "old");
  Write("NEW", "to be replaced");
  // The failed rename must leave OLD in place, because the next line renames it again.
  EXPECT_EQ(RenameFile(Path("OLD"), Path("NODIR/NEW")), IoPathNotFound);
  // An existing target is replaced, as POSIX rename does; NEW then holds "old" and the name OLD is
  // gone.
  EXPECT_EQ(RenameFile(Path("OLD"), Path("NEW")), IoOk);
  EXPECT_FALSE(FileExists(Path("OLD")));
  EXPECT_EQ(Read("NEW"), "old");
  EXPECT_EQ(EraseFile(Path("NEW")), IoOk);
  EXPECT_FALSE(FileExists(Path("NEW")));
}

TEST_F(DosFilesTest, TextLinesReadWithLfOrCrLfAndFinalCtrlZDropped) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  // A last line without an ending still counts, as "C" does. A final Ctrl-Z (0x1a) adds no line of
  // its own, and a CR without LF stays in the text. The literal "\x9c" "5" is split because a hex
  // escape would otherwise take the 5 as another digit.
  const Case cases[] = {
      {"A\r\nB\nC", {"A", "B", "C"}},
      {"A\r\nB\r\n\x1a", {"A", "B"}},
      {"\r\n\r\nX\r\n", {"", "", "X"}},
      {"A\rB\r\n", {"A\rB"}},
      {"\x1a", {}},
      {"", {}},
      {"\x9c" "5\r\n", {"\x9c" "5"}},
  };
  for (const Case& c : cases) {
    Write("T.TXT", c.bytes);
    // The old content shows that the list is replaced, not added to. The same start is used below
    // for a missing file, where the list must end up empty.
    std::vector<std::string> lines{"stale"};
    EXPECT_EQ(ReadTextLines(Path("T.TXT"), lines), IoOk);
    EXPECT_EQ(lines, c.lines) << "input " << ::testing::PrintToString(c.bytes);
  }
  std::vector<std::string> lines{"stale"};
  EXPECT_EQ(ReadTextLines(Path("MISSING.TXT"), lines), IoFileNotFound);
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(ReadTextLines(Path("NODIR/MISSING.TXT"), lines), IoPathNotFound);
}

TEST_F(DosFilesTest, AppendTextLinesCreatesThenAppendsWithCrLf) {
  EXPECT_EQ(AppendTextLines(Path("LOG"), {"ONE", "TWO"}), IoOk);
  EXPECT_EQ(AppendTextLines(Path("LOG"), {"THREE"}), IoOk);
  // The last line of each call is ended with CR LF too, so a later call starts on a fresh line.
  EXPECT_EQ(Read("LOG"), "ONE\r\nTWO\r\nTHREE\r\n");
  EXPECT_EQ(AppendTextLines(Path("NODIR/LOG"), {"X"}), IoPathNotFound);
}

TEST_F(DosFilesTest, AppendsOfTwoProcessesNeverInterleave) {
  // Three children each append 300 blocks of 7 lines, so 6300 lines are expected. A line is 201
  // characters plus CR LF, which makes a block 1421 bytes; a block sent in separate unguarded
  // writes would be likely to get mixed with others.
  const int kBlocks = 300;
  const int kLinesPerBlock = 7;
  std::vector<pid_t> children;
  for (char tag : {'A', 'B', 'C'}) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      std::vector<std::string> block;
      for (int i = 0; i < kLinesPerBlock; ++i) block.push_back(std::string(200, tag) + std::to_string(i));
      int bad = 0;
      for (int i = 0; i < kBlocks; ++i) bad += AppendTextLines(Path("SHARED.LOG"), block) != IoOk;
      // The child leaves here without returning into the test framework, and its failures reach
      // the parent through the exit status.
      _exit(bad == 0 ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::vector<std::string> lines;
  ASSERT_EQ(ReadTextLines(Path("SHARED.LOG"), lines), IoOk);
  // The total must be right before the loop below, which steps by 7 and reads lines[at + i]
  // without a bounds check.
  ASSERT_EQ(lines.size(), 3u * kBlocks * kLinesPerBlock);
  std::map<char, int> blocks;
  for (std::size_t at = 0; at < lines.size(); at += kLinesPerBlock) {
    // The first line of a block names its writer; the other six must carry the same letter and the
    // numbers 1 to 6 in order. Blocks of different writers may follow each other in any order.
    char tag = lines[at][0];
    ++blocks[tag];
    for (int i = 0; i < kLinesPerBlock; ++i) {
      ASSERT_EQ(lines[at + i], std::string(200, tag) + std::to_string(i)) << "block at line " << at;
    }
  }
  EXPECT_EQ(blocks['A'], kBlocks);
  EXPECT_EQ(blocks['B'], kBlocks);
  EXPECT_EQ(blocks['C'], kBlocks);
}

TEST(DosMaskTest, FitsDosMaskTable) {
  struct Case {
    const char* mask;
    const char* name;
    bool fits;
  };
  const Case cases[] = {
      {"*.*", "KVRUTILS.DFT", true},
      {"*.*", "README", true},
      {"*.*", "archive.tar.gz", true},
      {"*", "README", true},
      {"*", "KVRUTILS.DFT", true},
      {"*.LAY", "FRONT.LAY", true},
      {"*.LAY", "front.lay", true},
      {"*.LAY", "FRONT.LAYX", false},
      {"*.LAY", "FRONT", false},
      {"*.LAY", "LAY", false},
      {"KVR*.*", "KVRUTILS", true},
      {"KVR*.*", "KVRQUOTE.NUM", true},
      {"KVR*.*", "KELVOR.MU", false},
      {"KVRUTILS.???", "KVRUTILS.DFT", true},
      {"KVRUTILS.???", "KVRUTILS.DF", true},
      {"KVRUTILS.???", "KVRUTILS.DFTX", false},
      {"KVR?????.DFT", "KVRX.DFT", true},
      {"KVR?????.DFT", "KVRUTILSX.DFT", false},
      {"?.TXT", "AB.TXT", false},
      {"A?C", "ABC", true},
      {"A?C", "AC", false},
      {"ERROR.LOG", "error.log", true},
      {"ERROR.LOG", "ERROR.LOGS", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitsDosMask(c.mask, c.name), c.fits) << c.mask << " / " << c.name;
  }
}

TEST_F(DosFilesTest, ListDirectoryFiltersSortsAndDates) {
  Write("B.LAY", "bb");
  Write("a.lay", "a");
  Write("C.TXT", "");
  std::filesystem::create_directory(Path("D.LAY"));
  // The FIFO and the link to a missing target both fit "*.LAY" by name, so their absence from the
  // list shows that entries are chosen by kind as well.
  ASSERT_EQ(mkfifo(Path("F.LAY").c_str(), 0644), 0);
  symlink(Path("GONE").c_str(), Path("G.LAY").c_str());
  // A fixed modification time lets the listed value be compared exactly.
  timeval times[2] = {{730000000, 0}, {730000000, 0}};
  ASSERT_EQ(utimes(Path("B.LAY").c_str(), times), 0);

  std::vector<DirEntry> entries;
  ASSERT_EQ(ListDirectory(dir_, "*.LAY", entries), IoOk);
  // Directories are listed along with files, and the mask ignores case. The order is by bytes, so
  // "a.lay" comes after "D.LAY".
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].Name, "B.LAY");
  EXPECT_EQ(entries[0].Size, 2);
  EXPECT_EQ(entries[0].Modified, 730000000);
  EXPECT_FALSE(entries[0].IsDirectory);
  EXPECT_EQ(entries[1].Name, "D.LAY");
  EXPECT_TRUE(entries[1].IsDirectory);
  EXPECT_EQ(entries[2].Name, "a.lay");

  ASSERT_EQ(ListDirectory(dir_ + "/", "*.*", entries), IoOk);
  // The four are B.LAY, C.TXT, D.LAY and a.lay; "." and ".." are not among them.
  EXPECT_EQ(entries.size(), 4u);
  ASSERT_EQ(ListDirectory(dir_, "*.XYZ", entries), IoOk);
  EXPECT_TRUE(entries.empty());
  EXPECT_EQ(ListDirectory(Path("NODIR"), "*.*", entries), IoPathNotFound);
  // Listing a plain file gives the same number as listing a missing directory.
  EXPECT_EQ(ListDirectory(Path("C.TXT"), "*.*", entries), IoPathNotFound);
}

TEST_F(DosFilesTest, FreeDiskSpaceOfExistingAndMissingDirectory) {
  EXPECT_GT(FreeDiskSpace(dir_), 0);
  EXPECT_GT(FreeDiskSpace(""), 0);
  // Failure is -1 and not 0, so it cannot be confused with a full disk.
  EXPECT_EQ(FreeDiskSpace(Path("NODIR")), -1);
}

}  // namespace
}  // namespace kelvor::platform
