#pragma once

#include "client_data/IException.h"

namespace quorvel {

// Failures of record set operations (loads, saves, deletes, resource statements).
class IRecordSetException : public IException
{
public:
    using IException::IException;
};

} // namespace quorvel
