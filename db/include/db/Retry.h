#pragma once

#include "db/DbError.h"

#include <utility>

namespace db {

// Runs work, and runs it again while the server reports that it rolled the work back (a
// deadlock, or a cluster's certification conflict with another node's transaction), at most
// `attempts` times in all. The last such error, and every other error, goes to the caller.
// Work must start its transaction itself: after a rollback nothing of it is left.
template <typename Work> decltype(auto) retryRolledBack(int attempts, Work &&work)
{
    for (int attempt = 1;; ++attempt) {
        try {
            return std::forward<Work>(work)();
        } catch (const DbError &e) {
            if (!e.rolledBack() || attempt >= attempts)
                throw;
        }
    }
}

} // namespace db
