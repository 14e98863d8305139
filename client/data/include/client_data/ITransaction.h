#pragma once

namespace quorvel {

class IDatabase;

// Several statements of the client's connection that take effect together: begun at
// construction, kept by commit(), undone when the object goes without a commit (an error
// left the block). Record sets made meanwhile on the same database run inside it, new ids
// included (IRecordSet::Serial): a deadlock or a cluster's certification conflict undoes the
// whole block, and its error leaves the block like any other.
class ITransaction
{
public:
    // On the program's database (IDatabase::current()); IDbException 150 if there is none.
    ITransaction();
    explicit ITransaction(IDatabase &database);
    ITransaction(const ITransaction &) = delete;
    ITransaction &operator=(const ITransaction &) = delete;
    ~ITransaction();

    void commit();

private:
    IDatabase *m_database;
    bool m_open = false;
};

} // namespace quorvel
