#pragma once

#include "client_data/IException.h"

namespace quorvel {

// Failures of the connection object and of creating a record set.
class IDbException : public IException
{
public:
    using IException::IException;
};

} // namespace quorvel
