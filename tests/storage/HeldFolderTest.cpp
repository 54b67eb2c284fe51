// The data folder a program holds, moved away while it plays (a sync or backup tool can do it) and replaced by
// a new folder at its name, where another program keeps its own store: every store operation goes on in the
// held folder wherever it now is, and the new folder keeps exactly what it held.
#include "StoreTestSupport.h"
#include <fcntl.h>
#include <functional>
#include <unistd.h>

using namespace javax::microedition::rms;

namespace {

class HeldFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_temp.emplace("plimsett-held-");
        std::filesystem::create_directory(data());
        m_held = open(data().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(m_held, 0);
        setSavePathIs(data().c_str(), m_held);
    }
    void TearDown() override
    {
        RecordStore::tidyUp();
        setSavePathIs("");
        close(m_held);
        m_temp.reset();
    }

    std::string data() const { return m_temp->path() + "/data"; }
    std::string moved() const { return m_temp->path() + "/moved"; }
    static std::set<std::string> filesIn(const std::string& dir)
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            names.insert(entry.path().filename().string());
        return names;
    }
    static ByteVector bytesOf(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return ByteVector(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::optional<testsupport::TempDir> m_temp;
    int m_held = -1;
};

struct Case {
    const char* what;
    std::function<void(RecordStore& mine)> act;
    std::vector<std::string> stores; // the moved folder's stores afterwards
    std::vector<std::string> records; // and the records of "mine", when it is still there
    const char* alsoThere = nullptr; // a further file the moved folder then holds
};

} // namespace

TEST_F(HeldFolder, EveryStoreOperationGoesOnInTheHeldFolderAndNoneInTheNewOne)
{
    const Case cases[] = {
        { "a record added", [](RecordStore& s) { s.addRecord(jbytes("three"), 0, 5); }, { "mine" },
            { "one", "two", "three" } },
        { "a record changed", [](RecordStore& s) { s.setRecord(1, jbytes("uno"), 0, 3); }, { "mine" },
            { "uno", "two" } },
        { "a record deleted", [](RecordStore& s) { s.deleteRecord(2); }, { "mine" }, { "one" } },
        { "a new store made",
            [](RecordStore&) { RecordStore::openRecordStore(jstr("new"), true)->addRecord(jbytes("n"), 0, 1); },
            { "mine", "new" }, { "one", "two" } },
        { "the store deleted",
            [](RecordStore& s) {
                s.closeRecordStore();
                RecordStore::deleteRecordStore(jstr("mine"));
            },
            {}, {} },
        { "a damaged copy kept", [](RecordStore&) { EXPECT_TRUE(RecordStore::keepDamagedCopy(jstr("mine"))); },
            { "mine" }, { "one", "two" }, "rs_1.damaged" },
        { "the folder tried for writing", [](RecordStore&) { EXPECT_TRUE(RecordStore::dataDirectoryWritable()); },
            { "mine" }, { "one", "two" } },
    };
    const ByteVector another = StoreFileBuilder().header("another", 1, 1000, 2).record(1, "theirs").bytes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordStore::tidyUp();
        std::filesystem::remove_all(moved());
        for (const auto& entry : std::filesystem::directory_iterator(data()))
            std::filesystem::remove_all(entry.path());
        JavaPtr<RecordStore> mine = RecordStore::openRecordStore(jstr("mine"), true);
        mine->addRecord(jbytes("one"), 0, 3);
        mine->addRecord(jbytes("two"), 0, 3);

        // The swap: the held folder moves away and another program's folder takes its name.
        ASSERT_EQ(rename(data().c_str(), moved().c_str()), 0);
        ASSERT_EQ(mkdir(data().c_str(), 0700), 0);
        std::ofstream(data() + "/rs_1", std::ios::binary)
            .write(reinterpret_cast<const char*>(another.data()), std::streamsize(another.size()));

        c.act(*mine);
        EXPECT_EQ(namesOf(RecordStore::listRecordStores()), c.stores);

        EXPECT_EQ(filesIn(data()), std::set<std::string> { "rs_1" });
        EXPECT_EQ(bytesOf(data() + "/rs_1"), another);
        if (c.alsoThere) {
            EXPECT_TRUE(filesIn(moved()).count(c.alsoThere));
        }
        // What a later program on the moved folder finds.
        RecordStore::tidyUp();
        setSavePathIs(moved().c_str());
        EXPECT_EQ(namesOf(RecordStore::listRecordStores()), c.stores);
        if (!c.records.empty()) {
            EXPECT_EQ(recordsOf(*RecordStore::openRecordStore(jstr("mine"), false)), c.records);
        }
        RecordStore::tidyUp();
        // The folder is moved back for the next case, under its descriptor.
        ASSERT_EQ(std::filesystem::remove_all(data()), 2u);
        ASSERT_EQ(rename(moved().c_str(), data().c_str()), 0);
        setSavePathIs(data().c_str(), m_held);
    }
}
