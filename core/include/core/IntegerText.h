#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// A whole decimal number, an optional sign in front ('+' too); nothing else, no blanks (callers
// trim what their texts carry). nullopt for anything else, a number out of range among them.
inline std::optional<long long> parseInteger(std::string_view text)
{
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The message of a text that should hold an integer and does not.
inline std::string notAnIntegerMessage(std::string_view text)
{
    return "'" + std::string(text) + "' is not a valid integer value";
}

} // namespace core
