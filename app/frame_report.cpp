#include "app/frame_report.h"

#include "engine/runtime/frame_plan.h"
#include "engine/runtime/frame_profile.h"
#include "game/level_controller.h"
#include "game/level_schedule.h"
#include "integration/easy_level_controller.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <string_view>
#include <vector>

namespace Zelto::App {
namespace {

using Zelto::ZeltoEcsIntegration::EasyLevelController;

/// One line of the plan, with the profile's key of what it names (empty for a heading).
struct Line {
    int depth = 0;
    std::string text;
    std::string key;
};

std::string_view GroupName(int groupFlags) {
    switch (groupFlags) {
        case ZeltoGame::LevelController::GenericSystemGroup:
            return " (generic)";
        case ZeltoGame::LevelController::GameSystemGroup:
            return " (game)";
        default:
            return "";
    }
}

std::string_view SystemPassOf(Engine::FrameStage stage) {
    switch (stage) {
        case Engine::FrameStage::FixedUpdate:
            return "each system's FixedUpdate";
        case Engine::FrameStage::Update:
            return "each system's delayed calls, then its Update";
        default:
            return "each system's LateUpdate";
    }
}

bool RunsSystems(Engine::FrameStage stage) {
    const auto& stages = EasyLevelController::SystemStages;
    return std::find(stages.begin(), stages.end(), stage) != stages.end();
}

void AddLevelSystems(Engine::FrameStage stage, std::vector<Line>& lines) {
    lines.push_back(
        {2, "level systems (LevelController), in schedule order: " + std::string(SystemPassOf(stage)), ""});
    for (const ZeltoGame::LevelSchedule::Entry& entry : ZeltoGame::LevelSchedule::Entries()) {
        std::array<char, 16> order{};
        std::snprintf(order.data(), order.size(), "%2d ", entry.order);
        std::string text = order.data();
        text += entry.name;
        text += ", group " + std::to_string(entry.groupFlags);
        text += GroupName(entry.groupFlags);
        lines.push_back({3, std::move(text), EasyLevelController::SystemProfileKey(stage, entry.name)});
    }
}

std::vector<Line> PlanLines() {
    std::vector<Line> lines;
    for (const Engine::FramePlan::Stage& stage : Engine::FramePlan::OfInstalledModules().stages) {
        const std::string_view name = Engine::ToString(stage.stage);
        lines.push_back(
            {0, std::string(name) + (Engine::IsFixedStepStage(stage.stage) ? " (each fixed step)" : ""),
             std::string(name)});
        bool systemsShown = false;
        for (const Engine::FramePlan::Step& step : stage.steps) {
            const std::string label = step.module + ": " + step.name;
            lines.push_back({1, label, Engine::FrameProfile::Key(stage.stage, label)});
            // The level controller is a behaviour: its passes run in the object model's callbacks.
            if (step.module == "scene" && !systemsShown && RunsSystems(stage.stage)) {
                AddLevelSystems(stage.stage, lines);
                systemsShown = true;
            }
        }
    }
    return lines;
}

std::string Indented(const Line& line) {
    return std::string(static_cast<std::size_t>(line.depth) * 2, ' ') + line.text;
}

std::string Figures(const std::string& label, std::size_t width,
                    const Engine::FrameProfile::Figures& figures) {
    std::array<char, 64> numbers{};
    std::snprintf(numbers.data(), numbers.size(), " %10.4f %10.4f", figures.medianMilliseconds,
                  figures.maximumMilliseconds);
    std::string text = label;
    text.resize(std::max(width, label.size()), ' ');
    return text + numbers.data() + "\n";
}

}  // namespace

std::string FrameReport::Plan() {
    std::string text =
        "frame plan: the stages in run order, each with its steps in run order (module: step)\n";
    for (const Line& line : PlanLines()) {
        text += Indented(line) + "\n";
    }
    return text;
}

std::string FrameReport::Profile() {
    const std::vector<Line> lines = PlanLines();
    std::size_t width = 0;
    for (const Line& line : lines) {
        if (!line.key.empty()) {
            width = std::max(width, Indented(line).size());
        }
    }
    std::string text = "frame profile over " + std::to_string(Engine::FrameProfile::frames()) +
                       " frames: milliseconds per frame, median and maximum\n";
    std::array<char, 64> heading{};
    std::snprintf(heading.data(), heading.size(), " %10s %10s\n", "median", "maximum");
    text += std::string(width, ' ') + heading.data();
    text += Figures(std::string(Engine::FrameProfile::FrameKey), width,
                    Engine::FrameProfile::Of(Engine::FrameProfile::FrameKey));
    std::vector<std::string> planned{std::string(Engine::FrameProfile::FrameKey)};
    for (const Line& line : lines) {
        if (line.key.empty()) {
            text += Indented(line) + "\n";
            continue;
        }
        text += Figures(Indented(line), width, Engine::FrameProfile::Of(line.key));
        planned.push_back(line.key);
    }
    bool headed = false;
    for (const std::string& key : Engine::FrameProfile::Keys()) {
        if (std::find(planned.begin(), planned.end(), key) != planned.end()) {
            continue;
        }
        if (!headed) {
            text += "timed outside the plan:\n";
            headed = true;
        }
        text += Figures("  " + key, width, Engine::FrameProfile::Of(key));
    }
    return text;
}

}  // namespace Zelto::App
