// Index trees in a record file against SQLite: insert, search and delete of
// 100,000 keys in one index, as operations per second, with the record
// file's rate over each SQLite peer's printed beside that peer.
//
// The record file writes every node to the operating system (through its
// mapped view, or one pwrite) and never syncs. SQLite runs each operation as
// its own statement, prepared once and bound and stepped per key. Only the
// phase itself is timed, not the making of the file or the database.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "foundation/index_tree.h"
#include "foundation/record_file.h"
#include "platform/dos_files.h"

namespace kelvor {
namespace {

constexpr int KeyCount = 100000;
constexpr int32_t Holder = 3;

// Distinct keys of 10 characters, in a fixed random order.
const std::vector<std::string>& Keys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k;
    for (int i = 0; i < KeyCount; ++i) {
      char text[16];
      std::snprintf(text, sizeof text, "K%09d", i * 7);
      k.push_back(text);
    }
    std::shuffle(k.begin(), k.end(), std::mt19937(1993));
    return k;
  }();
  return keys;
}

struct ScratchDir {
  std::filesystem::path Path;
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kelvor-bench-XXXXXX").string();
    Path = mkdtemp(pattern.data());
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(Path, ec);
  }
};

// --- Record file ---------------------------------------------------------

// A new index file: the owner's header, the space record, an empty holder.
void CreateIndexFile(platform::DosFile& f, const std::string& path) {
  RecordFilesInit();
  AllowFileGrowth();
  platform::CloseFile(f);
  platform::CreateFile(f, path);
  std::vector<uint8_t> zeros(3 * IndexNodeSize, 0);
  platform::WriteAt(f, 0, zeros.data(), zeros.size());
  ClearRootHolder(f, Holder);
}

void InsertAll(platform::DosFile& f) {
  for (const std::string& key : Keys()) {
    int32_t holder = Holder;
    IndexInsert(f, 1, key, holder);
  }
}

enum class Phase { Insert, Search, Delete };

// The record file's operations per second of each phase in this run, for
// the ratios printed beside the SQLite peers.
double RecordFileRate[3] = {0, 0, 0};

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Operations per second over the timed parts, given to the framework as
// each iteration's time so that its figures are the same.
struct PhaseTimer {
  double Seconds = 0;
  int64_t Operations = 0;
  void Add(benchmark::State& state, Clock::time_point start) {
    double s = SecondsSince(start);
    state.SetIterationTime(s);
    Seconds += s;
    Operations += KeyCount;
  }
  double Rate() const { return Seconds > 0 ? static_cast<double>(Operations) / Seconds : 0; }
};

void RecordFileIndex(benchmark::State& state, Phase phase) {
  ScratchDir dir;
  platform::DosFile f;
  const std::string path = (dir.Path / "BENCH.NDX").string();
  PhaseTimer timer;
  for (auto _ : state) {
    CreateIndexFile(f, path);
    if (phase != Phase::Insert) InsertAll(f);
    Clock::time_point start = Clock::now();
    if (phase == Phase::Insert) {
      InsertAll(f);
    } else {
      for (const std::string& key : Keys()) {
        if (phase == Phase::Search) {
          int32_t node = Holder;
          int32_t target = 0;
          bool multi = false;
          IndexSearch(f, key, node, target, multi);
          benchmark::DoNotOptimize(target);
        } else {
          IndexDelete(f, Holder, 1, key);
        }
      }
    }
    timer.Add(state, start);
  }
  platform::CloseFile(f);
  RecordFileRate[static_cast<int>(phase)] = timer.Rate();
  state.counters["ops"] = timer.Rate();
}

// --- SQLite --------------------------------------------------------------

// The peers, all with the same keys and one prepared statement per phase:
// - rowid_table: a table with a text primary key, which SQLite keeps as two
//   trees (the rows by rowid, and an index of the keys); each phase one
//   transaction;
// - one_tree: the same table WITHOUT ROWID, so that the keys are one tree as
//   in the record file; each phase one transaction. The fair peer: a store
//   holds its group lock from its open to its close as a transaction does;
// - commit_each: the one tree with every operation its own transaction, in
//   a write-ahead log that is never synced, so that each operation reaches
//   the operating system when it ends, as each record write does.
enum class Peer { RowidTable, OneTree, CommitEach };

void Exec(sqlite3* db, const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    std::fprintf(stderr, "sqlite: %s\n", error ? error : "?");
    sqlite3_free(error);
    std::abort();
  }
}

void Fail(sqlite3* db) {
  std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
  std::abort();
}

// Runs Sql once per key, the key bound as its first parameter, in one
// transaction unless every operation commits by itself.
void RunPerKey(sqlite3* db, const char* sql, bool commitEach) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) Fail(db);
  if (!commitEach) Exec(db, "BEGIN");
  for (const std::string& key : Keys()) {
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_int(statement, 0));
    if (rc != SQLITE_DONE) Fail(db);
    sqlite3_reset(statement);
  }
  if (!commitEach) Exec(db, "COMMIT");
  sqlite3_finalize(statement);
}

// A new database of the peer's kind at Path, its old files removed.
sqlite3* OpenPeer(const std::string& path, Peer peer) {
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(path + suffix);
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) Fail(db);
  if (peer == Peer::CommitEach) {
    Exec(db, "PRAGMA journal_mode=WAL");
    Exec(db, "PRAGMA synchronous=OFF");
  }
  Exec(db, peer == Peer::RowidTable ? "CREATE TABLE idx (key TEXT PRIMARY KEY, target INTEGER)"
                                    : "CREATE TABLE idx (key TEXT PRIMARY KEY, target INTEGER) WITHOUT ROWID");
  return db;
}

void SqliteIndex(benchmark::State& state, Phase phase, Peer peer) {
  ScratchDir dir;
  const std::string path = (dir.Path / "bench.db").string();
  const char* insert = "INSERT INTO idx (key, target) VALUES (?1, 1)";
  const char* const statements[3] = {insert, "SELECT target FROM idx WHERE key = ?1", "DELETE FROM idx WHERE key = ?1"};
  PhaseTimer timer;
  for (auto _ : state) {
    sqlite3* db = OpenPeer(path, peer);
    if (phase != Phase::Insert) RunPerKey(db, insert, false);
    Clock::time_point start = Clock::now();
    RunPerKey(db, statements[static_cast<int>(phase)], peer == Peer::CommitEach);
    timer.Add(state, start);
    sqlite3_close(db);
  }
  state.counters["ops"] = timer.Rate();
  // The record file over this peer: above 1 the record file is faster.
  double recordFile = RecordFileRate[static_cast<int>(phase)];
  if (recordFile > 0 && timer.Rate() > 0) state.counters["record_file_x"] = recordFile / timer.Rate();
}

// Each phase: the record file first, whose rate the peers' ratios use, then
// the three peers.
const bool Registered = [] {
  const char* const phases[3] = {"insert", "search", "delete"};
  const char* const peers[3] = {"rowid_table", "one_tree", "commit_each"};
  for (int p = 0; p < 3; ++p) {
    Phase phase = static_cast<Phase>(p);
    std::string name = std::string("RecordFileIndex/") + phases[p];
    benchmark::RegisterBenchmark(name.c_str(), RecordFileIndex, phase)->UseManualTime()->Unit(benchmark::kMillisecond);
    for (int q = 0; q < 3; ++q) {
      name = std::string("SqliteIndex/") + phases[p] + "/" + peers[q];
      benchmark::RegisterBenchmark(name.c_str(), SqliteIndex, phase, static_cast<Peer>(q))
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
    }
  }
  return true;
}();

}  // namespace
}  // namespace kelvor
