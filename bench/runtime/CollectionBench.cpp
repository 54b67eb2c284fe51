// Collections: a Vector filled, read and emptied from the end; a Hashtable filled and read with string keys.
#include "BenchLoop.h"
#include "java/lang/Integer.h"
#include "java/lang/String.h"
#include "java/util/Hashtable.h"
#include "java/util/Vector.h"
#include <vector>

using namespace java::lang;
using java::util::Hashtable;
using java::util::Vector;

namespace {

// Ten slots more whenever the storage is full: what Vector() does, spelt out as the twins spell it.
long long vector()
{
    JavaPtr<Vector> v = jnew<Vector>(0, 10);
    JavaPtr<Object> boxed = jnew<Integer>(1);
    for (int i = 0; i < 1000; ++i)
        v->addElement(boxed);
    long long n = 0;
    for (int i = 0; i < 1000; ++i)
        n += v->elementAt(i) == boxed ? 1 : 0;
    while (!v->isEmpty())
        v->removeElementAt(v->size() - 1);
    return n;
}

const std::vector<JavaPtr<Object>>& keys()
{
    static const std::vector<JavaPtr<Object>> made = [] {
        std::vector<JavaPtr<Object>> k;
        for (int i = 0; i < 500; ++i)
            k.push_back(jstr("key") + i);
        return k;
    }();
    return made;
}

long long hashtable()
{
    const std::vector<JavaPtr<Object>>& k = keys();
    JavaPtr<Hashtable> t = jnew<Hashtable>();
    for (size_t i = 0; i < k.size(); ++i)
        t->put(k[i], k[i]);
    long long n = 0;
    for (size_t i = 0; i < k.size(); ++i)
        n += t->get(k[i]) ? 1 : 0;
    return n;
}

void BM_Vector(benchmark::State& state) { runWorkload<vector>(state); }
void BM_Hashtable(benchmark::State& state) { runWorkload<hashtable>(state); }

} // namespace

BENCHMARK(BM_Vector);
BENCHMARK(BM_Hashtable);
