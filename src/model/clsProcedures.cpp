#include "model/clsProcedures.h"

#include "model/clsParameterDefinitions.h"
#include "model/clsStatements.h"
#include "vbrt/Error.h"

namespace zelvo {

using vbrt::Required;

void clsProcedures::Parse() {
    vbrt::Reraise("Zelvo.clsProcedures.Parse", [&] {
        for (const auto& procedure : items_) {
            procedure->Parse();
            Required(procedure->Arguments).Parse();
            Required(procedure->Statements).Parse(false);
        }
    });
}

void clsProcedures::Build() {
    vbrt::Reraise("Zelvo.clsProcedures.Build", [&] {
        // Arguments first, so that the declaration line takes up the rebuilt argument text.
        for (const auto& procedure : items_) {
            Required(procedure->Arguments).Build();
            Required(procedure->Statements).Build();
            procedure->Build();
        }
    });
}

std::shared_ptr<clsProcedure> clsProcedures::Add(std::optional<std::string> vKey) {
    return vbrt::Swallow([&] {
        auto procedure = std::make_shared<clsProcedure>();
        items_.Add(procedure, vKey);
        return procedure;
    });
}

void clsProcedures::Remove(const vbrt::Index& vIndex) {
    vbrt::SwallowAll([&] { items_.Remove(vIndex); });
}

std::shared_ptr<clsProcedure> clsProcedures::Procedure(const vbrt::Index& vIndex) const {
    return vbrt::Swallow([&] { return items_[vIndex]; });
}

std::int32_t clsProcedures::Count() const {
    return vbrt::Reraise("Zelvo.clsProcedures.Count", [&] { return items_.Count(); });
}

void clsProcedures::ChangeKey(const std::shared_ptr<clsProcedure>& gObject,
                              std::string_view szKey) {
    vbrt::Reraise("Zelvo.clsProcedures.ChangeKey", [&] { items_.ChangeKey(gObject, szKey); });
}

} // namespace zelvo
