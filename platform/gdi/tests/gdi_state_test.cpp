// The drawing layer's state is one object: a fresh one holds no device context and no object
// but the reserved handles; the stock objects are made at their first use and then kept.
#include "platform/gdi/gdi_state.h"

#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"

TEST(GdiStateTest, AFreshStateHoldsOnlyTheReservedHandles) {
    const gdi::GdiState fresh;
    EXPECT_EQ(fresh.deviceContexts.Count(), 0u);
    EXPECT_FALSE(fresh.stock.has_value());
    EXPECT_EQ(fresh.paletteSerial, 0u);
    EXPECT_EQ(fresh.paletteChanged, nullptr);
    std::size_t reserved = 0;
    fresh.objects.ForEach([&](HGDIOBJ, const gdi::GdiObject& object) {
        EXPECT_TRUE(object.stock);
        ++reserved;
    });
    EXPECT_GT(reserved, 0u);
    EXPECT_EQ(reserved, fresh.objects.Count());
}

TEST(GdiStateTest, StockObjectsLiveInTheProcessStateAndStay) {
    const HGDIOBJ brush = GetStockObject(WHITE_BRUSH);
    gdi::GdiState& state = gdi::ProcessGdiState();
    ASSERT_TRUE(state.stock.has_value());
    EXPECT_EQ(state.stock->objects[WHITE_BRUSH], brush);
    const gdi::GdiObject* object = state.objects.Find(brush);
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->stock);
    EXPECT_EQ(GetStockObject(WHITE_BRUSH), brush);
}

TEST(GdiStateTest, DeviceContextsAreKeptInTheProcessState) {
    const std::size_t before = gdi::ProcessGdiState().deviceContexts.Count();
    const HDC dc = CreateCompatibleDC(HDC{});
    ASSERT_FALSE(IsNull(dc));
    EXPECT_EQ(gdi::ProcessGdiState().deviceContexts.Count(), before + 1);
    EXPECT_NE(gdi::ProcessGdiState().deviceContexts.Find(dc), nullptr);
    DeleteDC(dc);
    EXPECT_EQ(gdi::ProcessGdiState().deviceContexts.Count(), before);
}
