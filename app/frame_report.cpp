/*
 * Writes the engine's frame as indented text, either as a plan or with measured times. Both
 * reports are built from the same Line records: FrameLines walks the installed stages and steps
 * and slips the level's systems in under the scene's step, and each line that can be timed carries
 * its profile key. Plan prints the text alone, after the whole schedule; Profile looks up the
 * figures by key and then lists the timed keys that no line claimed.
 */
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
    // Steps of indentation, two spaces each.
    int depth = 0;
    std::string text;
    std::string key;
};

std::string_view GroupName(int groupFlags) {
    // Matches exact values only: a combination of groups gets no name, though ScheduleLines still
    // prints its number.
    switch (groupFlags) {
        case ZeltoGame::LevelController::GenericSystemGroup:
            return " (generic)";
        case ZeltoGame::LevelController::GameSystemGroup:
            return " (game)";
        default:
            return "";
    }
}

bool RunsSystems(Engine::FrameStage stage) {
    const auto& stages = EasyLevelController::SystemStages;
    return std::find(stages.begin(), stages.end(), stage) != stages.end();
}

/// A row's place in the schedule, right-aligned for up to 99 systems, and its system's name.
std::string Numbered(std::size_t place, const ZeltoGame::SystemMaker& maker) {
    // Place 7 gives " 7 " and place 12 gives "12 " before the name, so the names line up.
    std::string text = place < 10 ? " " : "";
    return text + std::to_string(place) + " " + maker.name();
}

/// The whole schedule: every system with its group and the steps it has.
std::vector<Line> ScheduleLines() {
    std::vector<Line> lines{
        {0, "level schedule (LevelController): the systems in run order, each with its group and its steps",
         ""}};
    const auto rows = ZeltoGame::LevelSchedule::Rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::string text = Numbered(i + 1, rows[i].maker);
        text += ", group " + std::to_string(rows[i].groupFlags);
        text += GroupName(rows[i].groupFlags);
        text += ": " + rows[i].maker.steps().ToString();
        // No key, since a schedule line stands for a system as a whole and not for one timed part.
        lines.push_back({1, std::move(text), ""});
    }
    return lines;
}

/// The systems that have a step in `stage`; in the Update pass, first the delayed calls that it ticks
/// for every system.
void AddLevelSystems(Engine::FrameStage stage, std::vector<Line>& lines) {
    const auto rows = ZeltoGame::LevelSchedule::Rows();
    const std::string name(Engine::ToString(stage));
    if (stage == Engine::FrameStage::Update) {
        lines.push_back({2,
                         "level systems (LevelController), in schedule order: each one's delayed calls, then "
                         "its Update where it has one (while active)",
                         ""});
        // One line and one key for all systems together, as the calls are ticked even for systems
        // without an Update of their own.
        lines.push_back({3, "delayed calls of all " + std::to_string(rows.size()) + " systems, active or not",
                         EasyLevelController::DelayedCallsProfileKey()});
    } else {
        lines.push_back(
            {2, "level systems (LevelController) with a " + name + ", in schedule order (while active)", ""});
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ZeltoGame::SystemMaker& maker = rows[i].maker;
        if (maker.steps().HasStepIn(stage)) {
            // The number is the place in the whole schedule, so it matches ScheduleLines and may
            // skip: if only the second and fifth systems have the step, the lines read 2 and 5.
            // The key comes from the level controller, as the delayed calls' key does.
            lines.push_back(
                {3, Numbered(i + 1, maker), EasyLevelController::SystemProfileKey(stage, maker.name())});
        }
    }
}

std::vector<Line> FrameLines() {
    std::vector<Line> lines;
    for (const Engine::FramePlan::Stage& stage : Engine::FramePlan::OfInstalledModules().stages) {
        const std::string_view name = Engine::ToString(stage.stage);
        lines.push_back(
            {0, std::string(name) + (Engine::IsFixedStepStage(stage.stage) ? " (each fixed step)" : ""),
             std::string(name)});
        // Keeps the systems to one listing per stage, under the first scene step, even when the
        // scene module has several steps there.
        bool systemsShown = false;
        for (const Engine::FramePlan::Step& step : stage.steps) {
            const std::string label = step.module + ": " + step.name;
            // The label serves both as the shown text and as part of the profile key, so changing
            // its form changes the key that Profile looks up.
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
    // A system at depth 3 starts after six spaces.
    return std::string(static_cast<std::size_t>(line.depth) * 2, ' ') + line.text;
}

std::string Figures(const std::string& label, std::size_t width,
                    const Engine::FrameProfile::Figures& figures) {
    // Two figures normally take 22 characters; snprintf cuts off a longer result rather than write
    // past the buffer.
    std::array<char, 64> numbers{};
    std::snprintf(numbers.data(), numbers.size(), " %10.4f %10.4f", figures.medianMilliseconds,
                  figures.maximumMilliseconds);
    std::string text = label;
    // Pads but never shortens: with a width of 30, a label of 12 characters gets 18 spaces, and
    // one of 35 stays whole with its figures pushed right.
    text.resize(std::max(width, label.size()), ' ');
    return text + numbers.data() + "\n";
}

}  // namespace

std::string FrameReport::Plan() {
    std::string text =
        "frame plan: the level's schedule, then the stages in run order, each with its steps in run order "
        "(module: step)\n";
    // The schedule is built and printed first, then the stages.
    for (const std::vector<Line>& part : {ScheduleLines(), FrameLines()}) {
        for (const Line& line : part) {
            text += Indented(line) + "\n";
        }
    }
    return text;
}

std::string FrameReport::Profile() {
    // The schedule is left out because none of its lines has a key to look up.
    const std::vector<Line> lines = FrameLines();
    std::size_t width = 0;
    for (const Line& line : lines) {
        // Headings print no figures, so a long one does not widen the column.
        if (!line.key.empty()) {
            width = std::max(width, Indented(line).size());
        }
    }
    std::string text = "frame profile over " + std::to_string(Engine::FrameProfile::frames()) +
                       " frames: milliseconds per frame, median and maximum\n";
    std::array<char, 64> heading{};
    // The same column widths as in Figures, so the headings stand above their numbers.
    std::snprintf(heading.data(), heading.size(), " %10s %10s\n", "median", "maximum");
    text += std::string(width, ' ') + heading.data();
    text += Figures(std::string(Engine::FrameProfile::FrameKey), width,
                    Engine::FrameProfile::Of(Engine::FrameProfile::FrameKey));
    // Starts with the whole frame's key, which is already printed and would otherwise turn up
    // again as timed outside the plan.
    std::vector<std::string> planned{std::string(Engine::FrameProfile::FrameKey)};
    for (const Line& line : lines) {
        if (line.key.empty()) {
            text += Indented(line) + "\n";
            continue;
        }
        text += Figures(Indented(line), width, Engine::FrameProfile::Of(line.key));
        planned.push_back(line.key);
    }
    // The heading is written only once a key outside the plan is found, so it never stands over an
    // empty list.
    bool headed = false;
    for (const std::string& key : Engine::FrameProfile::Keys()) {
        if (std::find(planned.begin(), planned.end(), key) != planned.end()) {
            continue;
        }
        if (!headed) {
            text += "timed outside the plan:\n";
            headed = true;
        }
        // These keys were not counted in the width, so a long one moves its own figures to the
        // right.
        text += Figures("  " + key, width, Engine::FrameProfile::Of(key));
    }
    return text;
}

}  // namespace Zelto::App
