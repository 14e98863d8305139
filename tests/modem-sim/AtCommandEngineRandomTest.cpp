// The modem engine fed with random and half-valid input: never an exception, never a hang,
// and it still answers a plain "AT" afterwards.

#include "AtCommandEngine.h"

#include <gtest/gtest.h>

#include <random>

using modemsim::AtCommandEngine;
using modemsim::ModemProfile;

// Runs the same 100000-round script twice, once with the profile in PDU mode and once in text
// mode. The fixed seed makes every run feed the same bytes, and SCOPED_TRACE prints the chunk that
// failed.
TEST(AtCommandEngineRandom, SurvivesAnyInput)
{
    // The tokens mix command names, parameters, quoting, line ends, Ctrl-Z, Esc, backspace, hex
    // fragments and stray high bytes. Random joins of them reach both the command parser and the
    // message-entry state.
    static const char *const pieces[] = {
        "AT",
        "+CMGS=",
        "+CMGW=",
        "+CMGL=",
        "+CMGR=",
        "+CMGD=",
        "+CPMS=",
        "+CSCA=",
        "+CNMI=",
        "+CMGF=",
        "+CPIN=",
        "+CMER=",
        "+CSMP=",
        "+CSCS=",
        "E",
        "V",
        "Q",
        "Z",
        "S3=",
        "S4?",
        "&F",
        "?",
        "=?",
        ";",
        ",",
        "\"",
        "\"ME\"",
        "\"SM\"",
        "\"MT\"",
        "\"UCS2\"",
        "\"ALL\"",
        "0",
        "1",
        "2",
        "4",
        "17",
        "255",
        "99999",
        "-1",
        "\r",
        "\n",
        "\x1a",
        "\x1b",
        "\b",
        "00",
        "0031000B91",
        "3316325476F80000FF0361F118",
        "FF",
        "ZZ",
        " ",
        "\x7f",
        "\xff",
    };
    std::mt19937 rng(20261213);
    std::uniform_int_distribution<size_t> pick(0, std::size(pieces) - 1);
    // Each round appends from 1 to 12 tokens or bytes.
    std::uniform_int_distribution<int> length(1, 12);
    std::uniform_int_distribution<int> byte(0, 255);

    for (bool textMode : { false, true }) {
        ModemProfile profile;
        profile.textMode = textMode;
        profile.phoneCapacity = 5;
        std::string output;
        // Once the captured output passes 4096 bytes, only its last 1024 are kept, so memory stays
        // bounded over 100000 rounds. The int argument is ignored.
        AtCommandEngine engine(profile, [&](const std::string &bytes, int) {
            output += bytes;
            if (output.size() > 4096)
                output.erase(0, output.size() - 1024);
        });
        int submits = 0;
        // Counts the submissions so the end of the test can prove that at least one message got
        // through the noise.
        engine.setSubmitHandler([&](const modemsim::SubmitEvent &) { ++submits; });
        for (int round = 0; round < 100000; ++round) {
            std::string chunk;
            // Every 50th round starts with \r to end any partial line, then opens a message.
            // Multiples of 100 use the bare length form, for example "\rAT+CMGS=" + "17" + "\r".
            // Other multiples of 50, such as round 50, use the quoted-number form before the
            // random number.
            if (round % 50 == 0) // a message command with whatever follows it
                chunk = (round % 100 == 0 ? "\rAT+CMGS=" : "\rAT+CMGS=\"+33612345678\"\r")
                    + std::to_string(byte(rng)) + "\r";
            for (int i = length(rng); i > 0; --i) {
                // Every 7th round appends raw bytes from 0 to 255 instead of tokens.
                if (round % 7 == 0)
                    chunk += char(byte(rng));
                else
                    chunk += pieces[pick(rng)];
            }
            // The trailing Ctrl-Z ends whatever body the AT+CMGS at the start of the round may
            // have opened.
            if (round % 50 == 0)
                chunk += "\x1a";
            SCOPED_TRACE(chunk);
            ASSERT_NO_THROW(engine.receive(chunk));
            // Every 100th round also injects the same fixed PDU with 21 as its second argument.
            // The last argument is true on multiples of 200 and false on the other multiples of
            // 100.
            if (round % 100 == 0) {
                ASSERT_NO_THROW(
                    engine.deliver("07911296080000F0040B911296183254F60000622131102030400"
                                   "2E834",
                        21, round % 200 == 0));
            }
        }
        // Whatever the noise left behind, a power cycle brings back the plain answer.
        engine.powerOn();
        // Cleared after the power cycle, so only the reply to the AT below is compared: the echo
        // "AT\r", then the verbose OK.
        output.clear();
        engine.receive("AT\r");
        EXPECT_EQ(output, "AT\r\r\nOK\r\n");
        // Checked in each mode on its own, because submits restarts at zero in each pass.
        EXPECT_GT(submits, 0);
    }
}
