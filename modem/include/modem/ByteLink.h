#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace modem {

// A byte link to a modem: a serial port, or a scripted link in tests.
class ByteLink
{
public:
    struct Callbacks
    {
        // A chunk of received bytes. Called from the link's own reading thread.
        std::function<void(std::string_view chunk)> received;
        // The link broke (device gone, read error); no further chunks follow.
        std::function<void(int code, const std::string &text)> failed;
    };

    virtual ~ByteLink() = default;

    // Opens the device and starts delivering received bytes. Throws OsError.
    virtual void open(Callbacks callbacks) = 0;
    // Stops delivering and releases the device; no callback runs after it returns. Never throws.
    virtual void close() noexcept = 0;
    // Writes all bytes, or throws OsError.
    virtual void write(std::string_view bytes) = 0;
};

} // namespace modem
