/*
 * Keeps statements in one ordered collection and passes Parse and Build on to each of them. Add,
 * Remove and Statement absorb a failure of the collection, so a bad position gives an empty
 * pointer or no change, while the other methods pass errors on under their own name.
 */
#include "model/clsStatements.h"

#include "vbrt/Error.h"

namespace zelvo {

std::shared_ptr<clsStatement> clsStatements::Add(std::optional<std::int64_t> vBefore,
                                                 std::optional<std::int64_t> vAfter) {
    return vbrt::Swallow([&] {
        auto statement = std::make_shared<clsStatement>();
        // The collection gets at most one position: when both are given, vBefore wins and vAfter
        // is withheld.
        items_.Add(statement, std::nullopt, vBefore, vBefore ? std::nullopt : vAfter);
        return statement;
    });
}

void clsStatements::Remove(std::int64_t nIndex) {
    vbrt::SwallowAll([&] { items_.Remove(nIndex); });
}

std::shared_ptr<clsStatement> clsStatements::Statement(std::int64_t nIndex) const {
    return vbrt::Swallow([&] { return items_[nIndex]; });
}

std::int32_t clsStatements::Count() const {
    return vbrt::Reraise("Zelvo.clsStatements.Count", [&] { return items_.Count(); });
}

void clsStatements::Parse(bool ParsePublic) {
    vbrt::Reraise("Zelvo.clsStatements.Parse", [&] {
        // An error in one statement ends the loop, leaving the earlier statements parsed and the
        // later ones untouched.
        for (const auto& statement : items_) {
            statement->Parse(ParsePublic);
        }
    });
}

void clsStatements::Build() {
    vbrt::Reraise("Zelvo.clsStatements.Build", [&] {
        for (const auto& statement : items_) {
            statement->Build();
        }
    });
}

} // namespace zelvo
