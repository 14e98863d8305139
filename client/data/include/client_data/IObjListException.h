#pragma once

#include "client_data/IException.h"

// Failures of object lists (adding an object).
class IObjListException : public IException
{
public:
    using IException::IException;
};
