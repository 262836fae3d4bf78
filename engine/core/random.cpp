#include "engine/core/random.h"

#include "base/assert.h"

#include <array>
#include <bit>
#include <cmath>

namespace Engine {
namespace {

using State = std::array<std::uint32_t, 4>;

std::uint64_t SplitMix64(std::uint64_t& counter) {
    std::uint64_t z = (counter += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

State Seeded(std::uint32_t seed) {
    std::uint64_t counter = seed;
    const std::uint64_t a = SplitMix64(counter);
    const std::uint64_t b = SplitMix64(counter);
    const State state = {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32),
                         static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(b >> 32)};
    // SplitMix64 is a bijection of its counter, so two consecutive outputs are never both zero.
    ZELTO_ASSERT((state[0] | state[1] | state[2] | state[3]) != 0, "xoshiro state must not be all zero");
    return state;
}

Random::Stream& Shared() {
    static Random::Stream stream(static_cast<std::uint32_t>(Random::DefaultSeed));
    return stream;
}

/// A uniform double in [-1, 1] from one draw (the float draw's 2^24 steps).
double SignedUnit(Random::Stream& stream) {
    return 2.0 * static_cast<double>(stream.Value()) - 1.0;
}

/// A point of the unit disc by rejection, with its squared length `s`.
struct DiscPoint {
    double x;
    double y;
    double s;
};

/// Draws until the point lies in the disc: the closed disc, or the open one (s < 1) for the
/// constructions that divide by or take the root of 1 - s.
DiscPoint DrawInDisc(Random::Stream& stream, bool openDisc) {
    DiscPoint p{};
    do {
        p.x = SignedUnit(stream);
        p.y = SignedUnit(stream);
        p.s = p.x * p.x + p.y * p.y;
    } while (openDisc ? p.s >= 1.0 : p.s > 1.0);
    return p;
}

}  // namespace

Random::Stream::Stream(std::uint32_t seed) : state_(Seeded(seed)) {}

void Random::InitState(int seed) {
    // Through uint32, so that every int seed gives its own state.
    Shared() = Stream(static_cast<std::uint32_t>(seed));
}

std::uint32_t Random::NextBits() {
    return Shared().NextBits();
}

int Random::Range(int min, int maxExclusive) {
    return Shared().Range(min, maxExclusive);
}

float Random::Range(float a, float b) {
    return Shared().Range(a, b);
}

float Random::Value() {
    return Shared().Value();
}

Vector3 Random::OnUnitSphere() {
    return Shared().OnUnitSphere();
}

Vector3 Random::InsideUnitSphere() {
    return Shared().InsideUnitSphere();
}

Vector2 Random::InsideUnitCircle() {
    return Shared().InsideUnitCircle();
}

Quaternion Random::RotationUniform() {
    return Shared().RotationUniform();
}

std::uint32_t Random::Stream::NextBits() noexcept {
    State& s = state_;
    const std::uint32_t result = std::rotl(s[1] * 5u, 7) * 9u;
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = std::rotl(s[3], 11);
    return result;
}

int Random::Stream::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    // Lemire's multiply-and-reject: the top half of bits * span is uniform once the low half is
    // outside the first (2^32 mod span) values.
    const std::uint32_t span = static_cast<std::uint32_t>(maxExclusive) - static_cast<std::uint32_t>(min);
    std::uint64_t product = static_cast<std::uint64_t>(NextBits()) * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(NextBits()) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<std::uint32_t>(min) + static_cast<std::uint32_t>(product >> 32));
}

float Random::Stream::Value() {
    constexpr float LargestDraw = 16777215.0f;  // 2^24 - 1, so the largest draw maps to exactly 1
    return static_cast<float>(NextBits() >> 8) / LargestDraw;
}

float Random::Stream::Range(float a, float b) {
    const double t = Value();
    // In double so that wide ranges do not overflow; t = 1 lands exactly on b.
    const auto result = static_cast<float>(static_cast<double>(a) + (static_cast<double>(b) - a) * t);
    const float low = a < b ? a : b;
    const float high = a < b ? b : a;
    return result < low ? low : (result > high ? high : result);
}

Vector3 Random::Stream::OnUnitSphere() {
    // Marsaglia (1972): a point of the unit disc lifted onto the sphere. Only sqrt, which IEEE
    // rounds the same everywhere, unlike sin and cos.
    const DiscPoint p = DrawInDisc(*this, true);
    const double factor = 2.0 * std::sqrt(1.0 - p.s);
    return {static_cast<float>(p.x * factor), static_cast<float>(p.y * factor),
            static_cast<float>(1.0 - 2.0 * p.s)};
}

Vector3 Random::Stream::InsideUnitSphere() {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    do {
        x = SignedUnit(*this);
        y = SignedUnit(*this);
        z = SignedUnit(*this);
    } while (x * x + y * y + z * z > 1.0);
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

Vector2 Random::Stream::InsideUnitCircle() {
    const DiscPoint p = DrawInDisc(*this, false);
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

Quaternion Random::Stream::RotationUniform() {
    // Marsaglia's point on the 4D unit sphere from two points of the unit disc.
    const DiscPoint first = DrawInDisc(*this, true);
    DiscPoint second{};
    do {
        second = DrawInDisc(*this, true);
    } while (second.s == 0.0);
    const double factor = std::sqrt((1.0 - first.s) / second.s);
    return {static_cast<float>(first.x), static_cast<float>(first.y), static_cast<float>(second.x * factor),
            static_cast<float>(second.y * factor)};
}

void Random::ResetForTests() {
    InitState(DefaultSeed);
}

}  // namespace Engine
