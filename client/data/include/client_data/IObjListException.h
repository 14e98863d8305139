#pragma once

#include "client_data/IException.h"

namespace quorvel {

// Failures of object lists (adding an object).
class IObjListException : public IException
{
public:
    using IException::IException;
};

} // namespace quorvel
