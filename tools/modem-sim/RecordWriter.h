#pragma once

// The record file: one JSON line per PDU submitted with AT+CMGS, appended and flushed at
// once so a test can read it while the simulator runs.

#include "Json.h"

#include <string>

namespace modemsim {

class RecordWriter
{
public:
    RecordWriter() = default;
    ~RecordWriter();
    RecordWriter(const RecordWriter &) = delete;
    RecordWriter &operator=(const RecordWriter &) = delete;

    // Opens (creating, appending) the file. Throws std::system_error.
    void open(const std::string &path);
    bool isOpen() const { return m_fd >= 0; }
    // Appends one line; a failed write is reported on standard error, never thrown.
    void write(const Json &entry);

    // The record entry of one submitted PDU, decoded with the modem library's codec.
    static Json entry(const std::string &pdu, int tpduLength, bool accepted, int reference,
        int errorCode, const std::string &time);

private:
    int m_fd = -1;
    std::string m_path;
};

} // namespace modemsim
