#pragma once
#include "MediaTestSupport.h"

namespace mediatest {

// Players over scripted platform players; the table is torn down after each test.
class FakePlayerFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        initStatics();
        setPlatformPlayerFactory([]() -> AbstractPlatformPlayer* { return new ScriptedPlatformPlayer(); });
    }
    void TearDown() override
    {
        Manager::tidyUp();
        setPlatformPlayerFactory(nullptr);
    }
};

} // namespace mediatest
