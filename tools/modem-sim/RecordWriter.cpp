#include "RecordWriter.h"

#include "modem/PduCodec.h"
#include "modem/TBFSMS.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace modemsim {

RecordWriter::~RecordWriter()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void RecordWriter::open(const std::string &path)
{
    // The record holds numbers and texts: readable by its owner only, even when it was made
    // before with wider rights.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0 || ::fchmod(fd, 0600) != 0) {
        const int err = errno;
        if (fd >= 0)
            ::close(fd);
        throw std::system_error(err, std::generic_category(), "record file " + path);
    }
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = fd;
    m_path = path;
}

void RecordWriter::write(const Json &entry)
{
    if (m_fd < 0)
        return;
    // One write per line, so a reader never sees half a line from us.
    std::string line = entry.dump() + "\n";
    ssize_t n = ::write(m_fd, line.data(), line.size());
    if (n != ssize_t(line.size()))
        std::fprintf(stderr, "quorvel-modem-sim: cannot write the record file %s: %s\n",
            m_path.c_str(), n < 0 ? std::strerror(errno) : "short write");
}

Json RecordWriter::entry(const std::string &pdu, int tpduLength, bool accepted, int reference,
    int errorCode, const std::string &time)
{
    Json e { Json::Object {} };
    e.set("time", time);
    e.set("accepted", accepted);
    e.set("reference", accepted ? Json(reference) : Json());
    if (!accepted)
        e.set("error", errorCode);
    e.set("pdu", pdu);
    e.set("length", tpduLength);
    try {
        // Status 2 (stored unsent) makes the codec read an SMS-SUBMIT.
        std::unique_ptr<modem::TBFSMS> sms = modem::DecodePDU(pdu, 0, 2);
        if (!sms)
            throw std::runtime_error("not an SMS-SUBMIT");
        e.set("service_centre", sms->ServiceCenter);
        e.set("destination", sms->Number);
        e.set("text", sms->Text);
        e.set("encoding",
            sms->Encoding == modem::se7Bit       ? "7bit"
                : sms->Encoding == modem::se8Bit ? "8bit"
                                                 : "ucs2");
        if (sms->PartCount > 0) {
            Json concat { Json::Object {} };
            concat.set("reference", int(sms->PartReference));
            concat.set("count", int(sms->PartCount));
            concat.set("number", int(sms->PartNumber));
            e.set("concat", concat);
        } else {
            e.set("concat", Json());
        }
    } catch (const std::exception &ex) {
        e.set("decode_error", ex.what());
    }
    // The first octet after the service centre field says whether a report was asked for.
    try {
        size_t sca = std::stoul(pdu.substr(0, 2), nullptr, 16);
        unsigned first = unsigned(std::stoul(pdu.substr(2 + sca * 2, 2), nullptr, 16));
        e.set("status_report", (first & 0x20) != 0);
    } catch (const std::exception &) {
        e.set("status_report", Json());
    }
    return e;
}

} // namespace modemsim
