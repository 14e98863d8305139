#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <optional>

namespace modem {

// A thread-safe queue of (code, first value, second value) notices, posted by a reading thread
// and drained by the thread that owns the component.
class NotificationQueue
{
public:
    struct Notification
    {
        int code = 0;
        int first = 0;
        int second = 0;
    };

    void post(int code, int first, int second);
    // The oldest notice, if any.
    std::optional<Notification> take();
    bool empty() const;
    void clear();
    // Called (on the posting thread, without the queue's lock) after each post, so an event loop
    // can schedule a drain.
    void setWakeup(std::function<void()> wakeup);

private:
    mutable std::mutex m_mutex;
    std::deque<Notification> m_items;
    std::function<void()> m_wakeup;
};

} // namespace modem
