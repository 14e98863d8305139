/*
 * A mutex-guarded FIFO of notifications, each a code and two values. Producers post from any
 * thread, a consumer drains it with take until it returns nothing, and an optional wakeup callback
 * signals each post.
 */
#include "modem/NotificationQueue.h"

namespace modem {

void NotificationQueue::post(int code, int first, int second)
{
    std::function<void()> wakeup;
    {
        std::lock_guard lock(m_mutex);
        m_items.push_back({ code, first, second });
        // The callback is copied under the lock but called after the lock is released, so it can
        // call back into the queue.
        wakeup = m_wakeup;
    }
    if (wakeup)
        wakeup();
}

std::optional<NotificationQueue::Notification> NotificationQueue::take()
{
    std::lock_guard lock(m_mutex);
    if (m_items.empty())
        return std::nullopt;
    Notification n = m_items.front();
    m_items.pop_front();
    return n;
}

bool NotificationQueue::empty() const
{
    std::lock_guard lock(m_mutex);
    return m_items.empty();
}

void NotificationQueue::clear()
{
    std::lock_guard lock(m_mutex);
    m_items.clear();
}

void NotificationQueue::setWakeup(std::function<void()> wakeup)
{
    std::lock_guard lock(m_mutex);
    m_wakeup = std::move(wakeup);
}

} // namespace modem
