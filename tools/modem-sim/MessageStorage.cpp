/*
 * Keeps the numbered slots in a map keyed by index, so lookups, erasure and listing go by slot
 * number and listings come out in ascending index order; store hands out the lowest unused number
 * from 1 up to the capacity.
 */
#include "MessageStorage.h"

namespace modemsim {

MessageStorage::MessageStorage(std::string name, int capacity)
    : m_name(std::move(name))
    , m_capacity(capacity)
{ }

void MessageStorage::setCapacity(int capacity)
{
    m_capacity = capacity < 0 ? 0 : capacity;
}

int MessageStorage::store(StoredMessage message)
{
    if (full())
        return 0;
    // The scan takes the first gap. With slots 1, 2 and 4 in use and a capacity of 5, the new
    // message goes to slot 3.
    for (int index = 1; index <= m_capacity; ++index) {
        if (m_messages.find(index) == m_messages.end()) {
            m_messages.emplace(index, std::move(message));
            return index;
        }
    }
    return 0;
}

StoredMessage *MessageStorage::find(int index)
{
    auto it = m_messages.find(index);
    return it == m_messages.end() ? nullptr : &it->second;
}

bool MessageStorage::erase(int index)
{
    return m_messages.erase(index) > 0;
}

std::vector<std::pair<int, StoredMessage *>> MessageStorage::all()
{
    std::vector<std::pair<int, StoredMessage *>> out;
    for (auto &[index, message] : m_messages)
        out.emplace_back(index, &message);
    return out;
}

} // namespace modemsim
