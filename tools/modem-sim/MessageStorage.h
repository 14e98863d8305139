#pragma once

// One message storage of the modem ("SM" on the SIM, "ME" in the phone): numbered slots
// from 1 to its capacity, each holding a PDU with its 27.005 status.

#include <map>
#include <string>
#include <vector>

namespace modemsim {

struct StoredMessage
{
    enum Stat { RecUnread = 0, RecRead = 1, StoUnsent = 2, StoSent = 3 };
    int stat = RecUnread;
    std::string pdu; // hexadecimal, service centre field included
    int tpduLength = 0; // octets after the service centre field, as +CMGL and +CMGR give it
};

class MessageStorage
{
public:
    MessageStorage(std::string name, int capacity);

    const std::string &name() const { return m_name; }
    int capacity() const { return m_capacity; }
    // A smaller capacity than the count in use keeps the messages and makes the storage full.
    void setCapacity(int capacity);
    int used() const { return int(m_messages.size()); }
    bool full() const { return used() >= m_capacity; }

    // Stores in the lowest free slot; returns its index, or 0 when the storage is full.
    int store(StoredMessage message);
    StoredMessage *find(int index);
    bool erase(int index);
    void clear() { m_messages.clear(); }
    // Index and message of every slot in use, in index order.
    std::vector<std::pair<int, StoredMessage *>> all();

private:
    std::string m_name;
    int m_capacity;
    std::map<int, StoredMessage> m_messages;
};

} // namespace modemsim
