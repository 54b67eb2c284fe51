// The saved progress put back into the game: arbitrary bytes are the record the quiz's store hands its first
// load, against the real bundle's topics (14 categories of 3 subsections) and Test pool. Whatever the bytes,
// the game installs only what passes its checks: its next save is a whole record, and loading that record
// into a new game saves the very same bytes again.
#include "ApplicationSeam.h"
#include "FuzzDataDirectory.h"
#include "HookCanvas.h"
#include "quiz/ProgressRecord.h"
#include "quiz/QuestionDatabase.h"
#include "quiz/TopicsFile.h"
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The quiz with its store replaced by one record in memory.
class ProgressCanvas : public HookCanvas {
public:
    JavaPtr<ByteArray> stored;
    JavaPtr<ByteArray> saved;

    JavaPtr<ByteArray> getRecordStoreData(int) override { return stored; }
    bool setRecordStoreData(JavaPtr<ByteArray> data, int) override
    {
        saved = data;
        return true;
    }
};

using fuzzsupport::check;

JavaPtr<JArray<signed char>> topicsBytes;

void setUpOnce()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    setAppPathIs(PLIMSETT_FUZZ_BUNDLE);
    // A damaged record has its store looked at for a copy to keep: an empty folder of its own has none.
    fuzzsupport::dataDirectory("progressfuzz");
    HookCanvas::HookCanvas_globalStaticCreate();

    JavaPtr<ProgressCanvas> loader = jnew<ProgressCanvas>();
    topicsBytes = loader->loadFileFromJar(jstr("topics.dat"), -1);
    HookCanvas::shuffle_db_preloaded = loader->loadFileFromJar(jstr("shuffle_db.dat"), -1);
    quiz::Topics topics = quiz::Topics::read(topicsBytes);
    check(topics.complete == quiz::Topics::kCategories); // the bundle was not built
    for (int c = 0; c < quiz::Topics::kCategories; ++c)
        check((*topics.practicedDBs)[c]->length == 3);
    int declared = 0;
    check(quiz::QuestionDatabase::index(HookCanvas::shuffle_db_preloaded, declared)->length > 0);
}

// A game as its main menu's first load finds it, with bytes as its saved record; the bytes it saves then.
JavaPtr<JArray<signed char>> loadAndSave(JavaPtr<JArray<signed char>> record)
{
    quiz::Topics topics = quiz::Topics::read(topicsBytes);
    HookCanvas::categoryStrings = topics.categoryStrings;
    HookCanvas::subsectionStrings = topics.subsectionStrings;
    HookCanvas::practicedDBs = topics.practicedDBs;
    JavaPtr<ProgressCanvas> game = jnew<ProgressCanvas>();
    game->recordstore_prefix = jstr("PLMST");
    game->stored = record;
    game->loadSavedData();
    game->saveData();
    check(game->saved != nullptr);
    return game->saved;
}

bool same(JavaPtr<JArray<signed char>> a, JavaPtr<JArray<signed char>> b)
{
    return a->length == b->length && (a->length == 0 || memcmp(a->data, b->data, size_t(a->length)) == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16)
        return 0;
    setUpOnce();
    JavaPtr<JArray<signed char>> record = new JArray<signed char>(int(size));
    if (size)
        memcpy(record->span(), data, size);

    JavaPtr<JArray<signed char>> saved = loadAndSave(record);
    quiz::ProgressRecord::Limits limits;
    limits.topicsRows = quiz::Topics::read(topicsBytes).practicedDBs;
    int declared = 0;
    limits.poolQuestions = quiz::QuestionDatabase::index(HookCanvas::shuffle_db_preloaded, declared)->length;
    quiz::ProgressRecord r;
    std::string error;
    check(quiz::ProgressRecord::whole(r.decode(saved, limits, error), r));
    check(same(loadAndSave(saved), saved));
    return 0;
}
