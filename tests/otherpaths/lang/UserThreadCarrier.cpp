#include "UserThreadCarrier.h"
#include <gtest/gtest.h>

namespace usertest {

Carrier& Carrier::instance()
{
    // Never destroyed: a death test's child exits with the carrier still running.
    static Carrier* carrier = new Carrier();
    return *carrier;
}

void Carrier::start()
{
    m_stop = false;
    m_thread = std::thread([this] {
        for (;;) {
            {
                std::unique_lock lock(m_mutex);
                m_driving = false;
                m_changed.notify_all();
                m_changed.wait(lock, [this] { return m_stop || !m_paused; });
                if (m_stop)
                    return;
                m_driving = true;
            }
            // Sleeps whenever no user thread can run; the short slice only bounds how late a pause is seen.
            java::lang::ThreadImp::runUserThreadsUntil(
                std::chrono::steady_clock::now() + std::chrono::milliseconds(20));
        }
    });
}

void Carrier::stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void Carrier::setPaused(bool paused)
{
    std::unique_lock lock(m_mutex);
    m_paused = paused;
    m_changed.notify_all();
    if (paused)
        m_changed.wait(lock, [this] { return !m_driving; });
}

namespace {

    class CarrierEnvironment : public testing::Environment {
    public:
        void SetUp() override
        {
            // A forked death-test child would not have the carrier (nor the locks it held): each death test
            // runs in a fresh process instead.
            GTEST_FLAG_SET(death_test_style, "threadsafe");
            Carrier::instance().start();
        }
        void TearDown() override { Carrier::instance().stop(); }
    };

    [[maybe_unused]] testing::Environment* const environment
        = testing::AddGlobalTestEnvironment(new CarrierEnvironment);

} // namespace

} // namespace usertest
