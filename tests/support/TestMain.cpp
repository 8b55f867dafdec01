// The test programs' main: an error logged that no test captured fails the test it came in,
// naming the line, so that a passing run prints no error and a real one cannot hide among
// expected ones. A test that expects an error captures it (engine::Log::Capture) and says so.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "engine/core/Log.h"

namespace {

class UncapturedErrorsFail : public ::testing::EmptyTestEventListener {
public:
    void OnTestProgramStart(const ::testing::UnitTest&) override {
        engine::Log::SetSink([](const engine::Log::Line& line) {
            // Still written out as ever: a death test's child reads it from standard error.
            std::fprintf(stderr, "%s%s\n", line.error ? "error: " : "", line.text.c_str());
            if (line.error) ADD_FAILURE() << "an error was logged that the test did not expect: " << line.text;
        });
    }
    void OnTestProgramEnd(const ::testing::UnitTest&) override { engine::Log::SetSink({}); }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The list of listeners owns what it is given.
    ::testing::UnitTest::GetInstance()->listeners().Append(std::make_unique<UncapturedErrorsFail>().release());
    return RUN_ALL_TESTS();
}
