/*
 * Checks the small helpers for lists, colours and vectors on plain values. The list tests also
 * cover ownership: one helper hands out a reference into the caller's list, and a copied list is
 * separate while the objects it refers to are shared.
 */
#include "engine/scene/scene_object.h"
#include "lib/extensions/color_extensions.h"
#include "lib/extensions/list_extensions.h"
#include "lib/extensions/vector_extensions.h"
#include "tests/engine/math/math_test_helpers.h"
#include "tests/support/assertion_failure.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace ZeltoLib {
namespace {

using ::testing::ElementsAre;

TEST(ListExtensions, LastRemoveLastAndCopy) {
    std::vector<int> list = {1, 2, 3};
    // ZelLast returns a reference to the element, so the assignment changes the list itself: 3
    // becomes 30.
    ListExtensions::ZelLast(list) = 30;
    EXPECT_THAT(list, ElementsAre(1, 2, 30));
    ListExtensions::ZelRemoveLast(list);
    EXPECT_THAT(list, ElementsAre(1, 2));
#ifndef NDEBUG
    // An empty list breaks the precondition of both helpers. The failed check arrives as an
    // exception, and only in builds that keep assertions, hence the NDEBUG guard.
    std::vector<int> empty;
    EXPECT_THROW((void)ListExtensions::ZelLast(empty), Zelto::TestSupport::AssertionFailure);
    EXPECT_THROW(ListExtensions::ZelRemoveLast(empty), Zelto::TestSupport::AssertionFailure);
#endif
}

TEST(ListExtensions, ACopySharesTheReferencedObjects) {
    const std::vector<Engine::Ref<Engine::SceneObject>> source = {Engine::SceneObject::Create("A")};
    std::vector<Engine::Ref<Engine::SceneObject>> copy = ListExtensions::ZelCopy(source);
    // The rename shows in the source because both lists refer to one object, while the push_back
    // below lengthens the copy alone.
    copy[0]->SetName("Renamed");
    copy.push_back(Engine::SceneObject::Create("B"));
    EXPECT_EQ(source.size(), 1u);
    EXPECT_EQ(source[0]->name(), "Renamed");
}

TEST(ValueExtensions, ChangeAlphaAndElementWiseMultiply) {
    EXPECT_EQ(ColorExtensions::ZelChangeAlpha({0.1f, 0.2f, 0.3f, 1.0f}, 0.5f),
              Engine::Color(0.1f, 0.2f, 0.3f, 0.5f));
    EXPECT_EQ(VectorExtensions::ZelElementWiseMultiply(Engine::Vector3(1, 2, 3), Engine::Vector3(4, 5, -1)),
              Engine::Vector3(4, 10, -3));
    EXPECT_EQ(VectorExtensions::ZelElementWiseMultiply(Engine::Vector2(1, 2), Engine::Vector2(4, 5)),
              Engine::Vector2(4, 10));
}

}  // namespace
}  // namespace ZeltoLib
