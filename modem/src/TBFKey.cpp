/*
 * Maps TBFKey values to the texts keypad indications use, and back, through one table indexed by
 * the key's value.
 */
#include "modem/TBFKey.h"

namespace modem {

namespace {

// keySEVideCall shares ":M" with keyPower, so no indication ever gives it.
constexpr std::string_view kKeyTexts[TBFKeyCount] = { "#", "%", "*", "0", "1", "2", "3", "4", "5",
    "6", "7", "8", "9", "<", ">", "C", "E", "S", "V", "W", "Y", "[", "]", "^", ":+", ":-", ":M",
    "D", "L", "P", "U", ":J", ":C", ":O", ":R", "H", ":M", ":F", ":(", ":)", ":{", ":}", ":[", ":]",
    ":D", ":L", ":P", ":S", ":=", ":<", ":|", ":V", ":>", ":1", ":2", ":3", ":4", "F" };

} // namespace

std::string_view keyText(TBFKey key)
{
    // A key outside the table gives an empty view.
    return key >= 0 && key < TBFKeyCount ? kKeyTexts[key] : std::string_view();
}

TBFKey keyFromText(std::string_view text)
{
    // A linear search that returns the first match, so ":M" gives keyPower's index; text not in
    // the table falls back to keyHash.
    for (int i = 0; i < TBFKeyCount; ++i) {
        if (kKeyTexts[i] == text)
            return static_cast<TBFKey>(i);
    }
    return keyHash;
}

} // namespace modem
