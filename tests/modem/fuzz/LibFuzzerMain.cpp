// libFuzzer entry point for the modem's parsers.
#include "ModemParsersFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzzModemParsers(data, size);
    return 0;
}
