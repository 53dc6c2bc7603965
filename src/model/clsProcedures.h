#pragma once

#include "model/ModuleLines.h"
#include "model/clsProcedure.h"
#include "vbrt/Collection.h"
#include "vbrt/Index.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvo {

class ModuleWriter;

// A module's procedures in file order, optionally keyed.
//
// Procedures read from a module file stay lines of the file's text until something looks at them:
// every member but Count and Write first makes them procedure objects, exactly as the reader
// would have made them. A module that is only read and written back builds none.
class clsProcedures {
public:
    clsProcedures() = default;
    clsProcedures(clsProcedures&& other) noexcept;
    clsProcedures& operator=(clsProcedures&& other) noexcept;

    // Parses every procedure, its arguments and its statements (no public variables).
    void Parse();
    // Rebuilds every procedure's arguments, statements and declaration line.
    void Build();
    // A new procedure, inserted before the one at vBefore, else appended; none when vKey is
    // already taken or there is no procedure at vBefore.
    std::shared_ptr<clsProcedure> Add(std::optional<std::string> vKey = std::nullopt,
                                      std::optional<std::int64_t> vBefore = std::nullopt);
    // Does nothing when there is no such procedure.
    void Remove(const vbrt::Index& vIndex);
    // None when there is no such procedure.
    std::shared_ptr<clsProcedure> Procedure(const vbrt::Index& vIndex) const;
    std::int32_t Count() const;
    // Moves gObject to the end under szKey. A key held by another procedure raises 457 and
    // leaves gObject where it was; an object not in the collection changes nothing.
    void ChangeKey(const std::shared_ptr<clsProcedure>& gObject, std::string_view szKey);

    auto begin() const {
        MakeObjects();
        return items_.begin();
    }
    auto end() const {
        MakeObjects();
        return items_.end();
    }

    // The reader's side: appends the procedure at `lines` of the text a module is read from.
    void AddRead(const std::shared_ptr<const std::string>& text, const ProcedureLines& lines);
    // The writer's side: writes every procedure in order, parsing each again as writing needs.
    void Write(ModuleWriter& out);

private:
    // Procedures not yet made objects: where their lines are, all in one text. They come before
    // any procedure object, so while there are any there are no objects.
    struct Unread {
        std::shared_ptr<const std::string> Text;
        std::vector<ProcedureLines> Lines;
        // A write parsed them: objects made later are parsed as the written ones were.
        bool Written = false;
    };

    void MakeObjects() const;
    // The procedure object of the unread procedure at `offset`, as the reader would make it.
    static std::shared_ptr<clsProcedure> MakeObject(const Unread& unread, std::size_t offset);

    mutable vbrt::Collection<clsProcedure> items_;
    mutable std::unique_ptr<Unread> unread_;
    // Objects are made on first sight, which may be a read from any thread.
    mutable std::atomic<bool> hasUnread_{false};
    mutable std::mutex making_;
};

} // namespace zelvo
