// The quiz's readers of outside bytes over arbitrary data: a question database (index, then every record
// the index keeps), "topics.dat", and the saved progress record, which must read back to what it encodes
// whenever it reads whole.
#include "quiz/ProgressRecord.h"
#include "quiz/QuestionDatabase.h"
#include "quiz/TopicsFile.h"
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20)
        return 0;
    JavaPtr<JArray<signed char>> bytes = new JArray<signed char>(int(size));
    if (size)
        memcpy(bytes->span(), data, size);

    int declared = 0;
    JavaPtr<JArray<int>> offsets = quiz::QuestionDatabase::index(bytes, declared);
    if (offsets->length > declared)
        abort();
    for (int i = 0; i < offsets->length; ++i)
        if (quiz::QuestionDatabase::readRecord(bytes, (*offsets)[i])->length != 5)
            abort();

    quiz::Topics topics = quiz::Topics::read(bytes);
    for (int c = 0; c < quiz::Topics::kCategories; ++c)
        if (!(*topics.categoryStrings)[c] || !(*topics.subsectionStrings)[c] || !(*topics.practicedDBs)[c])
            abort();

    quiz::ProgressRecord record;
    quiz::ProgressRecord::Limits limits;
    limits.topicsRows = topics.practicedDBs;
    std::string error;
    int fields = record.decode(bytes, limits, error);
    if (quiz::ProgressRecord::whole(fields, record)) {
        quiz::ProgressRecord again;
        if (!quiz::ProgressRecord::whole(again.decode(record.encode(), limits, error), again))
            abort();
    }
    return 0;
}
