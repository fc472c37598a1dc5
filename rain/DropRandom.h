#pragma once

#include <cmath>
#include <cstdint>

namespace experiment {

// The random numbers of one physical crossing: xoshiro256** seeded through splitmix64,
// the same sequence on every platform and standard library (std::poisson_distribution
// is not), so that a seed gives the same water everywhere.
class DropRandom {
public:
    explicit DropRandom(std::uint64_t seed)
    {
        for (std::uint64_t& word : m_state) {
            seed += 0x9E3779B97F4A7C15ull;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            word = z ^ (z >> 31);
        }
    }

    std::uint64_t Next()
    {
        const std::uint64_t result = Rotate(m_state[1] * 5, 7) * 9;
        const std::uint64_t t = m_state[1] << 17;
        m_state[2] ^= m_state[0];
        m_state[3] ^= m_state[1];
        m_state[1] ^= m_state[2];
        m_state[0] ^= m_state[3];
        m_state[2] ^= t;
        m_state[3] = Rotate(m_state[3], 45);
        return result;
    }

    // Uniform in [0, 1), 53 bits.
    double Uniform() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
    // Uniform in (0, 1].
    double UniformOpenLow() { return 1.0 - Uniform(); }

    // A Poisson count of mean `mean`: Knuth's product of uniforms on pieces of mean 16 at
    // most (a sum of Poisson counts is one), so that exp(-mean) never underflows. The
    // work grows with the count, which is the number of drops placed anyway.
    long long Poisson(double mean)
    {
        long long count = 0;
        while (mean > 0.0) {
            const double piece = mean > 16.0 ? 16.0 : mean;
            mean -= piece;
            const double limit = std::exp(-piece);
            double product = UniformOpenLow();
            while (product > limit) {
                ++count;
                product *= UniformOpenLow();
            }
        }
        return count;
    }

private:
    static std::uint64_t Rotate(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::uint64_t m_state[4] = {};
};

} // namespace experiment
