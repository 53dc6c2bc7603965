#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace zelvo::vbrt {

// "A position or a key": a number is a position (from 1), a text is a key.
class Index {
public:
    Index(std::int64_t position) : value_(position) {}
    Index(int position) : value_(std::int64_t{position}) {}
    Index(std::string key) : value_(std::move(key)) {}
    Index(std::string_view key) : value_(std::string(key)) {}
    Index(const char* key) : value_(std::string(key)) {}

    bool IsPosition() const { return std::holds_alternative<std::int64_t>(value_); }
    std::int64_t Position() const { return std::get<std::int64_t>(value_); }
    const std::string& Key() const { return std::get<std::string>(value_); }

private:
    std::variant<std::int64_t, std::string> value_;
};

} // namespace zelvo::vbrt
