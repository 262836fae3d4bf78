/*
 * Checks the field lists that ZELTO_REFLECT gives a type: which fields a visitor meets, in what
 * order, and which types count as reflected. The types below form small hierarchies, some without
 * a list. ForEachField walks an object and hands over the name and a reference to each field,
 * while FieldNames gives the same names from the type alone.
 */
#include "engine/core/reflect.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

namespace Engine {
namespace {

/// Polymorphic, as behaviours are.
class Base {
  public:
    virtual ~Base() = default;
    int id = 0;
    float weight = 0.0f;
    ZELTO_REFLECT(Base, (), (id, weight))
};

struct Middle : Base {
    std::string label;
    ZELTO_REFLECT(Middle, (Base), (label))
};

class Leaf final : public Middle {
  public:
    int visible = 0;
    [[nodiscard]] int Secret() const { return secret; }
    [[nodiscard]] int After() const { return after_; }

  private:
    int secret = 0;
    ZELTO_REFLECT(Leaf, (Middle), (visible, secret))
    // Still private: the macro leaves the access of what follows as it was.
    int after_ = 0;
};

struct Flags {
    bool flag = false;
    ZELTO_REFLECT(Flags, (), (flag))
};

// Two bases, so the order of the base list shows in the result: id and weight from Base, then flag
// from Flags, then extra.
struct TwoBases : Base, Flags {
    double extra = 0.0;
    ZELTO_REFLECT(TwoBases, (Base, Flags), (extra))
};

struct Empty {
    ZELTO_REFLECT(Empty, (), ())
};

struct Plain {
    int a = 0;
};

// Inherits what the macro put into Base but has no list of its own, so it must not pass for
// reflected; otherwise the field more would be left out silently.
struct DerivedWithoutList : Base {
    int more = 0;
};

// Has a list, but names a base without one, which is enough to make the whole type not reflected.
struct ListsAPlainBase : Plain {
    int b = 0;
    ZELTO_REFLECT(ListsAPlainBase, (Plain), (b))
};

template <typename T>
std::vector<std::string> VisitedNames(T& object) {
    std::vector<std::string> names;
    Reflect::ForEachField(object, [&](const char* name, auto&) { names.emplace_back(name); });
    return names;
}

template <typename T>
std::vector<std::string> ListedNames() {
    const auto names = Reflect::FieldNames<T>();
    return {names.begin(), names.end()};
}

TEST(Reflect, ListsBaseFieldsFirstThenOwnFieldsInDeclarationOrder) {
    Leaf leaf;
    const std::vector<std::string> expected = {"id", "weight", "label", "visible", "secret"};
    EXPECT_EQ(VisitedNames(leaf), expected);
    EXPECT_EQ(ListedNames<Leaf>(), expected);
    EXPECT_EQ(Reflect::FieldCount<Leaf>, 5u);

    TwoBases two;
    EXPECT_EQ(VisitedNames(two), (std::vector<std::string>{"id", "weight", "flag", "extra"}));

    Empty empty;
    EXPECT_TRUE(VisitedNames(empty).empty());
    EXPECT_EQ(Reflect::FieldCount<Empty>, 0u);
}

TEST(Reflect, VisitorWritesEveryFieldPrivateOnesIncluded) {
    Leaf leaf;
    Reflect::ForEachField(leaf, [](const char*, auto& value) {
        using Field = std::remove_reference_t<decltype(value)>;
        // The visitor is instantiated for each field type, and a plain if would not compile, since
        // an int cannot take "set".
        if constexpr (std::is_same_v<Field, int>) {
            value = 7;
        } else if constexpr (std::is_same_v<Field, float>) {
            value = 1.5f;
        } else if constexpr (std::is_same_v<Field, std::string>) {
            value = "set";
        }
    });
    EXPECT_EQ(leaf.id, 7);
    EXPECT_EQ(leaf.weight, 1.5f);
    EXPECT_EQ(leaf.label, "set");
    EXPECT_EQ(leaf.visible, 7);
    EXPECT_EQ(leaf.Secret(), 7);
    EXPECT_EQ(leaf.After(), 0);
}

TEST(Reflect, ConstObjectGivesConstReferencesToTheFields) {
    Leaf leaf;
    leaf.id = 3;
    const Leaf& view = leaf;
    int constFields = 0;
    const int* idSeen = nullptr;
    Reflect::ForEachField(view, [&](const char* name, auto& value) {
        constFields += std::is_const_v<std::remove_reference_t<decltype(value)>> ? 1 : 0;
        // Guards the assignment at compile time: for weight, &value is a const float*, which
        // idSeen cannot hold. The const is stripped first, as the fields arrive as const int here.
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, int>) {
            if (std::string(name) == "id") {
                idSeen = &value;
            }
        }
    });
    EXPECT_EQ(constFields, 5);
    // The equal address shows that the visitor got the field itself and not a copy.
    EXPECT_EQ(idSeen, &leaf.id);
}

TEST(Reflect, OnlyTypesWithTheirOwnListAndListedBasesAreReflected) {
    EXPECT_TRUE(Reflect::IsReflected<Base>);
    EXPECT_TRUE(Reflect::IsReflected<Leaf>);
    EXPECT_TRUE(Reflect::IsReflected<const Leaf>);
    EXPECT_TRUE(Reflect::IsReflected<Empty>);
    EXPECT_FALSE(Reflect::IsReflected<Plain>);
    EXPECT_FALSE(Reflect::IsReflected<DerivedWithoutList>);
    EXPECT_FALSE(Reflect::IsReflected<ListsAPlainBase>);
    EXPECT_FALSE(Reflect::IsReflected<int>);
    EXPECT_FALSE(Reflect::IsReflected<std::string>);
}

}  // namespace
}  // namespace Engine
