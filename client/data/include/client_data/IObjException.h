#pragma once

#include "client_data/IException.h"

namespace quorvel {

// Failures of row objects (index checks, descriptors, and their load/save/delete).
class IObjException : public IException
{
public:
    using IException::IException;
};

} // namespace quorvel
