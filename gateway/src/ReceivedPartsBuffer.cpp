/*
 * Groups received message parts by sender, reference and count, in the order each group first
 * appears, and turns each group into one message. A group becomes a whole message when every
 * number from 1 to count is present. Otherwise it is held until it has waited m_wait since first
 * seen, and then it is given out as incomplete. Parts with an out-of-range number, or with a
 * differing text under a number already taken, come out alone. m_firstSeen carries each waiting
 * group's first-seen time from one call of take to the next, and m_held counts the groups held in
 * the latest pass.
 */
#include "gateway_core/ReceivedPartsBuffer.h"

#include <algorithm>

std::vector<ReceivedPartsBuffer::Message> ReceivedPartsBuffer::take(
    const std::vector<Part> &parts, Clock::time_point now)
{
    std::vector<Key> order;
    std::map<Key, std::vector<const Part *>> sets;
    for (const Part &p : parts) {
        const Key key { p.sender, p.reference, p.count };
        // try_emplace keeps the first appearance of each key, so order lists the groups in the
        // order their first part arrives.
        auto [it, added] = sets.try_emplace(key);
        if (added)
            order.push_back(key);
        it->second.push_back(&p);
    }

    std::vector<Message> out;
    auto alone = [&](const Part &p) {
        Message m;
        m.kind = Message::Kind::Alone;
        m.sender = p.sender;
        m.text = p.text;
        m.date = p.date;
        m.partNumbers = { p.number };
        m.count = p.count;
        m.indexes = { p.index };
        out.push_back(std::move(m));
    };

    m_held = 0;
    std::map<Key, Clock::time_point> stillWaiting;
    for (const Key &key : order) {
        const std::vector<const Part *> &listed = sets[key];
        const int count = std::get<2>(key);
        std::map<int, const Part *> byNumber;
        std::vector<int> repeats; // indexes of copies of a part already there
        for (const Part *p : listed) {
            if (p->number < 1 || p->number > count) {
                alone(*p);
                continue;
            }
            auto [it, added] = byNumber.try_emplace(p->number, p);
            if (added)
                continue;
            // A copy with the same text is only a repeat, so its index travels with the message; a
            // different text under the same number cannot be merged and goes out alone.
            if (it->second->text == p->text)
                repeats.push_back(p->index);
            else
                alone(*p);
        }
        if (byNumber.empty())
            continue;

        // byNumber holds only numbers from 1 to count, so its size equals count only when every
        // part is there; for example, count 3 with parts 1 and 3 is not whole.
        const bool whole = static_cast<int>(byNumber.size()) == count;
        Clock::time_point since = now;
        if (auto seen = m_firstSeen.find(key); seen != m_firstSeen.end())
            since = seen->second;
        // A group seen for the first time gets since = now, so it always waits at least one full
        // m_wait before it is given out incomplete.
        if (!whole && now - since < m_wait) {
            stillWaiting.emplace(key, since);
            ++m_held;
            continue;
        }
        if (!whole) {
            // Kept: should storing it fail, the next pass gives it out again at once.
            stillWaiting.emplace(key, since);
        }
        Message m;
        m.kind = whole ? Message::Kind::Whole : Message::Kind::Incomplete;
        m.sender = std::get<0>(key);
        m.count = count;
        // The date is taken from the lowest-numbered part present, because byNumber is ordered by
        // number.
        m.date = byNumber.begin()->second->date;
        for (const auto &[number, p] : byNumber) {
            m.text += p->text;
            m.partNumbers.push_back(number);
            m.indexes.push_back(p->index);
        }
        m.indexes.insert(m.indexes.end(), repeats.begin(), repeats.end());
        out.push_back(std::move(m));
    }
    // Sets no longer listed (stored, or deleted by someone else) are forgotten.
    m_firstSeen = std::move(stillWaiting);
    return out;
}
