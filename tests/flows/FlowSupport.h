#pragma once
// Scripted play-throughs: the program itself, headless, driven by a timed touch script and observed through
// its test trace (states entered, sounds started, touches seen) and through the progress record it saves in
// the data directory. The program runs on simulated time with a fixed step (--fixed-step): times in a script
// count from the start of the program's loop in game time, and every run of a script sees the same updates
// in the same order however busy the machine is. The dates start at a fixed instant too, so the questions
// drawn are the same on every run.
#include "../platform/PlatformTestSupport.h"
#include "JArray.h"
#include "java/io/FilePaths.h"
#include "java/lang/Exception.h"
#include "java/lang/String.h"
#include "javax/microedition/rms/RecordEnumeration.h"
#include "javax/microedition/rms/RecordStore.h"
#include "quiz/ProgressRecord.h"
#include "quiz/TopicsFile.h"
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace flowtest {

using platformtest::ChildProcess;
using platformtest::readLines;
using platformtest::TempDir;
using platformtest::writeFile;

// Layout points of the 320 x 480 screen.
struct Point {
    int x, y;
};
constexpr Point kContinueTest { 160, 128 };
constexpr Point kNewTest { 160, 198 };
constexpr Point kPractice { 160, 268 };
constexpr Point kScoresAndStatistics { 160, 338 };
constexpr Point kHint { 40, 435 };
constexpr Point kSkip { 120, 435 };
constexpr Point kInfo { 200, 435 };
constexpr Point kMenu { 280, 435 };
// The promotion and demotion screens' button, and the completion screen's menu button.
constexpr Point kRankButton { 280, 437 };
// The lists' back button, the Practice completion's units button, and a list's first row.
constexpr Point kListBack { 280, 433 };
constexpr Point kUnitsButton { 199, 437 };
constexpr Point kFirstRow { 160, 40 };
// Answer button of slot 1..3 (buttons 216 x 62, 24 apart).
inline Point answerSlot(int slot) { return { 199, 132 + (slot - 1) * (24 + 62) + 31 }; }

// A touch script built tap by tap.
class Script {
public:
    Script()
        : m_text("clock 1767225600000\n")
    {
    }
    // Down and up at one point; list rows want the finger held for at least two updates.
    Script& tap(int atMs, Point p, int holdMs = 80)
    {
        event(atMs, "down", p);
        return event(atMs + holdMs, "up", p);
    }
    // A finger moved from one point to another in steps of one update, then lifted.
    Script& drag(int atMs, Point from, Point to, int steps)
    {
        event(atMs, "down", from);
        for (int i = 1; i <= steps; ++i)
            event(
                atMs + 33 * i, "drag", { from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps });
        return event(atMs + 33 * (steps + 1), "up", to);
    }
    // A finger put down and moved through the given points, one update apart, then lifted at the last.
    Script& path(int atMs, const std::vector<Point>& points)
    {
        event(atMs, "down", points.front());
        for (size_t i = 1; i < points.size(); ++i)
            event(atMs + 33 * int(i), "drag", points[i]);
        return event(atMs + 33 * int(points.size()), "up", points.back());
    }
    // A finger put down and left still for restMs, then moved through the given points and lifted at the last
    // in one instant, as a flick that leaves and lifts between two updates.
    Script& flick(int atMs, Point from, int restMs, const std::vector<Point>& away)
    {
        event(atMs, "down", from);
        for (size_t i = 0; i + 1 < away.size(); ++i)
            event(atMs + restMs, "drag", away[i]);
        return event(atMs + restMs, "up", away.back());
    }
    // The picture on screen goes on the contact sheet of a run with frames.
    Script& scene(int atMs, const std::string& name)
    {
        m_text += "at " + std::to_string(atMs) + " scene " + name + "\n";
        return *this;
    }
    Script& terminate(int atMs)
    {
        m_text += "at " + std::to_string(atMs) + " terminate\n";
        return *this;
    }
    // The application paused and resumed, as when it leaves the screen and comes back.
    Script& pause(int atMs)
    {
        m_text += "at " + std::to_string(atMs) + " pause\n";
        return *this;
    }
    Script& resume(int atMs)
    {
        m_text += "at " + std::to_string(atMs) + " resume\n";
        return *this;
    }
    const std::string& text() const { return m_text; }

private:
    Script& event(int atMs, const char* kind, Point p)
    {
        m_text
            += "at " + std::to_string(atMs) + " " + kind + " " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
        return *this;
    }

    std::string m_text;
};

inline std::vector<std::string> withTrace(std::vector<std::string> env)
{
    env.push_back("PLIMSETT_TRACE=1");
    return env;
}

// One run of the program on a data directory; the trace lines without their prefix.
struct ProgramRun {
    int exitStatus = -1;
    std::vector<std::string> trace;
    std::vector<std::string> stderrLines;

    // The lines of one kind ("state", "sound"), in order, without the kind.
    std::vector<std::string> of(const std::string& kind) const
    {
        std::vector<std::string> out;
        for (const std::string& line : trace)
            if (line.rfind(kind + " ", 0) == 0)
                out.push_back(line.substr(kind.size() + 1));
        return out;
    }
};

// On the 320 x 480 iphone unless told otherwise; with framesDir the frames are written there.
inline ProgramRun runProgram(const TempDir& work, const std::string& dataDir, const Script& script,
    int limitMs = 120000, const std::vector<std::string>& env = {}, const std::string& device = "iphone",
    const std::string& framesDir = "")
{
    const std::string scriptPath = work.file("script.txt");
    const std::string errPath = work.file("stderr.txt");
    writeFile(scriptPath, script.text());
    std::vector<std::string> args { "--headless", "--fixed-step", "--bundle", PLIMSETT_BUNDLE_DIR, "--data-dir",
        dataDir, "--device", device, "--script", scriptPath };
    if (!framesDir.empty())
        args.insert(args.end(), { "--frames", framesDir });
    // The program inherits the test's sanitizer settings, leak detection included: a leak fails the run.
    ChildProcess child(PLIMSETT_PROGRAM, args, withTrace(env), errPath);
    ProgramRun run;
    EXPECT_TRUE(child.started());
    run.exitStatus = child.waitExit(std::chrono::milliseconds(limitMs));
    run.stderrLines = readLines(errPath);
    const std::string prefix = "trace: ";
    for (const std::string& line : run.stderrLines)
        if (line.rfind(prefix, 0) == 0)
            run.trace.push_back(line.substr(prefix.size()));
    return run;
}

// True when want appears in have in this order, other entries allowed between.
inline bool inOrder(const std::vector<std::string>& have, const std::vector<std::string>& want)
{
    size_t i = 0;
    for (const std::string& h : have)
        if (i < want.size() && h == want[i])
            ++i;
    return i == want.size();
}

inline std::string listed(const std::vector<std::string>& v)
{
    std::string out;
    for (const std::string& s : v)
        out += (out.empty() ? "" : " ") + s;
    return out;
}

// The id of the store's first record (each save adds the new record before it deletes the old one).
inline int onlyRecordId(JavaPtr<javax::microedition::rms::RecordStore, true> store)
{
    return store->enumerateRecords(nullptr, nullptr, false)->nextRecordId();
}

// The progress record the program saved in a data directory (store "PLMST1").
inline std::optional<quiz::ProgressRecord> readProgress(const std::string& dataDir)
{
    using javax::microedition::rms::RecordStore;
    setSavePathIs(dataDir.c_str());
    JavaPtr<JArray<signed char>, true> bytes;
    try {
        JavaPtr<RecordStore, true> store = RecordStore::openRecordStore(jstr("PLMST1"), false);
        EXPECT_EQ(store->getNumRecords(), 1) << "the progress is one record";
        bytes = store->getRecord(onlyRecordId(store));
        store->closeRecordStore();
    } catch (java::lang::Exception& e) {
        ADD_FAILURE() << "no progress record in " << dataDir << ": " << e.getClassTypeName();
        return std::nullopt;
    }
    // The record is checked against the bundle's topics, as the program checks it.
    std::ifstream in(std::string(PLIMSETT_BUNDLE_DIR) + "/topics.dat", std::ios::binary);
    std::vector<char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    JavaPtr<JArray<signed char>> topics = new JArray<signed char>(int(file.size()));
    std::copy(file.begin(), file.end(), topics->span());
    quiz::ProgressRecord::Limits limits;
    limits.topicsRows = quiz::Topics::read(topics).practicedDBs;
    quiz::ProgressRecord r;
    std::string error;
    if (!bytes || !quiz::ProgressRecord::whole(r.decode(bytes, limits, error), r)) {
        ADD_FAILURE() << "progress record unreadable: " << error;
        return std::nullopt;
    }
    return r;
}

inline void writeProgress(const std::string& dataDir, const quiz::ProgressRecord& r)
{
    using javax::microedition::rms::RecordStore;
    setSavePathIs(dataDir.c_str());
    try {
        JavaPtr<RecordStore, true> store = RecordStore::openRecordStore(jstr("PLMST1"), false);
        JavaPtr<JArray<signed char>> bytes = r.encode();
        store->setRecord(onlyRecordId(store), bytes, 0, bytes->length);
        store->closeRecordStore();
    } catch (java::lang::Exception& e) {
        ADD_FAILURE() << "progress record not written in " << dataDir << ": " << e.getClassTypeName();
    }
}

// A Test in progress at `level` with its level's counters, kept with a question whose right slot is known: a
// first run starts a Test and leaves it through MENU, and the record is then set to the level.
inline quiz::ProgressRecord testAt(const TempDir& work, const std::string& data, int level, int score, int answered)
{
    ProgramRun first = runProgram(work, data, Script().tap(5000, kNewTest).tap(9000, kMenu).terminate(11000));
    EXPECT_EQ(first.exitStatus, 0) << platformtest::joined(first.stderrLines);
    std::optional<quiz::ProgressRecord> r = readProgress(data);
    if (!r || !r->texts) {
        ADD_FAILURE() << "no Test kept";
        return {};
    }
    r->level = level;
    r->level_score = score;
    r->level_answered = answered;
    writeProgress(data, *r);
    return *r;
}

inline std::string questionOf(const quiz::ProgressRecord& r)
{
    return r.texts ? std::string((*r.texts)[0]->val()) : "";
}

inline int count(const std::vector<std::string>& v, const std::string& s)
{
    return int(std::count(v.begin(), v.end(), s));
}

inline int ghostedCount(const quiz::ProgressRecord& r)
{
    int n = 0;
    for (int i = 0; r.ghosted && i < 3; ++i)
        n += (*r.ghosted)[i] ? 1 : 0;
    return n;
}

} // namespace flowtest
