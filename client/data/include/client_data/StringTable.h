#pragma once

#include <string>
#include <string_view>

namespace quorvel {

// The data layer's compiled-in string table, addressed by number: the messages 150 to 235
// and the table descriptors 2000 to 2999 (N the table name, N+1... "COLUMNkind",
// N+99 the column count as two digits).
class StringTable
{
public:
    // The text numbered 'number'; empty text when there is none (like reading a missing
    // string resource).
    static std::string_view text(int number);
    static bool contains(int number);
};

} // namespace quorvel
