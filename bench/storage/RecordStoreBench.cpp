// One progress save as the quiz makes it after every answer: open the store, add the new progress record,
// delete the older one, close. Each change is a durable rewrite of the store file (temporary file, fsync,
// rename, directory fsync), so the figure is dominated by the two fsync'd rewrites. The single rewrite is
// measured beside it.
#include "java/io/FilePaths.h"
#include "javax/microedition/rms/RecordStore.h"
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>

using namespace javax::microedition::rms;

namespace {

class StoreDirectory {
public:
    StoreDirectory()
    {
        char pattern[] = "/tmp/plimsett-rsbench-XXXXXX";
        if (!mkdtemp(pattern))
            abort();
        m_dir = pattern;
        setSavePathIs(pattern);
    }
    ~StoreDirectory()
    {
        RecordStore::tidyUp();
        std::filesystem::remove_all(m_dir);
    }

private:
    std::string m_dir;
};

// About the size of the quiz's progress record.
JavaPtr<JArray<signed char>> progressRecord(int seed)
{
    JavaPtr<JArray<signed char>> record = new JArray<signed char>(120);
    for (int i = 0; i < record->length; ++i)
        record->data[i] = static_cast<signed char>(seed + i);
    return record;
}

void BM_RecordStoreProgressSave(benchmark::State& state)
{
    StoreDirectory dir;
    JavaPtr<java::lang::String> name = jstr("PLMST1");
    JavaPtr<RecordStore> store = RecordStore::openRecordStore(name, true);
    int previous = store->addRecord(progressRecord(0), 0, 120);
    store->closeRecordStore();
    int seed = 1;
    for (auto _ : state) {
        JavaPtr<RecordStore> s = RecordStore::openRecordStore(name, true);
        int id = s->addRecord(progressRecord(seed++), 0, 120);
        s->deleteRecord(previous);
        previous = id;
        s->closeRecordStore();
    }
}
BENCHMARK(BM_RecordStoreProgressSave)->Unit(benchmark::kMillisecond);

void BM_RecordStoreRewrite(benchmark::State& state)
{
    StoreDirectory dir;
    JavaPtr<RecordStore> store = RecordStore::openRecordStore(jstr("PLMST1"), true);
    int id = store->addRecord(progressRecord(0), 0, 120);
    int seed = 1;
    for (auto _ : state)
        store->setRecord(id, progressRecord(seed++), 0, 120);
}
BENCHMARK(BM_RecordStoreRewrite)->Unit(benchmark::kMillisecond);

} // namespace

// The quiz's start on saved progress followed by state.range(0) zero bytes (as a disk copy may leave it): open
// the store, enumerate and read its records, in a fresh run each time. The zeros are damage past the record, so
// the first open keeps a copy and each later one finds it kept. The cost grows with the file no faster than a
// read of it.
void BM_RecordStoreOpenAfterZeros(benchmark::State& state)
{
    StoreDirectory dir;
    JavaPtr<java::lang::String> name = jstr("PLMST1");
    JavaPtr<RecordStore> store = RecordStore::openRecordStore(name, true);
    store->addRecord(progressRecord(0), 0, 120);
    RecordStore::tidyUp();
    const std::string file = std::string(savePathIs()) + "/rs_1";
    std::filesystem::resize_file(file, std::filesystem::file_size(file) + uintmax_t(state.range(0)));
    for (auto _ : state) {
        JavaPtr<RecordStore> s = RecordStore::openRecordStore(name, false);
        JavaPtr<RecordEnumeration> e = s->enumerateRecords(nullptr, nullptr, false);
        while (e->hasNextElement())
            benchmark::DoNotOptimize(e->nextRecord());
        e->destroy();
        s->closeRecordStore();
        RecordStore::tidyUp();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RecordStoreOpenAfterZeros)
    ->Arg(1 << 18)
    ->Arg(1 << 20)
    ->Arg(4 << 20)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
