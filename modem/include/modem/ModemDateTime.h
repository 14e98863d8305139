#pragma once

#include "core/DateTime.h"

namespace modem {

// A local date and time without zone, as a service centre time stamp gives it. All zero: none.
using ModemDateTime = core::DateTime;

} // namespace modem
