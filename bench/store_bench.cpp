// The unlock store's flush: one unlock set and written to a store on disk, as
// the game does at each reward. Run with scripts/bench.sh --benchmark_filter=Store.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/sqlite_store.h"

namespace {

namespace fs = std::filesystem;

// A store in a fresh folder beside the other temporary files (on disk where
// /tmp is), holding `keys` unlocks already; removed at the end.
void BM_StoreFlush(benchmark::State& state) {
    std::string tmpl = (fs::temp_directory_path() / "store_bench_XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        platform::SqliteStoreService svc(tmpl);
        auto h = svc.open("u");
        for (int i = 0; i < state.range(0); ++i) h->set("seed_" + std::to_string(i), true);
        if (!h->flush()) state.SkipWithError("the store cannot be written");
        int n = 0;
        for (auto _ : state) {
            h->set("unlock_" + std::to_string(n++), true);
            if (!h->flush()) state.SkipWithError("a flush failed");
        }
    }
    std::error_code ec;
    fs::remove_all(tmpl, ec);
}

}  // namespace

BENCHMARK(BM_StoreFlush)->Arg(0)->Arg(300)->Unit(benchmark::kMicrosecond)->UseRealTime();
