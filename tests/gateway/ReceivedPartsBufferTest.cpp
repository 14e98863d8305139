/*
 * Tests that ReceivedPartsBuffer joins message parts only when sender, full reference and part
 * count all agree, and that it holds incomplete sets for a wait that starts when a set is first
 * listed. Each take call hands over the whole current list of parts with a time, and the buffer
 * returns the messages that are ready at that time. The tests therefore repeat a list to show a
 * set waiting, and pass an empty list to show parts that are gone. DeliveryReports is checked for
 * number matching and for its three-way status result.
 */
#include "gateway_core/ReceivedPartsBuffer.h"

#include "gateway_core/DeliveryReports.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using Part = ReceivedPartsBuffer::Part;
using Kind = ReceivedPartsBuffer::Message::Kind;

namespace {

// Comparable copy of a returned message, so a whole result list can be checked with one EXPECT_EQ;
// indexes holds the index of every part the message used, a repeated part included.
struct Out
{
    Kind kind;
    std::string sender;
    std::string text;
    std::vector<int> indexes;
    bool operator==(const Out &) const = default;
};

// Runs one take call and flattens its messages into Out values, keeping the buffer's order.
std::vector<Out> take(ReceivedPartsBuffer &b, const std::vector<Part> &parts,
    ReceivedPartsBuffer::Clock::time_point now)
{
    std::vector<Out> out;
    for (const auto &m : b.take(parts, now))
        out.push_back({ m.kind, m.sender, m.text, m.indexes });
    return out;
}

Part part(
    int index, const char *sender, std::uint16_t reference, int count, int number, const char *text)
{
    Part p;
    p.index = index;
    p.sender = sender;
    p.reference = reference;
    p.count = count;
    p.number = number;
    p.text = text;
    return p;
}

} // namespace

TEST(ReceivedPartsBuffer, PartsJoinOnlyWhatNamesTheSameMessage)
{
    const auto t0 = ReceivedPartsBuffer::Clock::now();
    struct Case
    {
        const char *name;
        std::vector<Part> parts;
        std::vector<Out> out;
    };
    // Each case runs on a fresh buffer with a 600 s wait at a single time, so only complete sets
    // come out as Whole and incomplete ones stay held. In the 16-bit case 0x0207 is not 0x0107, so
    // part 2 forms its own set of two, which never completes and is not returned. In the last case
    // the count-3 part is held the same way.
    const Case cases[] = {
        { "parts out of order",
            { part(3, "+1", 7, 3, 3, "c"), part(1, "+1", 7, 3, 1, "a"),
                part(2, "+1", 7, 3, 2, "b") },
            { { Kind::Whole, "+1", "abc", { 1, 2, 3 } } } },
        { "two senders with the same reference",
            { part(1, "+1", 7, 2, 1, "a"), part(2, "+2", 7, 2, 1, "X"), part(3, "+2", 7, 2, 2, "Y"),
                part(4, "+1", 7, 2, 2, "b") },
            { { Kind::Whole, "+1", "ab", { 1, 4 } }, { Kind::Whole, "+2", "XY", { 2, 3 } } } },
        { "16-bit references sharing their low octet",
            { part(1, "+1", 0x0107, 2, 1, "a"), part(2, "+1", 0x0207, 2, 2, "Z"),
                part(3, "+1", 0x0107, 2, 2, "b") },
            { { Kind::Whole, "+1", "ab", { 1, 3 } } } },
        { "a part sent twice goes with its set",
            { part(1, "+1", 7, 2, 1, "a"), part(2, "+1", 7, 2, 2, "b"),
                part(3, "+1", 7, 2, 2, "b") },
            { { Kind::Whole, "+1", "ab", { 1, 2, 3 } } } },
        { "a second part 2 with another text and a part out of range stand alone",
            { part(1, "+1", 7, 2, 1, "a"), part(2, "+1", 7, 2, 2, "b"), part(3, "+1", 7, 2, 2, "?"),
                part(4, "+1", 7, 2, 5, "!") },
            { { Kind::Alone, "+1", "?", { 3 } }, { Kind::Alone, "+1", "!", { 4 } },
                { Kind::Whole, "+1", "ab", { 1, 2 } } } },
        { "a set of another size is another message",
            { part(1, "+1", 7, 2, 1, "a"), part(2, "+1", 7, 3, 2, "B"),
                part(3, "+1", 7, 2, 2, "b") },
            { { Kind::Whole, "+1", "ab", { 1, 3 } } } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ReceivedPartsBuffer buffer(600s);
        EXPECT_EQ(take(buffer, c.parts, t0), c.out);
    }
}

TEST(ReceivedPartsBuffer, IncompleteSetsWaitThenGoOutAsTheyAre)
{
    const auto t0 = ReceivedPartsBuffer::Clock::now();
    // A 60 s wait: a set first listed at t0 is still held at t0 + 59s.
    ReceivedPartsBuffer buffer(60s);
    const std::vector<Part> first { part(1, "+1", 7, 3, 1, "a"), part(5, "+1", 7, 3, 3, "c") };
    EXPECT_TRUE(take(buffer, first, t0).empty());
    // heldCount counts sets, not parts: parts 1 and 3 of one set give 1.
    EXPECT_EQ(buffer.heldCount(), 1);
    EXPECT_TRUE(take(buffer, first, t0 + 59s).empty());
    // The missing part arrives in time: the whole message.
    std::vector<Part> all = first;
    all.push_back(part(9, "+1", 7, 3, 2, "b"));
    // The indexes follow part number, not storage index: part 1 is index 1, part 2 is index 9,
    // part 3 is index 5.
    EXPECT_EQ(take(buffer, all, t0 + 59s),
        (std::vector<Out> { { Kind::Whole, "+1", "abc", { 1, 9, 5 } } }));
    EXPECT_EQ(buffer.heldCount(), 0);

    // Another set never completes: after the wait (counted from its first listing) it goes
    // out as it is, and again at once should storing it have failed.
    const std::vector<Part> lone { part(2, "+2", 8, 2, 2, "y") };
    // This set is first listed at t0 + 100s, so its wait ends at t0 + 160s rather than 60 s after
    // the buffer's first use.
    EXPECT_TRUE(take(buffer, lone, t0 + 100s).empty());
    const std::vector<Out> incomplete { { Kind::Incomplete, "+2", "y", { 2 } } };
    EXPECT_EQ(take(buffer, lone, t0 + 160s), incomplete);
    EXPECT_EQ(take(buffer, lone, t0 + 161s), incomplete);
    // Once gone from the modem it is forgotten: a new set of that name waits anew.
    EXPECT_TRUE(take(buffer, {}, t0 + 162s).empty());
    // Listed again after being forgotten, the set starts a fresh 60 s wait from t0 + 163s, so
    // nothing comes out yet.
    EXPECT_TRUE(take(buffer, lone, t0 + 163s).empty());
}

TEST(DeliveryReports, ReportsMatchTheirNumberAndTellTheOutcome)
{
    // Each row gives a reported number, a sent number and whether sameNumber should match them; a
    // leading 00 and a national leading 0 both match the + form here.
    const std::tuple<const char *, const char *, bool> numbers[] = {
        { "+21698123456", "+21698123456", true }, { "+21698123456", "0021698123456", true },
        { "+33612345678", "0612345678", true }, // national form of the same line
        { "+33612345678", "+33612345679", false }, { "+33612345678", "", false },
        { "1234", "01234", false }, // too short to match on a tail
    };
    for (const auto &[reported, sent, same] : numbers)
        EXPECT_EQ(DeliveryReports::sameNumber(reported, sent), same) << reported << " " << sent;

    // delivered returns one of 1, 0 or -1, and these pairs pin which status value gives which,
    // including -1 as input giving -1.
    const std::pair<int, int> outcomes[] = { { 0x00, 1 }, { 0x02, 1 }, { 0x20, -1 }, { 0x30, -1 },
        { 0x40, 0 }, { 0x41, 0 }, { 0x60, 0 }, { -1, -1 } };
    for (const auto &[status, delivered] : outcomes)
        EXPECT_EQ(DeliveryReports::delivered(status), delivered) << status;
}
