/*
 * Row object for the COMPAIGN table, built on IObject with descriptor 2200 and eight columns
 * numbered 0 to 7.
 */
#pragma once

#include "client_data/IObject.h"

namespace quorvel {

// A row of COMPAIGN (a campaign).
class ICOMPAIGN : public IObject
{
public:
    // The default constructor passes this value to IObject.
    static constexpr int Descriptor = 2200;

    ICOMPAIGN()
        : IObject(Descriptor)
    { }

    IOBJECT_COLUMN(CMP_ID, 0)
    IOBJECT_COLUMN(CMP_DATE_DEB, 1)
    IOBJECT_COLUMN(CMP_DATE_FIN, 2)
    IOBJECT_COLUMN(CMP_ETAT, 3)
    IOBJECT_COLUMN(CMP_TOTAL_SMS, 4)
    IOBJECT_COLUMN(CMP_SENT_SMS, 5)
    IOBJECT_COLUMN(CMP_NOM, 6)
    IOBJECT_COLUMN(CMP_MSG_DEFAULT, 7)
};

} // namespace quorvel
