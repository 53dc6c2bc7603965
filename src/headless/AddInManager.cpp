#include "headless/AddInManager.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

#include "vbrt/Bitness.h"
#include "vbrt/ProfileStrings.h"
#include "vbrt/Text.h"

namespace zelvo::headless {

namespace {

// "Object doesn't support this property or method": the class is no connection class.
constexpr std::int32_t NotAnAddIn = 438;

constexpr std::size_t ValueSize = 256;

std::string_view Section() {
    return vbrt::Bitness().SettingsSection;
}

// The record is the environment's own bookkeeping and best effort: with settings that cannot be
// written (a read-only file or folder) the add-in is connected or disconnected all the same, and
// is only not found in that state at the next start.
void Record(std::string_view classId, std::string_view value) {
    vbrt::SwallowAll([&] {
        vbrt::WritePrivateProfileString(Section(), classId, value, vbrt::SettingsFileName);
    });
}

} // namespace

AddInManager::AddInManager(std::shared_ptr<HostApplication> application,
                           const ClassRegistry& registry)
    : application_(std::move(application)), registry_(registry) {}

std::vector<AddInManager::Entry> AddInManager::AddIns() const {
    std::vector<Entry> entries;
    for (auto& classId : vbrt::GetPrivateProfileSectionKeys(Section(), vbrt::SettingsFileName)) {
        const bool connected = IsConnected(classId);
        std::string description = registry_.ProjectDescription(classId);
        entries.push_back(Entry{std::move(classId), connected, std::move(description)});
    }
    return entries;
}

bool AddInManager::IsConnected(std::string_view classId) const {
    return std::any_of(connections_.begin(), connections_.end(), [&](const Connection& c) {
        return vbrt::EqualsAnyCase(c.ClassId, classId);
    });
}

std::vector<AddInManager::Connection>::iterator AddInManager::Find(std::string_view classId) {
    return std::find_if(connections_.begin(), connections_.end(), [&](const Connection& c) {
        return vbrt::EqualsAnyCase(c.ClassId, classId);
    });
}

void AddInManager::Connect(std::string_view classId) {
    if (IsConnected(classId)) {
        return;
    }
    std::shared_ptr<AddIn> object = std::dynamic_pointer_cast<AddIn>(registry_.Create(classId));
    if (!object) {
        vbrt::Raise(NotAnAddIn);
    }
    object->ConnectAddIn(application_);
    connections_.push_back(Connection{std::string(classId), std::move(object)});
    Record(classId, "1");
}

void AddInManager::Disconnect(std::string_view classId) {
    const auto found = Find(classId);
    if (found == connections_.end()) {
        return;
    }
    // An add-in that fails to let go is dropped and recorded all the same: the environment no
    // longer holds it; the failure is answered afterwards.
    std::exception_ptr failure;
    try {
        found->Object->DisconnectAddIn();
    } catch (...) {
        failure = std::current_exception();
    }
    connections_.erase(found);
    Record(classId, "0");
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void AddInManager::DisconnectAll() {
    // The environment is closing: every add-in is let go, one that fails to let go with nobody
    // left to tell, and the records are kept for the next start.
    auto connections = std::move(connections_);
    connections_.clear();
    for (const auto& connection : connections) {
        vbrt::SwallowAll([&] { connection.Object->DisconnectAddIn(); });
    }
}

std::vector<vbrt::Error> AddInManager::ConnectRecorded() {
    std::vector<vbrt::Error> failures;
    for (const auto& classId :
         vbrt::GetPrivateProfileSectionKeys(Section(), vbrt::SettingsFileName)) {
        if (vbrt::GetPrivateProfileString(Section(), classId, "", ValueSize,
                                          vbrt::SettingsFileName) != "1") {
            continue;
        }
        try {
            Connect(classId);
        } catch (const vbrt::Error& e) {
            failures.push_back(e);
        }
    }
    return failures;
}

} // namespace zelvo::headless
