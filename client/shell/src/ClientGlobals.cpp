#include "client_common/ClientGlobals.h"

ClientGlobals &ClientGlobals::instance()
{
    static ClientGlobals globals;
    return globals;
}
