// Index trees in a record file against SQLite: insert, search and delete of
// 100,000 keys in one index, as operations per second.
//
// The record file writes every node straight to the operating system and
// never syncs. SQLite runs each operation as its own statement (prepared
// once, bound and stepped per key) but each phase in one transaction: a
// transaction per operation would sync the disk 100,000 times and compare
// unlike with unlike.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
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

void RecordFileIndex(benchmark::State& state, Phase phase) {
  ScratchDir dir;
  platform::DosFile f;
  const std::string path = (dir.Path / "BENCH.NDX").string();
  int64_t operations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    CreateIndexFile(f, path);
    if (phase != Phase::Insert) InsertAll(f);
    state.ResumeTiming();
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
    operations += KeyCount;
  }
  platform::CloseFile(f);
  state.counters["ops"] = benchmark::Counter(static_cast<double>(operations), benchmark::Counter::kIsRate);
}

// --- SQLite --------------------------------------------------------------

void Exec(sqlite3* db, const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    std::fprintf(stderr, "sqlite: %s\n", error ? error : "?");
    sqlite3_free(error);
    std::abort();
  }
}

// Runs Sql once per key, the key bound as its first parameter, in one
// transaction.
void RunPerKey(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  Exec(db, "BEGIN");
  for (const std::string& key : Keys()) {
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    while (sqlite3_step(statement) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_int(statement, 0));
    sqlite3_reset(statement);
  }
  Exec(db, "COMMIT");
  sqlite3_finalize(statement);
}

void SqliteIndex(benchmark::State& state, Phase phase) {
  ScratchDir dir;
  const std::string path = (dir.Path / "bench.db").string();
  const char* insert = "INSERT INTO idx (key, target) VALUES (?1, 1)";
  int64_t operations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(path);
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    Exec(db, "CREATE TABLE idx (key TEXT PRIMARY KEY, target INTEGER)");
    if (phase != Phase::Insert) RunPerKey(db, insert);
    state.ResumeTiming();
    switch (phase) {
      case Phase::Insert:
        RunPerKey(db, insert);
        break;
      case Phase::Search:
        RunPerKey(db, "SELECT target FROM idx WHERE key = ?1");
        break;
      case Phase::Delete:
        RunPerKey(db, "DELETE FROM idx WHERE key = ?1");
        break;
    }
    state.PauseTiming();
    sqlite3_close(db);
    state.ResumeTiming();
    operations += KeyCount;
  }
  state.counters["ops"] = benchmark::Counter(static_cast<double>(operations), benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(RecordFileIndex, insert, Phase::Insert)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SqliteIndex, insert, Phase::Insert)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RecordFileIndex, search, Phase::Search)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SqliteIndex, search, Phase::Search)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RecordFileIndex, delete, Phase::Delete)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SqliteIndex, delete, Phase::Delete)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvor
