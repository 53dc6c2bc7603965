#pragma once

#include "model/ModuleLines.h"
#include "model/clsProcedure.h"
#include "vbrt/Collection.h"
#include "vbrt/Index.h"

#include <cstdint>
#include <functional>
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
// A procedure read from a module file stays lines of the file's text until something looks at
// that procedure: Count and Write make no object, Procedure makes the one asked for, and every
// other member makes them all, each exactly as the reader would have made it. A module that is
// only read and written back builds none; a copy that looks at one procedure builds one.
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
    // The first procedure with that declaration line; none without one. Makes that one only.
    std::shared_ptr<clsProcedure> Declared(std::string_view declaration) const;
    // Gives each procedure in order as its object, keeping none it makes: a procedure still lines
    // is made for the call, exactly as the reader would have made it, and dropped after it.
    void ForEachObject(const std::function<void(const clsProcedure&)>& look) const;
    // Gives each procedure in order as Parse leaves it and, with `rebuilt`, as Build then leaves
    // it, keeping none it makes: a procedure still lines is made for the call and dropped after
    // it; one made before is parsed (and rebuilt) where it stands, as Parse (and Build) would.
    // The first procedure that fails to parse ends the walk with Parse's error.
    void ForEachParsed(bool rebuilt, const std::function<void(const clsProcedure&)>& look);
    // Gives each procedure in order with its declaration line parsed, making none: a procedure
    // still lines comes as a procedure of its declaration line alone, made for the call.
    void ForEachHeader(const std::function<void(const clsProcedure&)>& look) const;
    // The same for the procedures that may be named `name`: one still lines whose declaration
    // line does not hold the name is passed by unparsed.
    void ForEachHeaderNamed(std::string_view name,
                            const std::function<void(const clsProcedure&)>& look) const;
    // Gives each procedure's declaration line in order, making none and parsing none.
    void ForEachDeclarationLine(const std::function<void(const std::string&)>& look) const;
    // Gives each procedure made an object so far, with its position (from 1), making none: one
    // still lines is as the reader made it.
    void ForEachMade(const std::function<void(std::int64_t, clsProcedure&)>& look) const;
    // Moves gObject to the end under szKey. A key held by another procedure raises 457 and
    // leaves gObject where it was; an object not in the collection changes nothing.
    void ChangeKey(const std::shared_ptr<clsProcedure>& gObject, std::string_view szKey);

    auto begin() const {
        MakeAll();
        return items_.begin();
    }
    auto end() const {
        MakeAll();
        return items_.end();
    }

    // The reader's side: appends the procedure at `lines` of the text a module is read from.
    void AddRead(const std::shared_ptr<const std::string>& text, const ProcedureLines& lines);
    // The writer's side: writes every procedure in order. The described layout leaves every
    // procedure parsed, as writing its object parses it: one still lines is parsed once made.
    void Write(ModuleWriter& out);

private:
    // Where a procedure read and not made an object yet stands in text_: ProcedureLines in
    // 32-bit offsets, one for each of the many procedures of a large module.
    struct ReadLines {
        std::uint32_t Leading = 0;
        std::uint32_t Header = 0;
        std::uint32_t Closing = 0;
        std::uint32_t End = 0;
        std::int16_t Kind = 0;
        bool Closed = false;
        bool Verbatim = false;
        bool CrlfEnds = false;

        // Whether the offsets fit; a procedure of a larger text is made an object at once.
        static bool Fit(const ProcedureLines& lines);
        static ReadLines Of(const ProcedureLines& lines);
        ProcedureLines Unpacked() const;
    };

    // Writes a procedure not looked at from its lines, unchanged as it is: its text whole in the
    // kept layout, its lines as they stand in the described one, parsing nothing. False, writing
    // nothing, where only its object can be written.
    bool WriteAsRead(const ReadLines& lines, ModuleWriter& out) const;
    void EachHeader(std::optional<std::string_view> name,
                    const std::function<void(const clsProcedure&)>& look) const;
    void MakeAll() const;
    // Room in lines_ for one more procedure, made before the collection takes it: the two then
    // grow together or not at all. `readTo`: where the reading of text_ stands (0: no read).
    void RoomForOneMore(std::size_t readTo);
    // The object of the procedure at `offset`, made now when it is still lines; a const member
    // holds making_ around it.
    const std::shared_ptr<clsProcedure>& Made(std::size_t offset) const;
    std::shared_ptr<clsProcedure> MakeObject(const ProcedureLines& lines) const;
    // The position (from 1) of the procedure at vIndex; raises as the collection does for none.
    std::int64_t PositionOf(const vbrt::Index& vIndex) const;

    // Every procedure in order: its object, or none while it is still lines; and, beside it,
    // where the lines of one read stand (nothing for one made in memory).
    mutable vbrt::Collection<clsProcedure> items_;
    std::vector<ReadLines> lines_;
    std::shared_ptr<const std::string> text_;
    mutable std::size_t unmade_ = 0;
    // Set by a write in the described layout, which parses every header: a procedure made an
    // object after it is parsed as that write left the others.
    bool parsedByWrite_ = false;
    // Objects are made on first sight, which may be a read from any thread.
    mutable std::mutex making_;
};

} // namespace zelvo
