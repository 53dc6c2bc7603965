#pragma once

#include "model/clsStatement.h"
#include "vbrt/Collection.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvo::vbrt {
class LineSource;
} // namespace zelvo::vbrt

namespace zelvo {

class ModuleWriter;

// An ordered sequence of statements without keys.
//
// Statements read from a module file stay lines of the file's text until something looks at
// them: Count and Write make no object, Statement makes the one asked for and keeps it, Add and
// Remove leave the others lines, and going through the collection makes them all, each exactly
// as the reader would have made it. A declarations section that is only read, added to and
// written back builds only what was added; a million one-byte lines cost little more than their
// bytes.
class clsStatements {
public:
    clsStatements() = default;
    clsStatements(clsStatements&& other) noexcept;
    clsStatements& operator=(clsStatements&& other) noexcept;

    // Inserts a new statement before vBefore, else after vAfter, else at the end. None, and
    // nothing inserted, when the position given does not exist.
    std::shared_ptr<clsStatement> Add(std::optional<std::int64_t> vBefore = std::nullopt,
                                      std::optional<std::int64_t> vAfter = std::nullopt);
    // Does nothing when there is no such statement.
    void Remove(std::int64_t nIndex);
    // None when there is no such statement.
    std::shared_ptr<clsStatement> Statement(std::int64_t nIndex) const;
    std::int32_t Count() const;
    // Parses each statement in order.
    void Parse(bool ParsePublic = true);
    // Rebuilds each statement in order.
    void Build();
    // Gives each statement in order as its object, keeping none it makes: a statement still
    // lines is made for the call, exactly as the reader would have made it, and dropped after it.
    void ForEachObject(const std::function<void(const clsStatement&)>& look) const;
    // Gives each statement in order as Parse(ParsePublic) leaves it and, with `rebuilt`, as Build
    // then leaves it, keeping none it makes: a statement still lines is made for the call and
    // dropped after it; one made before is parsed (and rebuilt) where it stands, as Parse (and
    // Build) would. The first statement that fails ends the walk with Parse's (Build's) error.
    void ForEachParsed(bool ParsePublic, bool rebuilt,
                       const std::function<void(const clsStatement&)>& look);
    // Gives each statement made an object so far, with its position (from 1), in order, making
    // none.
    void ForEachMade(const std::function<void(std::int64_t, const clsStatement&)>& look) const;

    auto begin() const {
        MakeAll();
        return items_.begin();
    }
    auto end() const {
        MakeAll();
        return items_.end();
    }

    // The reader's side: takes the statement whose first line, `line`, was just read from
    // `source`, with its continuation lines, as FillStatement does. Returns true when the
    // continuation took the source's last line, which ends the reading.
    bool AddRead(std::string_view line, vbrt::LineSource& source);
    // The source's last line, which nothing follows that could continue it: a statement as it
    // stands, the last one read.
    void AddLastRead(std::string_view line, const vbrt::LineSource& source);
    // The writer's side: writes every statement in order, one still lines from its lines.
    void Write(ModuleWriter& out);

private:
    // Walks the statements still lines from the one at `offset` (from 0) on.
    class ReadWalk;
    enum class Step : std::uint8_t { ParseWithPublics, ParseWithout, Build };

    // Each statement in order while some are still lines: one still lines begun on `Walk` (one
    // line only when OneLine), with its object when it was looked at or added (the walk then
    // past it, or not on it); a visit without one takes it.
    struct Visit {
        std::size_t Id;
        ReadWalk& Walk;
        bool OneLine;
        clsStatement* Looked;
    };
    void WalkRead(const std::function<void(const Visit&)>& visit) const;
    // Gives each statement in order to `take`: an object as it stands, one still lines made for
    // the call (its making's errors under `makingSource`, unless empty) and dropped after it.
    void EachObject(const std::function<void(clsStatement&)>& take,
                    std::string_view makingSource) const;
    // Does to every statement, one still lines as it is made, what Parse or Build does.
    void Apply(Step step);
    static void Apply(Step step, clsStatement& statement);
    // Makes the statement the walk has begun as the reader made it, with the steps since.
    void Make(ReadWalk& walk, clsStatement& statement) const;
    // Whether a statement still lines may be written straight from its lines: not once a Build
    // may have changed its text.
    bool WritesAsRead() const;

    bool StillLines() const { return read_.Count != 0; }
    // Whether a statement read from `source` stays lines: not among objects, nor among the
    // lines of another text. One that does not is made an object at once.
    bool ReadsAsLines(const vbrt::LineSource& source) const;
    // Notes a statement read from `start` up to where `source` stands now.
    void NoteRead(const vbrt::LineSource& source, std::size_t start);
    ReadWalk WalkFrom(std::size_t offset) const;
    // The object of the statement still lines at `offset`, made now and kept when it is new;
    // the caller holds making_.
    const std::shared_ptr<clsStatement>& Made(std::size_t offset) const;
    // Every statement an object in items_, in order; the lines are let go.
    void MakeAll() const;
    // Where the statement at `position` (from 1) stands in the order; none past its ends.
    struct Place {
        std::size_t Run;
        std::size_t Id;
    };
    std::optional<Place> PlaceOf(std::int64_t position) const;
    // The order's side of Add and Remove while some statements are still lines.
    void Insert(std::size_t at, std::shared_ptr<clsStatement> statement);
    void Drop(const Place& place);
    // The object of the statement looked at or added with that id.
    const std::shared_ptr<clsStatement>& Object(std::size_t id) const;

    mutable vbrt::Collection<clsStatement> items_;
    // A run of statements in order, by id: ids below the count read are the statements read, by
    // offset (from 0); the others were added since, one id each, in order of adding.
    struct Run {
        std::size_t From;
        std::size_t To;
    };
    // The statements read and not all made objects yet: how many, where their lines stand in
    // the text, and where every Stride-th begins, so that one is found without a walk from the
    // first. Those looked at are kept by offset (from 0) until all are made.
    struct ReadLines {
        std::shared_ptr<const std::string> Text;
        std::size_t From = 0;
        std::size_t To = 0;
        std::size_t Count = 0;
        // The last one is the text's last line as it stands (AddLastRead).
        bool LastAsItStands = false;
        std::vector<std::size_t> StrideStarts;
        // What Parse and Build did to every statement while these were lines, in order: each
        // one made later does the same once read.
        std::vector<Step> Steps;
        // The statements in order: the reading gives one run, adding and removing cut it.
        std::vector<Run> Order;
        std::size_t Size = 0;
        // The statements added, by id past the count read; one removed again leaves none.
        std::vector<std::shared_ptr<clsStatement>> Added;
        bool Edited() const { return !Added.empty() || Size != Count; }
    };
    mutable ReadLines read_;
    mutable std::map<std::size_t, std::shared_ptr<clsStatement>> looked_;
    // Objects are made on first sight, which may be a read from any thread.
    mutable std::mutex making_;
};

} // namespace zelvo
