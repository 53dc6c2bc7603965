/*
 * Checks that pieces appended to a line sink join into one line until WriteLine ends it with CR
 * LF.
 */
#include "vbrt/TextFile.h"

#include <gtest/gtest.h>

namespace {

TEST(LineSinkTest, AppendWritesALineInPieces) {
    zelvo::vbrt::LineSink sink;
    sink.Append(2, "ab");
    sink.Append(0, "");
    sink.Append(1, "c");
    sink.WriteLine("_");
    sink.WriteIndented(3, "d");
    sink.Append(0, "tail without end");
    EXPECT_EQ(sink.Text(), "  ab c_\r\n   d\r\ntail without end");
}

} // namespace
