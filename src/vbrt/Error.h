#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "vbrt/Bitness.h"

namespace zelvo::vbrt {

// The environment's object-error base; the system's own errors are this base plus 1000..1007.
inline constexpr std::int32_t ObjectErrorBase = -2147221504;
constexpr std::int32_t SystemError(std::int32_t offset) {
    return ObjectErrorBase + offset;
}

// Error numbers, platform and system. Platform errors keep the platform's own numbers.
namespace err {
inline constexpr std::int32_t InvalidArgument = 5;
inline constexpr std::int32_t Overflow = 6;
inline constexpr std::int32_t OutOfMemory = 7;
inline constexpr std::int32_t SubscriptOutOfRange = 9;
inline constexpr std::int32_t TypeMismatch = 13;
inline constexpr std::int32_t OutOfStackSpace = 28;
inline constexpr std::int32_t InternalError = 51;
inline constexpr std::int32_t FileNotFound = 53;
inline constexpr std::int32_t DeviceIOError = 57;
inline constexpr std::int32_t DiskFull = 61;
inline constexpr std::int32_t PermissionDenied = 70;
inline constexpr std::int32_t PathFileAccess = 75;
inline constexpr std::int32_t PathNotFound = 76;
inline constexpr std::int32_t ObjectNotSet = 91;
inline constexpr std::int32_t InvalidFileFormat = 321;
inline constexpr std::int32_t CannotCreateObject = 429;
inline constexpr std::int32_t DuplicateKey = 457;
inline constexpr std::int32_t DialogCancelled = 32755;
inline constexpr std::int32_t CannotAddFile = 60059;

inline constexpr std::int32_t UninitializedObject = SystemError(1000);
inline constexpr std::int32_t AlreadyThere = SystemError(1001);
inline constexpr std::int32_t NotAModule = SystemError(1003);
inline constexpr std::int32_t ObjectNotFound = SystemError(1004);
inline constexpr std::int32_t NotAClassModule = SystemError(1005);
inline constexpr std::int32_t TemplateFormCorrupted = SystemError(1006);
inline constexpr std::int32_t NoControlName = SystemError(1007);
} // namespace err

// The one error type: only the number and the source travel, never a description.
class Error : public std::exception {
public:
    // An error raised without a source carries the project's name ("Zlv32"/"Zlv16").
    explicit Error(std::int32_t number, std::string source = {});

    std::int32_t Number;
    std::string Source;

    const char* what() const noexcept override;

private:
    std::string what_;
};

// An error with a message of its own, for a refusal whose reason no number tells: the message
// names the file and says how to go on; nothing has been written. Those who show errors by their
// number (the windows) see the number; the command line shows the message as it stands.
class Refusal : public Error {
public:
    explicit Refusal(std::string message, std::int32_t number = err::PathFileAccess);

    const char* what() const noexcept override;

private:
    std::string message_;
};

[[noreturn]] void Raise(std::int32_t number, std::string_view source = {});

// True when an error's source names a procedure of the system (first five characters "Zelvo",
// letter case counting).
bool IsSystemSource(std::string_view source);

// The object that a reference must hold: using an empty one is the platform's "object variable
// not set" (91), never a crash.
template <class T> T& Required(const std::shared_ptr<T>& object) {
    if (!object) {
        Raise(err::ObjectNotSet);
    }
    return *object;
}

namespace detail {
[[noreturn]] void RaiseUnder(std::string_view source, std::int32_t number,
                             std::string_view originalSource);
}

// The re-raise convention: runs body; an error whose source is not the system's own is raised
// again with the same number under `source`; one that is passes unchanged, as does a Refusal,
// whose message would be lost. Failures of the language runtime become the platform's errors
// (out of memory; anything else, internal error).
template <class Body> decltype(auto) Reraise(std::string_view source, Body&& body) {
    try {
        return std::forward<Body>(body)();
    } catch (const Refusal&) {
        throw;
    } catch (const Error& e) {
        detail::RaiseUnder(source, e.Number, e.Source);
    } catch (const std::bad_alloc&) {
        detail::RaiseUnder(source, err::OutOfMemory, {});
    } catch (const std::exception&) {
        detail::RaiseUnder(source, err::InternalError, {});
    }
}

// At an edge that reports errors (an event handler, a menu command), which names no error after
// itself: an error keeps the source it was raised with, and one that no procedure of the system
// named carries the project's name, as an error raised without a source does. A failure of the
// language runtime becomes the platform's error under that name.
template <class Body> decltype(auto) ReraiseAtEdge(Body&& body) {
    return Reraise(Bitness().ProjectName, std::forward<Body>(body));
}

// For the accessors whose contract is to swallow every error: the body's result, or fallback.
// Only the system's errors are swallowed. Running out of memory is no answer an accessor may
// give as "nothing there": std::bad_alloc passes on, for the re-raise convention to turn into
// out of memory (7) and the command line to report.
template <class Body, class Result = std::invoke_result_t<Body>>
Result Swallow(Body&& body, Result fallback = Result{}) {
    try {
        return std::forward<Body>(body)();
    } catch (const Error&) {
        return fallback;
    }
}

// Same for a body that gives nothing back; tells whether it ran through.
template <class Body> bool SwallowAll(Body&& body) {
    try {
        std::forward<Body>(body)();
        return true;
    } catch (const Error&) {
        return false;
    }
}

} // namespace zelvo::vbrt
