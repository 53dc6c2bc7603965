#include "vbrt/Error.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "vbrt/ErrorDescriptions.h"

namespace {

TEST(Reraise, ForeignSourceIsReplacedWithOwnSource) {
    EXPECT_ZELVO_ERROR(
        vbrt::Reraise("Zelvo.clsModule.OpenFile", [] { vbrt::Raise(53, "VBA.FileSystem"); }), 53,
        "Zelvo.clsModule.OpenFile");
}

TEST(Reraise, SystemSourcePassesUnchanged) {
    EXPECT_ZELVO_ERROR(
        vbrt::Reraise("Zelvo.clsModule.OpenFile",
                      [] { vbrt::Raise(vbrt::err::NotAModule, "Zelvo.clsModule.ReadForm"); }),
        vbrt::err::NotAModule, "Zelvo.clsModule.ReadForm");
}

TEST(Reraise, LetterCaseOfTheSourceCounts) {
    EXPECT_ZELVO_ERROR(vbrt::Reraise("Zelvo.clsStatement.Parse",
                                     [] { vbrt::Raise(6, "zelvo.clsStatement.Build"); }),
                       6, "Zelvo.clsStatement.Parse");
    EXPECT_ZELVO_ERROR(vbrt::Reraise("Zelvo.clsStatement.Parse", [] { vbrt::Raise(6, "ZELVO.x"); }),
                       6, "Zelvo.clsStatement.Parse");
}

TEST(Reraise, ErrorWithoutSourceCarriesTheProjectName) {
    EXPECT_ZELVO_ERROR(vbrt::Raise(13), 13, "Zlv32");
    // ...so the first procedure that sees it names itself.
    EXPECT_ZELVO_ERROR(
        vbrt::Reraise("Zelvo.clsParameterDefinitions.Parse", [] { vbrt::Raise(13); }), 13,
        "Zelvo.clsParameterDefinitions.Parse");
}

TEST(Reraise, PassesTheResultThrough) {
    EXPECT_EQ(vbrt::Reraise("Zelvo.x.y", [] { return 42; }), 42);
}

TEST(Reraise, OutOfMemoryBecomesThePlatformError) {
    EXPECT_ZELVO_ERROR(vbrt::Reraise("Zelvo.x.y", []() -> int { throw std::bad_alloc(); }), 7,
                       "Zelvo.x.y");
}

TEST(Swallow, GivesTheFallbackOnAnyError) {
    EXPECT_EQ(vbrt::Swallow([]() -> int { vbrt::Raise(9); }, -1), -1);
    EXPECT_EQ(vbrt::Swallow([] { return 3; }, -1), 3);
    EXPECT_FALSE(vbrt::SwallowAll([] { vbrt::Raise(5); }));
    EXPECT_TRUE(vbrt::SwallowAll([] {}));
}

TEST(SystemErrors, AreTheObjectErrorBasePlusTheirOffset) {
    EXPECT_EQ(vbrt::err::UninitializedObject, -2147220504);
    EXPECT_EQ(vbrt::err::NotAModule, -2147220501);
    EXPECT_EQ(vbrt::err::TemplateFormCorrupted, -2147220498);
}

TEST(StandardDescription, KnowsThePlatformTexts) {
    EXPECT_EQ(vbrt::StandardDescription(6), "Overflow");
    EXPECT_EQ(vbrt::StandardDescription(53), "File not found");
    EXPECT_EQ(vbrt::StandardDescription(457),
              "This key is already associated with an element of this collection");
    EXPECT_EQ(vbrt::StandardDescription(vbrt::SystemError(1002)),
              "Application-defined or object-defined error");
}

} // namespace
