#include <clocale>
#include <cstdio>

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace
{

// A failure reported while a log capture holds standard output goes to standard error as well, so the console shows
// which value was wrong whatever the test does with the captured text.
class CFailuresPastCapture : public ::testing::EmptyTestEventListener
{
public:
    void OnTestPartResult(const ::testing::TestPartResult& result) override
    {
        if (!result.failed() || qortest::OpenLogCaptures() <= 0)
        {
            return;
        }
        std::fprintf(stderr, "%s:%d: Failure (printed past the log capture)\n%s\n",
                     result.file_name() != nullptr ? result.file_name() : "unknown file", result.line_number(),
                     result.message());
        std::fflush(stderr);
    }
};

} // namespace

int main(int argc, char** argv)
{
    std::setlocale(LC_CTYPE, "C.UTF-8");
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new CFailuresPastCapture());
    return RUN_ALL_TESTS();
}
