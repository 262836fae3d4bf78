/*
 * Builds one JSON value in memory from a sequence of write calls, then hands it over as a value or
 * as text. Scalars and new containers alike pass through Tree::Place, which puts them at the root
 * or in the innermost open container; a stack of open levels tracks the nesting and supplies the
 * path for errors. Inside an object each value needs a Key call first, containers close innermost
 * first, and the result may be taken only when the root is written and nothing is open.
 */
#include "engine/core/field_writer.h"

#include "base/assert.h"
#include "engine/core/errors.h"
#include "engine/core/json.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <utility>
#include <vector>

namespace Engine {
namespace {

constexpr const char* OutputSource = "JSON output";

}  // namespace

struct FieldWriter::Tree {
    /// An array or object being filled, and the key of its next member.
    struct Open {
        // Points into the tree under `root`, which owns the container; popping the level leaves
        // the container in place.
        JsonValue* container = nullptr;
        /// Where the container sits ("items[1]"), for errors.
        std::string path;
        std::string key;
        bool hasKey = false;
    };

    JsonValue root;
    // Needed because null is itself a value that can be written, so a null root does not show
    // whether anything was placed.
    bool written = false;
    /// Innermost last. A container's address holds while it is open: nothing is added to its parent
    /// until it is closed.
    std::vector<Open> open;

    /// "items[1].speed": where the next value goes.
    [[nodiscard]] std::string Path() const {
        if (open.empty()) {
            return {};
        }
        const Open& level = open.back();
        // The size is the index the next element will get: with two elements in "items", the path
        // is "items[2]".
        if (level.container->is_array()) {
            return level.path + "[" + std::to_string(level.container->size()) + "]";
        }
        return level.path.empty() ? level.key : level.path + "." + level.key;
    }

    [[noreturn]] void FailNotFinite() const {
        throw JsonError(OutputSource, Path(), "NaN and infinities cannot be written as JSON");
    }

    // Returns the value where it now sits in the tree, so that Begin can keep its address.
    JsonValue& Place(JsonValue value) {
        if (open.empty()) {
            ZELTO_ASSERT(!written, "a field writer holds one value");
            written = true;
            root = std::move(value);
            return root;
        }
        Open& level = open.back();
        if (level.container->is_array()) {
            level.container->push_back(std::move(value));
            return level.container->back();
        }
        ZELTO_ASSERT(level.hasKey, "a value inside an object needs its key first");
        // Uses up the key, so the next value in this object must bring its own.
        level.hasKey = false;
        // Writing the same key twice replaces the earlier value.
        return (*level.container)[level.key] = std::move(value);
    }

    void Begin(JsonValue container) {
        // Must come before Place, which grows an enclosing array: the second element's path would
        // otherwise read "items[2]" instead of "items[1]".
        std::string path = Path();
        JsonValue& placed = Place(std::move(container));
        open.push_back({&placed, std::move(path), {}, false});
    }

    void End(bool array) {
        ZELTO_ASSERT(!open.empty() && open.back().container->is_array() == array,
                     "closing a container that is not the innermost open one");
        open.pop_back();
    }
};

FieldWriter::FieldWriter() : tree_(std::make_unique<Tree>()) {}

FieldWriter::~FieldWriter() = default;

void FieldWriter::Bool(bool value) {
    tree_->Place(value);
}

void FieldWriter::Integer(std::int64_t value) {
    tree_->Place(value);
}

void FieldWriter::Unsigned(std::uint64_t value) {
    tree_->Place(value);
}

void FieldWriter::Float(float value) {
    // Checked before placing, while Path() still names the slot this value would take.
    if (!std::isfinite(value)) {
        tree_->FailNotFinite();
    }
    char buffer[32];
    // Goes through the shortest decimal so the output stays short: 0.1f becomes the double 0.1,
    // where a direct cast would give 0.10000000149011612.
    const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof(buffer), value);
    double shortest = 0.0;
    std::from_chars(buffer, written.ptr, shortest);
    // JSON numbers are read as doubles. One float pair (about 7.038531e-26) has a shortest decimal
    // whose double rounds to a neighbouring float; its exact value always reads back.
    tree_->Place(static_cast<float>(shortest) == value ? shortest : static_cast<double>(value));
}

void FieldWriter::Double(double value) {
    if (!std::isfinite(value)) {
        tree_->FailNotFinite();
    }
    tree_->Place(value);
}

void FieldWriter::String(std::string_view text) {
    tree_->Place(std::string(text));
}

void FieldWriter::Null() {
    tree_->Place(nullptr);
}

void FieldWriter::BeginArray() {
    tree_->Begin(JsonValue::array());
}

void FieldWriter::EndArray() {
    tree_->End(true);
}

void FieldWriter::BeginObject() {
    tree_->Begin(JsonValue::object());
}

void FieldWriter::Key(std::string_view key) {
    ZELTO_ASSERT(!tree_->open.empty() && tree_->open.back().container->is_object(),
                 "a key belongs inside an object");
    Tree::Open& level = tree_->open.back();
    level.key = std::string(key);
    level.hasKey = true;
}

void FieldWriter::EndObject() {
    tree_->End(false);
}

JsonValue FieldWriter::TakeValue() {
    ZELTO_ASSERT(tree_->open.empty() && tree_->written, "taking a value that is not complete");
    JsonValue value = std::move(tree_->root);
    // A fresh tree clears `written` and the stack, so the writer can build another value.
    tree_ = std::make_unique<Tree>();
    return value;
}

std::string FieldWriter::TakeText() {
    // Takes the value too, so a second call needs a new value written first.
    return Json::Write(TakeValue());
}

}  // namespace Engine
