/*
 * Owns a list of TBFSMS through unique_ptr. Moves transfer the items, while copy construction and
 * copy assignment go through Assign, which builds a new TBFSMS for each item, so two lists never
 * share one.
 */
#include "modem/TBFSMSes.h"

#include "modem/TBFSMS.h"

#include <stdexcept>

namespace modem {

TBFSMSes::TBFSMSes() = default;
TBFSMSes::TBFSMSes(TBFSMSes &&) noexcept = default;
TBFSMSes &TBFSMSes::operator=(TBFSMSes &&) noexcept = default;
TBFSMSes::~TBFSMSes() = default;

TBFSMSes::TBFSMSes(const TBFSMSes &other)
{
    Assign(&other);
}

TBFSMSes &TBFSMSes::operator=(const TBFSMSes &other)
{
    Assign(&other);
    return *this;
}

TBFSMS &TBFSMSes::Items(int index) const
{
    // Throws std::out_of_range for an index outside 0 to Count()-1; the returned reference stays
    // valid until the item is removed or the list cleared.
    if (index < 0 || index >= Count())
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ").");
    return *m_items[static_cast<std::size_t>(index)];
}

TBFSMS &TBFSMSes::Add(std::unique_ptr<TBFSMS> item)
{
    // A null item is refused, so every stored pointer is non-null, which Items and Assign rely on
    // when they dereference.
    if (!item)
        throw std::invalid_argument("TBFSMSes::Add: null item");
    m_items.push_back(std::move(item));
    return *m_items.back();
}

void TBFSMSes::Delete(int index)
{
    Extract(index);
}

std::unique_ptr<TBFSMS> TBFSMSes::Extract(int index)
{
    // Called only for its range check, which throws before anything is erased.
    Items(index); // range check
    auto it = m_items.begin() + index;
    std::unique_ptr<TBFSMS> item = std::move(*it);
    m_items.erase(it);
    return item;
}

void TBFSMSes::Clear()
{
    m_items.clear();
}

void TBFSMSes::Assign(const TBFSMSes *source)
{
    if (source == this)
        return;
    m_items.clear();
    if (source == nullptr)
        return;
    m_items.reserve(source->m_items.size());
    for (const auto &item : source->m_items)
        m_items.push_back(std::make_unique<TBFSMS>(*item));
}

} // namespace modem
