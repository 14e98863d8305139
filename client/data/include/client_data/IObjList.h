#pragma once

#include "client_data/IObject.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace quorvel {

// Row objects of one table, in the order they were added, each found by the text of its
// column 0. The prototype names the table and columns for the record set's many-row loads;
// the factory makes a new object of the list's class.
class IObjList
{
public:
    using Factory = std::function<std::unique_ptr<IObject>()>;

    IObjList(std::unique_ptr<IObject> prototype, Factory factory);
    // A list of table class T (ICONTACT, IOUTBOX, ...).
    template <class T> static IObjList of()
    {
        return IObjList(std::make_unique<T>(), [] { return std::make_unique<T>(); });
    }

    const IObject &prototype() const { return *m_prototype; }
    // A new object of the list's class holding the row (IObject::SetRow).
    std::unique_ptr<IObject> createObject(const std::vector<std::string> &row) const;
    // Adds the object under the text of its column 0. Failure: IObjListException 235.
    IObject &add(std::unique_ptr<IObject> object);

    std::size_t count() const { return m_objects.size(); }
    bool isEmpty() const { return m_objects.empty(); }
    IObject &at(std::size_t i) { return *m_objects.at(i); }
    const IObject &at(std::size_t i) const { return *m_objects.at(i); }
    // The first object added under that id, or nullptr.
    IObject *find(const std::string &id);
    void clear();

private:
    std::unique_ptr<IObject> m_prototype;
    Factory m_factory;
    std::vector<std::unique_ptr<IObject>> m_objects;
    std::unordered_map<std::string, std::size_t> m_index;
};

} // namespace quorvel
