#pragma once

#include <cstddef>
#include <cstdint>

// Feeds one input to the PDU decoder, the reply parsers and the indication scan. Returns
// normally for every input; a crash, a hang or an unexpected exception is the finding.
void fuzzModemParsers(const std::uint8_t *data, std::size_t size);
