#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace modem {

class TBFSMS;

// An owning list of messages: items are freed with the list or when removed.
class TBFSMSes
{
public:
    TBFSMSes();
    TBFSMSes(const TBFSMSes &other);
    TBFSMSes &operator=(const TBFSMSes &other);
    TBFSMSes(TBFSMSes &&) noexcept;
    TBFSMSes &operator=(TBFSMSes &&) noexcept;
    ~TBFSMSes();

    int Count() const { return static_cast<int>(m_items.size()); }
    // 0-based; throws std::out_of_range outside the list.
    TBFSMS &Items(int index) const;
    TBFSMS &Add(std::unique_ptr<TBFSMS> item);
    // Removes and frees the item at index.
    void Delete(int index);
    // Takes the item at index out of the list without freeing it.
    std::unique_ptr<TBFSMS> Extract(int index);
    void Clear();
    // Empties the list, then appends a deep copy of each item of source (nothing when null).
    void Assign(const TBFSMSes *source);

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::vector<std::unique_ptr<TBFSMS>> m_items;
};

} // namespace modem
