// Json::Parse (with its check for members named twice) against nlohmann's plain parse of the same
// text, on three shapes at growing sizes: a clip whose one curve has many keys (a long array of small
// objects), one object with many members, and arrays nested as deep as a text may nest them.
// Json::Parse's time per element (items_per_second) should stay about flat as the size grows, short of
// what the caches hold.
#include "engine/core/json.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace {

std::string ClipKeys(std::int64_t keys) {
    std::string text = R"({"length": 1, "curves": [{"property": "alpha", "keys": [)";
    for (std::int64_t i = 0; i < keys; ++i) {
        text += i == 0 ? "" : ",";
        text += R"({"time": 0.5, "value": 1, "interpolation": "Linear"})";
    }
    return text + "]}]}";
}

std::string WideObject(std::int64_t members) {
    std::string text = "{";
    for (std::int64_t i = 0; i < members; ++i) {
        text += i == 0 ? "" : ",";
        text += "\"member" + std::to_string(i) + "\": " + std::to_string(i);
    }
    return text + "}";
}

/// About `arrays` arrays in all, nested as deep as a text may nest them, side by side in one array.
std::string DeepArrays(std::int64_t arrays) {
    const std::size_t depth = Engine::Json::MostNesting - 1;
    const std::string nested = std::string(depth, '[') + std::string(depth, ']');
    std::string text = "[";
    for (std::int64_t i = 0; i < arrays / static_cast<std::int64_t>(depth); ++i) {
        text.append(i == 0 ? "" : ",").append(nested);
    }
    return text + "]";
}

template <std::string (*Make)(std::int64_t)>
void Checked(benchmark::State& state) {
    const std::string text = Make(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(Engine::Json::Parse(text, "bench"));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

template <std::string (*Make)(std::int64_t)>
void Plain(benchmark::State& state) {
    const std::string text = Make(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(Engine::JsonValue::parse(text));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(25'000)->Arg(100'000)->Arg(400'000)->Unit(benchmark::kMillisecond);
}

/// The plain parse inserts each member by looking for its name among those before it: quadratic in an
/// object's width, so it runs at the smaller sizes only.
void SmallSizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(25'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(Checked<ClipKeys>)->Name("ClipKeys/Checked")->Apply(Sizes);
BENCHMARK(Plain<ClipKeys>)->Name("ClipKeys/Plain")->Apply(Sizes);
BENCHMARK(Checked<WideObject>)->Name("WideObject/Checked")->Apply(Sizes);
BENCHMARK(Plain<WideObject>)->Name("WideObject/Plain")->Apply(SmallSizes);
BENCHMARK(Checked<DeepArrays>)->Name("DeepArrays/Checked")->Apply(Sizes);
BENCHMARK(Plain<DeepArrays>)->Name("DeepArrays/Plain")->Apply(Sizes);

}  // namespace
