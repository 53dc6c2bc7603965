/*
 * Decides where a changed module goes and holds the lock on that file for as long as the Target
 * lives. An empty lock_ stands for standard output, and CheckIsNoInput and Write both go by it. A
 * command makes its Target before it reads and calls Write last, so another run that takes the
 * lock cannot come between.
 */
#include "cli/Target.h"

#include <ostream>

#include "model/clsModule.h"

namespace zelvo::cli {

namespace {

bool IsStandardOutput(const std::optional<std::string>& out) {
    return out && *out == "-";
}

} // namespace

Target::Target(CommandContext& context, const std::string& read,
               const std::optional<std::string>& out)
    : context_(context), read_(read) {
    if (IsStandardOutput(out)) {
        return;
    }
    written_ = out.value_or(read);
    context_.doing = "locking " + written_;
    lock_.emplace(written_);
    // "-o" may name the file read under another name (a link, another spelling of the path).
    rewritesWhatWasRead_ = !out || lock_->IsFileOf(read);
}

void Target::CheckIsNoInput(std::initializer_list<Input> inputs) const {
    if (lock_) {
        CheckOutputIsNoInput(*lock_, written_, inputs);
    }
}

void Target::Write(clsModule& module, std::ostream& report, ModuleLayout layout) const {
    if (!lock_) {
        context_.doing = "writing standard output";
        context_.streams.out << module.SaveText(layout) << std::flush;
        return;
    }
    if (const auto& hook = BeforeWriteCheckForTests()) {
        hook(read_);
    }
    // A file other than the one read is replaced without this comparison, because its old content
    // played no part in the result.
    if (rewritesWhatWasRead_ && !lock_->Unchanged()) {
        throw Refusal(read_ + ": changed by something else since it was read; nothing written");
    }
    context_.doing = "writing " + lock_->Path();
    module.SaveFile(lock_->Path(), layout);
    report << "Wrote " << module.FileName << '\n';
}

std::function<void(const std::string&)>& BeforeWriteCheckForTests() {
    // Handed out by reference so that a test can set it and clear it again; while it is empty,
    // Write skips the call.
    static std::function<void(const std::string&)> hook;
    return hook;
}

std::ostream& ReportStream(const std::optional<std::string>& out, Streams streams) {
    return IsStandardOutput(out) ? streams.err : streams.out;
}

} // namespace zelvo::cli
