#include "platform/gdi/gdi_state.h"

#include <memory>

namespace gdi {
namespace {

// System colour indices + 1 name colours where a brush is expected, so those handle values are
// never given to an object.
constexpr int kReservedHandles = 32;

}  // namespace

GdiState::GdiState() {
    for (int i = 0; i < kReservedHandles; ++i) {
        auto reserved = std::make_unique<GdiObject>();
        reserved->stock = true;
        objects.Add(std::move(reserved));
    }
}

GdiState& ProcessGdiState() {
    static GdiState state;
    return state;
}

}  // namespace gdi
