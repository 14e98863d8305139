/*
 * Hands out one ClientGlobals, built on the first call and kept for the whole run.
 */
#include "client_common/ClientGlobals.h"

namespace quorvel {

ClientGlobals &ClientGlobals::instance()
{
    static ClientGlobals globals;
    return globals;
}

} // namespace quorvel
