/*
 * Turns the step flags into readable text by walking a table of flag and name pairs.
 */
#include "integration/system_steps.h"

#include <string_view>
#include <utility>

namespace Zelto::ZeltoEcsIntegration {

std::string SystemSteps::ToString() const {
    const std::pair<bool, std::string_view> steps[] = {
        {awake, "Awake"},           {start, "Start"},
        {update, "Update"},         {fixedUpdate, "FixedUpdate"},
        {lateUpdate, "LateUpdate"}, {onDestroy, "OnDestroy"},
    };
    std::string text;
    for (const auto& [has, name] : steps) {
        if (has) {
            // Only a name that follows another gets a separator: start and onDestroy give "Start,
            // OnDestroy".
            text += text.empty() ? "" : ", ";
            text += name;
        }
    }
    return text.empty() ? "none" : text;
}

}  // namespace Zelto::ZeltoEcsIntegration
