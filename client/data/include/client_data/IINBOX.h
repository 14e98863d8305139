#pragma once

#include "client_data/IObject.h"

namespace quorvel {

// A row of INBOX (a received message).
class IINBOX : public IObject
{
public:
    static constexpr int Descriptor = 2900;

    IINBOX()
        : IObject(Descriptor)
    { }

    IOBJECT_COLUMN(MSG_ID, 0)
    IOBJECT_COLUMN(MSG_TEXT, 1)
    IOBJECT_COLUMN(MSG_DATETIME, 2)
    IOBJECT_COLUMN(MSG_ETAT, 3)
    IOBJECT_COLUMN(MSG_NUM_TEL, 4)
};

} // namespace quorvel
