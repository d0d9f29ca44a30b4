#pragma once

#include "DiceSource.h"

#include <cstdint>

// The processor's own dice for the randomise buttons, apart from the audio thread's skip
// generator and from the C library's generator, which hosts and other plug-ins share (and which
// on some runtimes is per thread). Seeded once at construction, so that instances made in the
// same second still roll differently. Message thread only.
class DiceGenerator final : public KEP::DiceSource
{
public:
    DiceGenerator();
    // A fixed start, for reproducing a sequence.
    explicit DiceGenerator (std::uint64_t seed) noexcept;
    ~DiceGenerator() override;

    int drawUnit() override;
    int drawMask() override;

    // A whole number from 0 to count - 1, each exactly equally likely (count above 0).
    std::uint32_t drawBelow (std::uint32_t count) noexcept;

private:
    std::uint64_t state[4]{};

    std::uint64_t next() noexcept;
};
