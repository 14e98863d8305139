#pragma once

// The modem's storages as AT+CPMS names them: "SM" (SIM), "ME" (phone) and "MT", which is
// both of them: SIM slots first, then the phone's slots numbered after the SIM's capacity.

#include "MessageStorage.h"

#include <array>
#include <string>
#include <vector>

namespace modemsim {

class ModemMemory
{
public:
    ModemMemory(int simCapacity, int phoneCapacity);

    static bool isKnown(const std::string &name); // "SM", "ME" or "MT", upper case

    MessageStorage &sim() { return m_sim; }
    MessageStorage &phone() { return m_phone; }
    // "SM" or "ME"; nullptr for another name.
    MessageStorage *storage(const std::string &name);

    int used(const std::string &name) const;
    int total(const std::string &name) const;
    // Index in the named storage's numbering, 0 when it is full.
    int store(const std::string &name, StoredMessage message);
    StoredMessage *find(const std::string &name, int index);
    bool erase(const std::string &name, int index);
    std::vector<std::pair<int, StoredMessage *>> all(const std::string &name);

    // The three storages of AT+CPMS: read/list/delete, write/send, receive.
    const std::array<std::string, 3> &selected() const { return m_selected; }
    void select(const std::array<std::string, 3> &names) { m_selected = names; }

private:
    MessageStorage m_sim;
    MessageStorage m_phone;
    std::array<std::string, 3> m_selected { "ME", "ME", "ME" };
};

} // namespace modemsim
