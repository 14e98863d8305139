#pragma once

#include "modem/ByteLink.h"
#include "modem/OsError.h"

#include <deque>
#include <mutex>
#include <string>
#include <vector>

// An in-memory link for exact exchanges: each expected command is answered with its reply
// chunks at once, on the writing thread, exactly as the link's reading thread would deliver
// them. A write that does not match the next expected command gets no answer (a silent modem).
class ScriptedLink : public modem::ByteLink
{
public:
    struct Step
    {
        std::string command;
        std::vector<std::string> chunks;
        bool anyCommand = false;
    };

    // Adds a step: command is matched exactly (terminator included).
    ScriptedLink &on(std::string command, std::vector<std::string> chunks)
    {
        std::lock_guard lock(m_mutex);
        m_steps.push_back({ std::move(command), std::move(chunks) });
        return *this;
    }
    // The usual echo-on answer: the echoed command then OK.
    ScriptedLink &ok(const std::string &command, const std::string &body = "")
    {
        return on(command + "\r",
            { command + "\r\r\n" + body + (body.empty() ? "" : "\r\n") + "\r\nOK\r\n" });
    }
    ScriptedLink &error(const std::string &command, const std::string &line = "ERROR")
    {
        return on(command + "\r", { command + "\r\r\n" + line + "\r\n" });
    }
    ScriptedLink &silent(const std::string &command) { return on(command + "\r", {}); }
    // A step that answers whatever is written (a PDU whose reference is drawn at random).
    ScriptedLink &onAny(std::vector<std::string> chunks)
    {
        std::lock_guard lock(m_mutex);
        m_steps.push_back({ {}, std::move(chunks), true });
        return *this;
    }

    // Delivers bytes now, as if the modem sent them unasked.
    void inject(const std::string &chunk)
    {
        if (m_callbacks.received)
            m_callbacks.received(chunk);
    }
    // The device goes away.
    void breakLink()
    {
        if (m_callbacks.failed)
            m_callbacks.failed(5, "Input/output error");
    }

    std::vector<std::string> writes() const
    {
        std::lock_guard lock(m_mutex);
        return m_writes;
    }
    // Commands written, without their CR, for readable comparisons.
    std::vector<std::string> commands() const
    {
        std::vector<std::string> out;
        for (std::string w : writes()) {
            if (!w.empty() && w.back() == '\r')
                w.pop_back();
            out.push_back(w);
        }
        return out;
    }
    std::size_t pendingSteps() const
    {
        std::lock_guard lock(m_mutex);
        return m_steps.size();
    }
    int openCount() const { return m_openCount; }
    bool isOpen() const { return m_open; }
    void failNextOpen(int code) { m_failOpen = code; }

    void open(Callbacks callbacks) override
    {
        if (m_failOpen != 0) {
            const int code = m_failOpen;
            m_failOpen = 0;
            throw modem::OsError(code, "No such device");
        }
        m_callbacks = std::move(callbacks);
        m_open = true;
        ++m_openCount;
    }
    void close() noexcept override
    {
        m_open = false;
        m_callbacks = {};
    }
    void write(std::string_view bytes) override
    {
        std::vector<std::string> reply;
        {
            std::lock_guard lock(m_mutex);
            m_writes.emplace_back(bytes);
            if (!m_steps.empty()
                && (m_steps.front().anyCommand || m_steps.front().command == bytes)) {
                reply = std::move(m_steps.front().chunks);
                m_steps.pop_front();
            } else {
                m_steps.clear(); // off script: the modem falls silent
            }
        }
        for (const std::string &chunk : reply)
            inject(chunk);
    }

private:
    mutable std::mutex m_mutex;
    std::deque<Step> m_steps;
    std::vector<std::string> m_writes;
    Callbacks m_callbacks;
    bool m_open = false;
    int m_openCount = 0;
    int m_failOpen = 0;
};
