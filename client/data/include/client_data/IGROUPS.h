/*
 * Row object for GROUPS: the default constructor passes descriptor 2100 to IObject, and five
 * columns sit at positions 0 to 4.
 */
#pragma once

#include "client_data/IObject.h"

namespace quorvel {

// A row of GROUPS.
class IGROUPS : public IObject
{
public:
    static constexpr int Descriptor = 2100;

    IGROUPS()
        : IObject(Descriptor)
    { }

    IOBJECT_COLUMN(GRP_ID, 0)
    IOBJECT_COLUMN(GRP_NOM, 1)
    IOBJECT_COLUMN(GRP_DESCRIPTION, 2)
    IOBJECT_COLUMN(GRP_DATE_CREATION, 3)
    IOBJECT_COLUMN(GRP_OBSOLETE, 4)
};

} // namespace quorvel
