#include "bench/ecs/bench_records.h"
#include "ecs/world/world.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdlib>
#include <new>
#include <vector>

// Bytes that 1M entities with three components hold, counted as the bytes requested from the heap
// while they live, beside a std::vector of the same structs filled the same way. A program of its own:
// the counting allocator below replaces the global one for everything in it.
namespace {

std::size_t liveBytes = 0;

// Each block carries its size in a header as large as its alignment (at least 16 bytes).
void* Allocate(std::size_t size, std::size_t alignment) {
    const std::size_t header = alignment < 16 ? 16 : alignment;
    const std::size_t total = (size + header + header - 1) / header * header;
    void* base = std::aligned_alloc(header, total);
    if (base == nullptr) {
        throw std::bad_alloc();
    }
    auto* block = static_cast<std::byte*>(base) + header;
    *reinterpret_cast<std::size_t*>(block - sizeof(std::size_t)) = size;
    liveBytes += size;
    return block;
}

void Release(void* p, std::size_t alignment) noexcept {
    if (p == nullptr) {
        return;
    }
    const std::size_t header = alignment < 16 ? 16 : alignment;
    auto* block = static_cast<std::byte*>(p);
    liveBytes -= *reinterpret_cast<std::size_t*>(block - sizeof(std::size_t));
    std::free(block - header);
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size, 16);
}
void* operator new[](std::size_t size) {
    return Allocate(size, 16);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return Allocate(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* p) noexcept {
    Release(p, 16);
}
void operator delete[](void* p) noexcept {
    Release(p, 16);
}
void operator delete(void* p, std::size_t) noexcept {
    Release(p, 16);
}
void operator delete[](void* p, std::size_t) noexcept {
    Release(p, 16);
}
void operator delete(void* p, std::align_val_t alignment) noexcept {
    Release(p, static_cast<std::size_t>(alignment));
}
void operator delete[](void* p, std::align_val_t alignment) noexcept {
    Release(p, static_cast<std::size_t>(alignment));
}
void operator delete(void* p, std::size_t, std::align_val_t alignment) noexcept {
    Release(p, static_cast<std::size_t>(alignment));
}
void operator delete[](void* p, std::size_t, std::align_val_t alignment) noexcept {
    Release(p, static_cast<std::size_t>(alignment));
}

namespace Zelto::Ecs::Bench {
namespace {

void ReportBytesPerEntity(benchmark::State& state, std::size_t bytes) {
    state.counters["bytes_per_entity"] = static_cast<double>(bytes) / Million;
}

void BM_BytesPerEntityWithThreeComponents(benchmark::State& state) {
    while (state.KeepRunning()) {
        const std::size_t before = liveBytes;
        World world;
        for (int i = 0; i < Million; ++i) {
            const Entity e = world.NewEntity();
            e.AddComponent<Position>();
            e.AddComponent<Velocity>();
            e.AddComponent<Health>();
        }
        ReportBytesPerEntity(state, liveBytes - before);
    }
}
BENCHMARK(BM_BytesPerEntityWithThreeComponents)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PlainBytesPerEntry(benchmark::State& state) {
    while (state.KeepRunning()) {
        const std::size_t before = liveBytes;
        std::vector<PlainEntry> entries;
        // Grown by pushing, not reserved: the baseline pays for its growth as the world does.
        for (int i = 0; i < Million; ++i) {
            entries.push_back(PlainEntry{});  // NOLINT(performance-inefficient-vector-operation)
        }
        benchmark::DoNotOptimize(entries.data());
        ReportBytesPerEntity(state, liveBytes - before);
    }
}
BENCHMARK(BM_PlainBytesPerEntry)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Zelto::Ecs::Bench

BENCHMARK_MAIN();
