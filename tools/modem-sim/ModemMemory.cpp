/*
 * Routes each operation by its AT+CPMS name to the SIM or the phone storage. "SM" and "ME" pass
 * straight through, while "MT" joins the two into one numbering: the SIM's slots come first, and
 * phone slot n shows as n plus the SIM capacity. An unknown name reads as empty: counts are zero,
 * lookups give null, and stores and erases fail.
 */
#include "ModemMemory.h"

namespace modemsim {

ModemMemory::ModemMemory(int simCapacity, int phoneCapacity)
    : m_sim("SM", simCapacity)
    , m_phone("ME", phoneCapacity)
{ }

bool ModemMemory::isKnown(const std::string &name)
{
    return name == "SM" || name == "ME" || name == "MT";
}

MessageStorage *ModemMemory::storage(const std::string &name)
{
    if (name == "SM")
        return &m_sim;
    if (name == "ME")
        return &m_phone;
    return nullptr;
}

int ModemMemory::used(const std::string &name) const
{
    if (name == "MT")
        return m_sim.used() + m_phone.used();
    if (name == "SM")
        return m_sim.used();
    return name == "ME" ? m_phone.used() : 0;
}

int ModemMemory::total(const std::string &name) const
{
    if (name == "MT")
        return m_sim.capacity() + m_phone.capacity();
    if (name == "SM")
        return m_sim.capacity();
    return name == "ME" ? m_phone.capacity() : 0;
}

int ModemMemory::store(const std::string &name, StoredMessage message)
{
    if (name == "MT") {
        // In MT the SIM fills first, and the phone is used only once the SIM is full.
        if (!m_sim.full())
            return m_sim.store(std::move(message));
        int index = m_phone.store(std::move(message));
        // With a SIM capacity of 30, phone slot 4 is returned as 34. A full phone gives 0 rather
        // than 30.
        return index ? index + m_sim.capacity() : 0;
    }
    MessageStorage *s = storage(name);
    return s ? s->store(std::move(message)) : 0;
}

StoredMessage *ModemMemory::find(const std::string &name, int index)
{
    if (name == "MT") {
        // With a SIM capacity of 30, MT index 30 or less goes to the SIM, and index 34 reaches
        // phone slot 4.
        if (index <= m_sim.capacity())
            return m_sim.find(index);
        return m_phone.find(index - m_sim.capacity());
    }
    MessageStorage *s = storage(name);
    return s ? s->find(index) : nullptr;
}

bool ModemMemory::erase(const std::string &name, int index)
{
    if (name == "MT") {
        if (index <= m_sim.capacity())
            return m_sim.erase(index);
        return m_phone.erase(index - m_sim.capacity());
    }
    MessageStorage *s = storage(name);
    return s ? s->erase(index) : false;
}

std::vector<std::pair<int, StoredMessage *>> ModemMemory::all(const std::string &name)
{
    if (name == "MT") {
        // SIM entries come first, then phone entries shifted past the SIM capacity, so the MT
        // listing stays in index order.
        auto out = m_sim.all();
        for (auto [index, message] : m_phone.all())
            out.emplace_back(index + m_sim.capacity(), message);
        return out;
    }
    MessageStorage *s = storage(name);
    return s ? s->all() : std::vector<std::pair<int, StoredMessage *>> {};
}

} // namespace modemsim
