#pragma once

#include "client_data/IObject.h"

namespace quorvel {

// A row of INDICATIF (a country dialling code).
class IINDICATIF : public IObject
{
public:
    static constexpr int Descriptor = 2700;

    IINDICATIF()
        : IObject(Descriptor)
    { }

    IOBJECT_COLUMN(IND_ID, 0)
    IOBJECT_COLUMN(IND_INDICATIF, 1)
    IOBJECT_COLUMN(IND_ZONE, 2)
    IOBJECT_COLUMN(IND_PAYS, 3)
    IOBJECT_COLUMN(IND_IMG, 4)
    IOBJECT_COLUMN(IND_USED, 5)
    IOBJECT_COLUMN(IND_DEF, 6)
    IOBJECT_COLUMN(IND_NBRE_CHIF_TEL, 7)
};

} // namespace quorvel
