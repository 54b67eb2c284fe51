// Text workloads: building with StringBuffer, number formatting and parsing, search and compare. Each call of
// a benchmark's body is one operation of the twin in bench/java/Bench.java; literals are made once, as the
// JVM's constant pool makes them.
#include "BenchLoop.h"
#include "java/lang/Double.h"
#include "java/lang/Integer.h"
#include "java/lang/String.h"
#include "java/lang/StringBuffer.h"

using namespace java::lang;

namespace {

// Appends "item", the index's digits and a comma 1000 times: 1000 × 5 fixed characters plus 2890
// digits (10 one-digit, 90 two-digit, 900 three-digit indices) gives a length of 7890.
long long stringBuffer()
{
    static const JavaPtr<String> item = jstr("item");
    JavaPtr<StringBuffer> b = jnew<StringBuffer>();
    for (int i = 0; i < 1000; ++i) {
        b->append(item);
        b->append(i);
        // The cast selects the overload for a 16-bit character, so the comma goes in as a
        // character.
        b->append(static_cast<unsigned short>(','));
    }
    return b->toString()->length();
}

// Every product lies within int (−3959500 to 3951581), so each parse gives back its value and the
// sum is 7919 × −500 = −3959500.
long long integerFormatParse()
{
    long long sum = 0;
    for (int i = -500; i < 500; ++i) {
        JavaPtr<String> s = Integer::toString(i * 7919);
        sum += Integer::parseInt(s);
    }
    return sum;
}

// The values i/7 for i below 200 sum to 19900/7, about 2842.9, which the cast truncates to 2842.
long long doubleFormatParse()
{
    double sum = 0;
    for (int i = 0; i < 200; ++i) {
        JavaPtr<String> s = Double::toString(i / 7.0);
        sum += Double::parseDouble(s);
    }
    return static_cast<long long>(sum);
}

// Built on the first call only: 100 copies of the 44-character sentence, 4400 characters.
const JavaPtr<String>& haystack()
{
    static const JavaPtr<String> text = [] {
        static const JavaPtr<String> sentence = jstr("the quick brown fox jumps over the lazy dog ");
        JavaPtr<StringBuffer> b = jnew<StringBuffer>();
        for (int i = 0; i < 100; ++i)
            b->append(sentence);
        return b->toString();
    }();
    return text;
}

// By Java's String rules: −1 for the absent phrase, 4360 for the last q, 125 for the first z from
// 100, 4357 as the length difference since the sentence is a prefix, and 1 twice; 8843 in all.
long long stringSearchCompare()
{
    static const JavaPtr<String> lazyCat = jstr("lazy cat");
    static const JavaPtr<String> sentence = jstr("the quick brown fox jumps over the lazy dog");
    static const JavaPtr<String> prefix = jstr("the quick");
    const JavaPtr<String>& text = haystack();
    long long n = 0;
    n += text->indexOf(lazyCat);
    n += text->lastIndexOf('q');
    n += text->indexOf('z', 100);
    n += text->compareTo(sentence);
    n += text->equals(text->substring(0)) ? 1 : 0;
    n += text->startsWith(prefix) ? 1 : 0;
    return n;
}

void BM_StringBuffer(benchmark::State& state) { runWorkload<stringBuffer>(state); }
void BM_IntegerFormatParse(benchmark::State& state) { runWorkload<integerFormatParse>(state); }
void BM_DoubleFormatParse(benchmark::State& state) { runWorkload<doubleFormatParse>(state); }
void BM_StringSearchCompare(benchmark::State& state) { runWorkload<stringSearchCompare>(state); }

} // namespace

BENCHMARK(BM_StringBuffer);
BENCHMARK(BM_IntegerFormatParse);
BENCHMARK(BM_DoubleFormatParse);
BENCHMARK(BM_StringSearchCompare);
