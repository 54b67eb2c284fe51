// The runtime workloads written in plain C++ the way one would without the class library: standard strings and
// containers, objects held by std::shared_ptr, std::mutex for synchronized blocks, std::thread for threads.
// Each body does the work of the twin of the same name (bench/runtime/*.cpp, bench/java/Bench.java), so the
// third column of the results says what the same work costs in C++ itself.
#include "BenchLoop.h"
#include <charconv>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

namespace {

// Every real program has started a thread before it does this work, and libstdc++ counts std::shared_ptr
// references without locked instructions in a process that never has; so the twins run after one has.
const bool threadStarted = [] {
    std::thread([] {}).join();
    return true;
}();

struct Plain {
    virtual ~Plain() = default;
};

struct Boxed : Plain {
    explicit Boxed(int v)
        : value(v)
    {
    }
    int value;
};

long long stringBuffer()
{
    static const std::string item = "item";
    std::string b;
    for (int i = 0; i < 1000; ++i) {
        b += item;
        b += std::to_string(i);
        b += ',';
    }
    return static_cast<long long>(b.size());
}

long long integerFormatParse()
{
    long long sum = 0;
    for (int i = -500; i < 500; ++i) {
        std::string s = std::to_string(i * 7919);
        sum += std::stoi(s);
    }
    return sum;
}

long long doubleFormatParse()
{
    double sum = 0;
    for (int i = 0; i < 200; ++i) {
        char text[32];
        auto written = std::to_chars(text, text + sizeof text, i / 7.0);
        std::string s(text, written.ptr);
        double parsed = 0;
        std::from_chars(s.data(), s.data() + s.size(), parsed);
        sum += parsed;
    }
    return static_cast<long long>(sum);
}

long long stringSearchCompare()
{
    static const std::string text = [] {
        std::string b;
        for (int i = 0; i < 100; ++i)
            b += "the quick brown fox jumps over the lazy dog ";
        return b;
    }();
    static const std::string sentence = "the quick brown fox jumps over the lazy dog";
    long long n = 0;
    n += static_cast<long long>(text.find("lazy cat"));
    n += static_cast<long long>(text.rfind('q'));
    n += static_cast<long long>(text.find('z', 100));
    n += text.compare(sentence);
    n += text == text.substr(0) ? 1 : 0;
    n += text.starts_with("the quick") ? 1 : 0;
    return n;
}

long long vector()
{
    std::vector<std::shared_ptr<Plain>> v;
    std::shared_ptr<Plain> boxed = std::make_shared<Boxed>(1);
    for (int i = 0; i < 1000; ++i) {
        // Ten more slots when full, as the other twins grow; push_back alone would double.
        if (v.size() == v.capacity())
            v.reserve(v.size() + 10);
        v.push_back(boxed);
    }
    long long n = 0;
    for (int i = 0; i < 1000; ++i) {
        std::shared_ptr<Plain> e = v.at(static_cast<size_t>(i)); // a counted reference, as elementAt answers
        n += e == boxed ? 1 : 0;
    }
    while (!v.empty())
        v.pop_back();
    return n;
}

long long hashtable()
{
    static const std::vector<std::shared_ptr<const std::string>> keys = [] {
        std::vector<std::shared_ptr<const std::string>> k;
        for (int i = 0; i < 500; ++i)
            k.push_back(std::make_shared<const std::string>("key" + std::to_string(i)));
        return k;
    }();
    std::unordered_map<std::string, std::shared_ptr<const std::string>> t;
    for (const auto& k : keys)
        t[*k] = k;
    long long n = 0;
    for (const auto& k : keys) {
        auto found = t.find(*k);
        std::shared_ptr<const std::string> value = found == t.end() ? nullptr : found->second;
        n += value ? 1 : 0;
    }
    return n;
}

std::shared_ptr<Plain> ring[16];

long long smallObjects()
{
    long long n = 0;
    for (int i = 0; i < 1000; ++i) {
        std::shared_ptr<Plain> o = std::make_shared<Plain>();
        n += o ? 1 : 0;
        ring[i & 15] = std::move(o);
    }
    return n;
}

void writeInt(std::vector<uint8_t>& out, int32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> shift));
}

// The text is ASCII, so its modified UTF-8 is its bytes after a two-byte length.
void writeUTF(std::vector<uint8_t>& out, const std::string& s)
{
    out.push_back(static_cast<uint8_t>(s.size() >> 8));
    out.push_back(static_cast<uint8_t>(s.size()));
    out.insert(out.end(), s.begin(), s.end());
}

long long dataStreams()
{
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 100; ++i) {
        writeInt(bytes, i);
        writeUTF(bytes, "question text " + std::to_string(i));
    }
    size_t at = 0;
    long long n = 0;
    for (int i = 0; i < 100; ++i) {
        uint32_t v = 0;
        for (int k = 0; k < 4; ++k)
            v = (v << 8) | bytes.at(at++);
        n += static_cast<int32_t>(v);
        size_t length = (size_t(bytes.at(at)) << 8) | bytes.at(at + 1);
        at += 2;
        std::string s(reinterpret_cast<const char*>(&bytes.at(at)), length);
        at += length;
        n += static_cast<long long>(s.size());
    }
    return n;
}

std::mutex lock;
long long counter = 0;

long long syncUncontended()
{
    for (int i = 0; i < 1000; ++i) {
        std::lock_guard<std::mutex> block(lock);
        ++counter;
    }
    return counter;
}

long long syncContended()
{
    std::thread other(syncUncontended);
    syncUncontended();
    other.join();
    return counter;
}

long long threadStartJoin()
{
    std::thread t([] {});
    t.join();
    return 1;
}

void BM_StringBuffer_PlainCpp(benchmark::State& state) { runWorkload<stringBuffer>(state); }
void BM_IntegerFormatParse_PlainCpp(benchmark::State& state) { runWorkload<integerFormatParse>(state); }
void BM_DoubleFormatParse_PlainCpp(benchmark::State& state) { runWorkload<doubleFormatParse>(state); }
void BM_StringSearchCompare_PlainCpp(benchmark::State& state) { runWorkload<stringSearchCompare>(state); }
void BM_Vector_PlainCpp(benchmark::State& state) { runWorkload<vector>(state); }
void BM_Hashtable_PlainCpp(benchmark::State& state) { runWorkload<hashtable>(state); }
void BM_SmallObjects_PlainCpp(benchmark::State& state) { runWorkload<smallObjects>(state); }
void BM_DataStreams_PlainCpp(benchmark::State& state) { runWorkload<dataStreams>(state); }
void BM_SyncUncontended_PlainCpp(benchmark::State& state) { runWorkload<syncUncontended>(state); }
void BM_SyncContended_PlainCpp(benchmark::State& state) { runWorkload<syncContended>(state); }
void BM_ThreadStartJoin_PlainCpp(benchmark::State& state) { runWorkload<threadStartJoin>(state); }

} // namespace

BENCHMARK(BM_StringBuffer_PlainCpp);
BENCHMARK(BM_IntegerFormatParse_PlainCpp);
BENCHMARK(BM_DoubleFormatParse_PlainCpp);
BENCHMARK(BM_StringSearchCompare_PlainCpp);
BENCHMARK(BM_Vector_PlainCpp);
BENCHMARK(BM_Hashtable_PlainCpp);
BENCHMARK(BM_SmallObjects_PlainCpp);
BENCHMARK(BM_DataStreams_PlainCpp);
BENCHMARK(BM_SyncUncontended_PlainCpp);
BENCHMARK(BM_SyncContended_PlainCpp)->UseRealTime();
BENCHMARK(BM_ThreadStartJoin_PlainCpp)->UseRealTime();
