/*
 * Row object for OUTBOX: the default constructor gives IObject descriptor 2800, and nine columns
 * are declared at positions 0 to 8.
 */
#pragma once

#include "client_data/IObject.h"

namespace quorvel {

// A row of OUTBOX (a message to send).
class IOUTBOX : public IObject
{
public:
    static constexpr int Descriptor = 2800;

    IOUTBOX()
        : IObject(Descriptor)
    { }

    // The positions follow declaration order with no gaps.
    IOBJECT_COLUMN(MSG_ID, 0)
    IOBJECT_COLUMN(MSG_TEXT, 1)
    IOBJECT_COLUMN(MSG_DATETIME, 2)
    IOBJECT_COLUMN(MSG_ETAT, 3)
    IOBJECT_COLUMN(MSG_CTC_ID, 4)
    IOBJECT_COLUMN(MSG_CMP_ID, 5)
    IOBJECT_COLUMN(MSG_NUM_TEL, 6)
    IOBJECT_COLUMN(MSG_DATE_ENVOI, 7)
    IOBJECT_COLUMN(MSG_UNICODE, 8)
};

} // namespace quorvel
