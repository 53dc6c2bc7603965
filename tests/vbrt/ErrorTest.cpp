/*
 * Checks what number and source an error carries after it has passed through the wrappers around a
 * procedure. The tests raise inside a lambda, hand it to a wrapper and compare what comes out.
 * Reraise puts its own name on an error unless the source is already one of the project's, while
 * ReraiseAtEdge leaves the source alone. Swallow and SwallowAll turn an error into a fallback or
 * false, but let std::bad_alloc through. The last tests pin fixed numbers and texts.
 */
#include "vbrt/Error.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "TestSupport.h"
#include "vbrt/ErrorDescriptions.h"

namespace {

TEST(Reraise, ForeignSourceIsReplacedWithOwnSource) {
    // The inner source does not start with "Zelvo.", so the wrapper's name takes its place; the
    // number 53 is kept.
    EXPECT_ZELVO_ERROR(zelvo::vbrt::Reraise("Zelvo.clsModule.OpenFile",
                                            [] { zelvo::vbrt::Raise(53, "VBA.FileSystem"); }),
                       53, "Zelvo.clsModule.OpenFile");
}

TEST(Reraise, SystemSourcePassesUnchanged) {
    // The inner source starts with "Zelvo.", so the innermost procedure stays named however many
    // wrappers the error passes.
    EXPECT_ZELVO_ERROR(zelvo::vbrt::Reraise("Zelvo.clsModule.OpenFile",
                                            [] {
                                                zelvo::vbrt::Raise(zelvo::vbrt::err::NotAModule,
                                                                   "Zelvo.clsModule.ReadForm");
                                            }),
                       zelvo::vbrt::err::NotAModule, "Zelvo.clsModule.ReadForm");
}

TEST(Reraise, LetterCaseOfTheSourceCounts) {
    // "zelvo." differs from "Zelvo." by one letter's case, which is enough to count as foreign and
    // be replaced.
    EXPECT_ZELVO_ERROR(
        zelvo::vbrt::Reraise("Zelvo.clsStatement.Parse",
                             [] { zelvo::vbrt::Raise(6, "zelvo.clsStatement.Build"); }),
        6, "Zelvo.clsStatement.Parse");
    EXPECT_ZELVO_ERROR(
        zelvo::vbrt::Reraise("Zelvo.clsStatement.Parse", [] { zelvo::vbrt::Raise(6, "ZELVO.x"); }),
        6, "Zelvo.clsStatement.Parse");
}

TEST(Reraise, ErrorWithoutSourceCarriesTheProjectName) {
    EXPECT_ZELVO_ERROR(zelvo::vbrt::Raise(13), 13, "Zlv32");
    // ...so the first procedure that sees it names itself.
    EXPECT_ZELVO_ERROR(
        zelvo::vbrt::Reraise("Zelvo.clsParameterDefinitions.Parse", [] { zelvo::vbrt::Raise(13); }),
        13, "Zelvo.clsParameterDefinitions.Parse");
}

TEST(Reraise, PassesTheResultThrough) {
    EXPECT_EQ(zelvo::vbrt::Reraise("Zelvo.x.y", [] { return 42; }), 42);
}

TEST(Reraise, OutOfMemoryBecomesThePlatformError) {
    EXPECT_ZELVO_ERROR(zelvo::vbrt::Reraise("Zelvo.x.y", []() -> int { throw std::bad_alloc(); }),
                       7, "Zelvo.x.y");
}

// An edge names no error after itself: what it reports is what was raised, and a failure of the
// language runtime is the platform's error under the project's name.
TEST(ReraiseAtEdge, KeepsTheSourceItWasRaisedWith) {
    EXPECT_ZELVO_ERROR(zelvo::vbrt::ReraiseAtEdge([] {
                           zelvo::vbrt::Raise(zelvo::vbrt::err::AlreadyThere,
                                              "Zelvo.clsTemplate.InsertControl");
                       }),
                       zelvo::vbrt::err::AlreadyThere, "Zelvo.clsTemplate.InsertControl");
    EXPECT_ZELVO_ERROR(zelvo::vbrt::ReraiseAtEdge([] { zelvo::vbrt::Raise(5); }), 5, "Zlv32");
    EXPECT_ZELVO_ERROR(zelvo::vbrt::ReraiseAtEdge([] { throw std::bad_alloc(); }),
                       zelvo::vbrt::err::OutOfMemory, "Zlv32");
    // An exception that is neither one of ours nor std::bad_alloc still leaves as a numbered
    // error, so a caller at the edge has one kind to handle.
    EXPECT_ZELVO_ERROR(zelvo::vbrt::ReraiseAtEdge([] { throw std::runtime_error("foreign"); }),
                       zelvo::vbrt::err::InternalError, "Zlv32");
    EXPECT_EQ(zelvo::vbrt::ReraiseAtEdge([] { return 42; }), 42);
}

TEST(Swallow, GivesTheFallbackOnAnyError) {
    // The lambda names int as its result because it has no return statement to deduce one from,
    // and the fallback -1 needs a matching type.
    EXPECT_EQ(zelvo::vbrt::Swallow([]() -> int { zelvo::vbrt::Raise(9); }, -1), -1);
    EXPECT_EQ(zelvo::vbrt::Swallow([] { return 3; }, -1), 3);
    EXPECT_FALSE(zelvo::vbrt::SwallowAll([] { zelvo::vbrt::Raise(5); }));
    EXPECT_TRUE(zelvo::vbrt::SwallowAll([] {}));
}

// Running out of memory is not "nothing there": an accessor that swallows errors lets it pass,
// and the re-raise convention around it reports out of memory, never an empty reference (91).
TEST(Swallow, LetsOutOfMemoryPass) {
    EXPECT_THROW(zelvo::vbrt::Swallow([]() -> int { throw std::bad_alloc(); }, -1), std::bad_alloc);
    EXPECT_THROW(zelvo::vbrt::SwallowAll([] { throw std::bad_alloc(); }), std::bad_alloc);
    EXPECT_ZELVO_ERROR(
        zelvo::vbrt::Reraise("Zelvo.clsModule.Procedure",
                             [] {
                                 return zelvo::vbrt::Swallow(
                                     []() -> std::shared_ptr<int> { throw std::bad_alloc(); });
                             }),
        zelvo::vbrt::err::OutOfMemory, "Zelvo.clsModule.Procedure");
}

TEST(SystemErrors, AreTheObjectErrorBasePlusTheirOffset) {
    // The base is the platform's vbObjectError, -2147221504: adding 1000 gives -2147220504, adding
    // 1003 gives -2147220501.
    EXPECT_EQ(zelvo::vbrt::err::UninitializedObject, -2147220504);
    EXPECT_EQ(zelvo::vbrt::err::NotAModule, -2147220501);
    EXPECT_EQ(zelvo::vbrt::err::TemplateFormCorrupted, -2147220498);
}

TEST(StandardDescription, KnowsThePlatformTexts) {
    EXPECT_EQ(zelvo::vbrt::StandardDescription(6), "Overflow");
    EXPECT_EQ(zelvo::vbrt::StandardDescription(53), "File not found");
    EXPECT_EQ(zelvo::vbrt::StandardDescription(457),
              "This key is already associated with an element of this collection");
    // A number of the project's own has no text in the platform's table and gets the general one.
    EXPECT_EQ(zelvo::vbrt::StandardDescription(zelvo::vbrt::SystemError(1002)),
              "Application-defined or object-defined error");
}

} // namespace
