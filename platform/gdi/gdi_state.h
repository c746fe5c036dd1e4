// Everything the drawing layer keeps for the process in one object: the device contexts, the
// drawing objects with the stock ones, and the palette bookkeeping. Internal to the drawing layer.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/base/handle_table.h"
#include "platform/base/handles.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/surface_dc.h"

namespace gdi {

constexpr int kStockCount = SYSTEM_FIXED_FONT + 1;

struct StockObjectSet {
    std::array<HGDIOBJ, kStockCount> objects{};
    HBITMAP defaultBitmap{};
};

struct GdiState {
    GdiState();  // the object table starts with its reserved handles taken

    HandleTable<HDC, DeviceContext> deviceContexts;
    HandleTable<HGDIOBJ, GdiObject> objects;
    // Made at the first use and kept for the process (stock objects are never deleted); made
    // through AddObject, so it cannot be made while the state itself is being made.
    std::optional<StockObjectSet> stock;
    std::uint64_t paletteSerial = 0;   // the last serial given to a palette
    std::uint64_t realizedSerial = 0;  // the palette last realised on the display
    PaletteChangedHandler paletteChanged = nullptr;
};

// The process's drawing state (made at its first use, kept until the process ends).
GdiState& ProcessGdiState();

}  // namespace gdi
