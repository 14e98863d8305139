// Encode and decode throughput of the SMS PDU codec, with the heap allocations of each
// operation counted (they must not grow with the text).

#include "modem/GsmAlphabet.h"
#include "modem/PduCodec.h"
#include "modem/TBFSMS.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace {
// Every global operator new in the process bumps this counter. Each benchmark reads it before its
// loop and subtracts that from the count after, so only the loop's allocations are charged.
std::atomic<long> g_allocations { 0 };
}

// Replacing the global operator new routes every heap allocation, including those made inside the
// codec and by std::string, through the counter. A zero-byte request is raised to one byte, so a
// null return from malloc(0) cannot turn into a spurious bad_alloc.
void *operator new(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
// Memory comes from std::malloc in the replaced new, so it must be released with std::free.
void operator delete(void *p) noexcept
{
    std::free(p);
}
// The sized form is replaced as well, so a sized deallocation is never routed to the library's
// delete for memory that malloc gave out.
void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}

using namespace modem;

namespace {

// Cycles the unit's bytes until exactly `characters` bytes are out. For example, unit "ab" with 5
// gives "ababa". The units used here are ASCII, so bytes equal characters.
std::string repeatTo(const std::string &unit, std::size_t characters)
{
    std::string out;
    std::size_t n = 0;
    while (n < characters) {
        out += unit[n % unit.size()];
        ++n;
    }
    return out;
}

const std::string kText7
    = repeatTo("Bonjour, votre rendez-vous est confirme pour demain 10h30. ", 160);
// Seventy characters built from ten UTF-8 units, matching the single 70-character UCS2 part the
// labels name.
const std::string kTextUcs2 = [] {
    std::string s;
    const char *units[] = { "П", "р", "и", "в", "е", "т", " ", "м", "и", "р" };
    for (int i = 0; i < 70; ++i)
        s += units[i % 10];
    return s;
}();
// 153 × 4 + 100 = 712 characters, which is more than four 153-character parts, so the split yields
// five parts.
const std::string kText5
    = repeatTo("Campagne de printemps: -20% sur tout le magasin, code PRINTEMPS. ", 153 * 4 + 100);

SubmitPdu encodeText(const std::string &text, TBFSMSEncoding encoding)
{
    // 7-bit text goes through AnsiToGsm before encoding, and UCS2 text is passed unchanged.
    const std::string body = encoding == se7Bit ? AnsiToGsm(text) : text;
    return EncodeSubmitPDU(
        "+33695000660", "+33612345678", body, false, false, true, 0, 0, 0, encoding, 167);
}

// allocs/op is the allocation delta divided by the iteration count (kAvgIterations). ops/s is
// iterations over elapsed time. In the five-part benchmarks, one op is a whole message.
void countAllocations(benchmark::State &state, long before, const char *label = nullptr)
{
    // The table of make bench reads the label (bench/README.md).
    if (label)
        state.SetLabel(label);
    state.counters["allocs/op"] = benchmark::Counter(
        static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
    state.counters["ops/s"]
        = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Encode7BitSingle(benchmark::State &state)
{
    // The snapshot is taken just before the loop, so allocations made by benchmark setup are not
    // charged.
    const long before = g_allocations.load();
    for (auto _ : state)
        benchmark::DoNotOptimize(encodeText(kText7, se7Bit));
    countAllocations(state, before,
        "what=encode, one 160-character 7-bit part; figure=ops/s; target=>= 500000 ops/s");
}

void BM_Decode7BitSingle(benchmark::State &state)
{
    // The PDU is encoded once, before the snapshot, so only DecodePDU's allocations are counted.
    const std::string pdu = encodeText(kText7, se7Bit).pdu;
    const long before = g_allocations.load();
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodePDU(pdu, 1, 2));
    countAllocations(state, before,
        "what=decode, one 160-character 7-bit part; figure=ops/s; target=>= 500000 ops/s");
}

void BM_EncodeUcs2Single(benchmark::State &state)
{
    const long before = g_allocations.load();
    for (auto _ : state)
        benchmark::DoNotOptimize(encodeText(kTextUcs2, seUnicode));
    countAllocations(state, before,
        "what=encode, one 70-character UCS2 part; figure=ops/s; target=>= 500000 ops/s");
}

void BM_DecodeUcs2Single(benchmark::State &state)
{
    const std::string pdu = encodeText(kTextUcs2, seUnicode).pdu;
    const long before = g_allocations.load();
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodePDU(pdu, 1, 2));
    countAllocations(state, before,
        "what=decode, one 70-character UCS2 part; figure=ops/s; target=>= 500000 ops/s");
}

// A whole 5-part message: split, then each part encoded.
void BM_Encode7BitFiveParts(benchmark::State &state)
{
    const long before = g_allocations.load();
    for (auto _ : state) {
        // The split runs inside the loop, so its allocations count toward each message.
        const std::vector<std::string> parts = SplitSMSText(kText5, se7Bit);
        for (std::size_t i = 0; i < parts.size(); ++i)
            benchmark::DoNotOptimize(EncodeSubmitPDU("", "+33612345678", parts[i], false, true,
                true, static_cast<std::uint8_t>(parts.size()), static_cast<std::uint8_t>(i + 1), 42,
                se7Bit, 167));
    }
    countAllocations(state, before,
        "what=encode, a 5-part 7-bit message; figure=ops/s; ref=BM_Encode7BitSingle");
}

void BM_Decode7BitFiveParts(benchmark::State &state)
{
    // Every part is encoded before the snapshot, leaving only decoding inside the measured loop.
    std::vector<std::string> pdus;
    const std::vector<std::string> parts = SplitSMSText(kText5, se7Bit);
    for (std::size_t i = 0; i < parts.size(); ++i)
        pdus.push_back(EncodeSubmitPDU("", "+33612345678", parts[i], false, true, true,
            static_cast<std::uint8_t>(parts.size()), static_cast<std::uint8_t>(i + 1), 42, se7Bit,
            167)
                           .pdu);
    const long before = g_allocations.load();
    for (auto _ : state) {
        for (const std::string &pdu : pdus)
            benchmark::DoNotOptimize(DecodePDU(pdu, 1, 2));
    }
    countAllocations(state, before,
        "what=decode, a 5-part 7-bit message; figure=ops/s; ref=BM_Decode7BitSingle");
}

} // namespace

BENCHMARK(BM_Encode7BitSingle);
BENCHMARK(BM_Decode7BitSingle);
BENCHMARK(BM_EncodeUcs2Single);
BENCHMARK(BM_DecodeUcs2Single);
BENCHMARK(BM_Encode7BitFiveParts);
BENCHMARK(BM_Decode7BitFiveParts);

BENCHMARK_MAIN();
