// The log file's sink: lines as "[level] text", up to a cap of bytes that the closing line is
// counted within; past it one closing line and nothing more, and a failed write is remembered.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/log/BoundedLogSink.h"

namespace platform_tests {
namespace {

using platform::BoundedLogSink;
using platform::LogLevel;
using platform::LogLine;

struct CapCase {
    const char* name;
    std::size_t cap;
    int lines;  // "[info] line N" lines offered, N from 0
    /// Lines expected before the closing line; -1: all of them and no closing line.
    int kept;
};

class BoundedLogSinkCap : public testing::TestWithParam<CapCase> {};

TEST_P(BoundedLogSinkCap, KeepsWhatFitsThenOneClosingLineWithinTheCap) {
    const CapCase& c = GetParam();
    std::string written;
    BoundedLogSink sink(c.cap, [&](std::string_view text) {
        written += text;
        return true;
    });
    std::string expected;
    for (int i = 0; i < c.lines; ++i) {
        sink.Write({LogLevel::Information, "line " + std::to_string(i)});
        if (c.kept < 0 || i < c.kept) expected += "[info] line " + std::to_string(i) + "\n";
    }
    if (c.kept >= 0) expected += BoundedLogSink::ClosingLine(c.cap);
    EXPECT_EQ(written, expected);
    EXPECT_EQ(sink.Stopped(), c.kept >= 0);
    EXPECT_EQ(sink.BytesWritten(), written.size());
    EXPECT_LE(written.size(), std::max(c.cap, BoundedLogSink::ClosingLine(c.cap).size()));
}

// "[info] line N\n" is 14 bytes for N below 10; the closing line of a 100 to 999 byte cap is 64.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoundedLogSinkCap,
    testing::Values(CapCase{"RoomForAll", 1000, 5, -1},
                    // 64 + 5 * 14 = 134: five lines and the closing line fit exactly, the sixth not.
                    CapCase{"ExactFitThenClosing", 134, 6, 5}, CapCase{"OneByteShort", 133, 6, 4},
                    CapCase{"ManyMoreAfterTheCap", 150, 9, 6},
                    // A cap smaller than the closing line still writes it, and nothing else.
                    CapCase{"CapBelowTheClosingLine", 10, 3, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BoundedLogSink, WritesTheLevelName) {
    std::string written;
    BoundedLogSink sink(1000, [&](std::string_view text) {
        written += text;
        return true;
    });
    sink.Write({LogLevel::Warning, "careful"});
    sink.Write({LogLevel::Error, "broken"});
    EXPECT_EQ(written, "[warning] careful\n[error] broken\n");
}

TEST(BoundedLogSink, RemembersAFailedWrite) {
    int calls = 0;
    BoundedLogSink sink(1000, [&](std::string_view) { return ++calls != 2; });
    sink.Write({LogLevel::Information, "a"});
    EXPECT_FALSE(sink.Failed());
    sink.Write({LogLevel::Information, "b"});
    sink.Write({LogLevel::Information, "c"});
    EXPECT_TRUE(sink.Failed()) << "a lost line passed for a whole log";
}

}  // namespace
}  // namespace platform_tests
