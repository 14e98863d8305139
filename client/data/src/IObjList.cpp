/*
 * Holds row objects in the order they were added, with an index from id text to position that
 * find() uses. createObject() builds through the factory and fills the result with SetRow(), so a
 * row shorter than the column count fails there.
 */
#include "client_data/IObjList.h"

#include "client_data/IObjListException.h"

#include <utility>

namespace quorvel {

IObjList::IObjList(std::unique_ptr<IObject> prototype, Factory factory)
    : m_prototype(std::move(prototype))
    , m_factory(std::move(factory))
{ }

std::unique_ptr<IObject> IObjList::createObject(const std::vector<std::string> &row) const
{
    std::unique_ptr<IObject> object = m_factory();
    object->SetRow(row);
    return object;
}

IObject &IObjList::add(std::unique_ptr<IObject> object)
{
    // A null object, or one with no values, raises 235 and stores nothing.
    if (!object || object->values().empty())
        throw IObjListException(235, "IObjList.Add");
    // The position is the size before the push, which is the index the object will have.
    m_index.emplace(object->values()[0], m_objects.size());
    m_objects.push_back(std::move(object));
    return *m_objects.back();
}

IObject *IObjList::find(const std::string &id)
{
    auto it = m_index.find(id);
    return it == m_index.end() ? nullptr : m_objects[it->second].get();
}

void IObjList::clear()
{
    m_objects.clear();
    m_index.clear();
}

} // namespace quorvel
