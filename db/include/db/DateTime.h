#pragma once

#include "core/DateTime.h"

namespace db {

// A DATETIME column's value.
using DateTime = core::DateTime;

} // namespace db
