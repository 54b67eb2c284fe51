#pragma once
// A canvas for the model's tests: the engine's sound body records what reaches it, fades and touch steps are
// recorded instead of run, and texts are split into one line each so records are predictable. The fixture
// gives it a temporary bundle and data directory and the class statics as start-up makes them.
#include "../engine/EngineTestSupport.h"
#include "QuizTestSupport.h"
#include "TempDir.h"
#include "java/io/FilePaths.h"
#include "javax/microedition/rms/RecordStore.h"
#include <optional>

namespace quiztest {

class ModelCanvas : public HookCanvas {
public:
    std::vector<int> sounds;
    std::vector<int> loaded;
    std::vector<int> unloaded;
    std::vector<int> fades;
    int inputSteps = 0;

    void _FuSeD_mThD_1_playSound(int id, int, int) override { sounds.push_back(id); }
    int loadSound(int id) override
    {
        loaded.push_back(id);
        return int(loaded.size()) - 1;
    }
    void unloadSound(int id) override { unloaded.push_back(id); }
    void startFade(int, int target) override { fades.push_back(target); }
    void handleInput() override { ++inputSteps; }
    JavaPtr<StringArray> splitString(JavaPtr<java::lang::String> text, int, int) override
    {
        JavaPtr<StringArray> lines = new StringArray(1);
        (*lines)[0] = text;
        return lines;
    }

    std::string questionText() { return text((*question_texts)[0]); }
    std::string answerText(int slot) { return text((*question_texts)[slot]); }
    // Runs n question-screen ticks.
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            questionTick();
    }
};

class QuizModelFixture : public enginetest::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        m_data.emplace("plimsett-quiz-data-");
        setSavePathIs(m_data->path().c_str());
        HookCanvas::HookCanvas_globalStaticCreate();
        bundle.write("topics.dat", topics(fourteenCategories()));
    }
    void TearDown() override
    {
        javax::microedition::rms::RecordStore::tidyUp();
        m_data.reset();
        EngineFixture::TearDown();
    }

    // A canvas as the main menu's first load leaves it: topics read, prefix set, first-run settings.
    JavaPtr<ModelCanvas> canvas()
    {
        JavaPtr<ModelCanvas> c = jnew<ModelCanvas>();
        c->recordstore_prefix = jstr("PLMST");
        c->loadTopics();
        return c;
    }

    restest::Bundle bundle;

private:
    std::optional<testsupport::TempDir> m_data;
};

} // namespace quiztest
