// A bounded randomized run of the parsers' fuzz harness: mutations of real replies and PDUs.
#include "ModemParsersFuzz.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

TEST(ModemParsersRandom, NeverCrashesOrHangs)
{
    // Each file in the corpus becomes one seed, read as raw bytes.
    std::vector<std::vector<std::uint8_t>> seeds;
    for (const auto &entry : std::filesystem::directory_iterator(QUORVEL_FUZZ_CORPUS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_FALSE(seeds.empty());
    // A fixed seed gives the same mutations on every run, so a failure can be reproduced.
    std::mt19937 rng(20240613);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    long runs = 0;
    // Stops after 3 seconds or 2,000,000 runs, whichever comes first.
    while (std::chrono::steady_clock::now() < end && runs < 2000000) {
        std::vector<std::uint8_t> input = seeds[rng() % seeds.size()];
        const int edits = 1 + static_cast<int>(rng() % 8);
        for (int e = 0; e < edits; ++e) {
            // On an empty input the position is 0, which is still a valid place to insert and a
            // valid resize target.
            const std::size_t at = input.empty() ? 0 : rng() % input.size();
            switch (rng() % 5) {
            case 0:
                if (!input.empty())
                    input[at] = static_cast<std::uint8_t>(rng());
                break;
            case 1:
                input.insert(
                    input.begin() + static_cast<long>(at), static_cast<std::uint8_t>(rng()));
                break;
            case 2:
                if (!input.empty())
                    input.erase(input.begin() + static_cast<long>(at));
                break;
            case 3:
                // Cuts the input to a random prefix.
                input.resize(at);
                break;
            default:
                if (!input.empty())
                    input[0] = static_cast<std::uint8_t>(rng()); // another mode or status
                break;
            }
        }
        fuzzModemParsers(input.data(), input.size());
        ++runs;
    }
    // Fewer than 1000 runs in the time allowed counts as a failure, so a harness that has become
    // very slow is caught.
    EXPECT_GT(runs, 1000);
}
