/*
 * Checks that HandleTable hands out distinct nonzero handles, that a removed handle neither finds
 * nor removes anything, that the next Add does not return it, and that null and HWND_BROADCAST
 * find nothing.
 */
#include "platform/base/handle_table.h"

#include <gtest/gtest.h>

#include "platform/base/handles.h"

TEST(HandleTable, StaleHandleFindsNothingAndValuesAreNotReusedAtOnce) {
    HandleTable<HWND, int> table;
    const HWND a = table.Add(std::make_unique<int>(1));
    const HWND b = table.Add(std::make_unique<int>(2));
    ASSERT_NE(HandleWord(a), 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(*table.Find(b), 2);
    EXPECT_NE(table.Remove(a), nullptr);
    EXPECT_EQ(table.Find(a), nullptr);
    EXPECT_EQ(table.Remove(a), nullptr);
    const HWND c = table.Add(std::make_unique<int>(3));
    EXPECT_NE(c, a);
    EXPECT_EQ(table.Find(HWND{}), nullptr);
    EXPECT_EQ(table.Find(HWND_BROADCAST), nullptr);
    EXPECT_EQ(table.Count(), 2u);
}
