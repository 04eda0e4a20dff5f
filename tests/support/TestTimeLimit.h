#pragma once
// Each test's own time limit, kept by the test program itself. ctest runs
// the tests of a suite in one process (cmake/BrevantoTestSuites.cmake) and
// hands the limits over in BREVANTO_TEST_TIME_LIMITS: the limit in seconds
// of a test that has none of its own, then Suite.Test=seconds for each test
// that has, all separated by commas. A test that runs longer ends the
// program at once with its name and its limit; the time before the first
// test and after each test (the program's start and end) has the default
// limit. Without the variable (a run by hand, under a debugger) nothing is
// limited.

#include <gtest/gtest.h>

#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace brevanto::test {

inline constexpr const char* kTimeLimitsVariable = "BREVANTO_TEST_TIME_LIMITS";

// The limits the variable's text gives; not valid when it is malformed.
struct TimeLimits {
    bool valid = false;
    int defaultSeconds = 0;
    std::map<std::string, int, std::less<>> perTest;

    int For(std::string_view test) const
    {
        const auto found = perTest.find(test);
        return found == perTest.end() ? defaultSeconds : found->second;
    }
};

inline bool ParseSeconds(std::string_view text, int& seconds)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    return error == std::errc() && end == text.data() + text.size() && seconds > 0;
}

inline TimeLimits ParseTimeLimits(std::string_view text)
{
    TimeLimits limits;
    bool first = true;
    while (true) {
        const size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        if (first) {
            if (!ParseSeconds(item, limits.defaultSeconds))
                return {};
            first = false;
        } else {
            const size_t equals = item.rfind('=');
            int seconds = 0;
            if (equals == std::string_view::npos || equals == 0 || !ParseSeconds(item.substr(equals + 1), seconds))
                return {};
            limits.perTest.emplace(std::string(item.substr(0, equals)), seconds);
        }
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    limits.valid = true;
    return limits;
}

// Ends the program when the phase that runs (a test, or the time around the
// tests) outlasts its limit. Its thread is never joined, so what it waits on
// is never destroyed: it lives, reachable, until the program ends.
class TimeLimitClock {
public:
    explicit TimeLimitClock(int seconds)
    {
        Arm("the start of the test program", seconds);
        std::thread([this] { Watch(); }).detach();
    }

    void Arm(std::string phase, int seconds)
    {
        std::lock_guard lock(mutex_);
        phase_ = std::move(phase);
        seconds_ = seconds;
        deadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        changed_.notify_all();
    }

private:
    void Watch()
    {
        std::unique_lock lock(mutex_);
        while (true) {
            const auto deadline = deadline_;
            if (changed_.wait_until(lock, deadline) == std::cv_status::timeout && deadline == deadline_) {
                std::fflush(stdout);
                std::fprintf(stderr, "\n[ TIMEOUT  ] %s ran longer than its time limit of %d s\n", phase_.c_str(),
                             seconds_);
                std::fflush(stderr);
                std::_Exit(124);
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::string phase_;
    int seconds_ = 0;
    std::chrono::steady_clock::time_point deadline_;
};

// Gives each test its limit on the clock, and the default to the time after it.
class TimeLimitWatch : public ::testing::EmptyTestEventListener {
public:
    explicit TimeLimitWatch(TimeLimits limits) : limits_(std::move(limits))
    {
        static TimeLimitClock* const clock = new TimeLimitClock(limits_.defaultSeconds);
        clock_ = clock;
    }

    void OnTestStart(const ::testing::TestInfo& test) override
    {
        const std::string name = std::string(test.test_suite_name()) + "." + test.name();
        clock_->Arm(name, limits_.For(name));
    }

    void OnTestEnd(const ::testing::TestInfo& test) override
    {
        clock_->Arm(std::string("the test program after ") + test.test_suite_name() + "." + test.name(),
                    limits_.defaultSeconds);
    }

private:
    TimeLimits limits_;
    TimeLimitClock* clock_ = nullptr;
};

// In main, after InitGoogleTest: the watch over every test when ctest has
// given limits; a malformed variable is an error (exit 2).
inline bool InstallTimeLimits()
{
    const char* text = std::getenv(kTimeLimitsVariable);
    if (text == nullptr)
        return true;
    TimeLimits limits = ParseTimeLimits(text);
    if (!limits.valid) {
        std::fprintf(stderr, "%s is malformed: %s\n", kTimeLimitsVariable, text);
        return false;
    }
    // gtest owns its listeners until the program ends.
    ::testing::UnitTest::GetInstance()->listeners().Append(new TimeLimitWatch(std::move(limits)));
    return true;
}

} // namespace brevanto::test
