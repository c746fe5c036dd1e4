// The introduction bitmap: from the file to a device-dependent bitmap with its palette, drawn
// above the main dialog's controls. One bitmap per run: its state is the session's.
#include "installer/ui/presentation/dib_palette.h"
#include "installer/ui/presentation/dib_reader.h"
#include "installer/ui/presentation/presentation.h"
#include "platform/gdi/gdi.h"
#include "platform/machine/win_files.h"
#include "platform/user/global_memory.h"
#include "platform/user/paint.h"

namespace installer::ui::presentation {

namespace {

using BitmapState = IntroBitmapState;

// The context the bitmap is made for. Where the layer offers no device context of the screen
// itself, a memory context compatible with it stands in: the palette is realised there just the
// same, and the colours of the bitmap are mapped to it.
class ScreenContext {
  public:
    ScreenContext() : dc_(GetDC(HWND{})) {
        if (IsNull(dc_)) {
            dc_ = CreateCompatibleDC(HDC{});
            memory_ = true;
        }
    }
    ~ScreenContext() {
        if (memory_)
            DeleteDC(dc_);
        else
            ReleaseDC(HWND{}, dc_);
    }
    ScreenContext(const ScreenContext&) = delete;
    ScreenContext& operator=(const ScreenContext&) = delete;
    HDC dc() const { return dc_; }

  private:
    HDC dc_{};
    bool memory_ = false;
};

// Makes DibBitmap from DibImage through the screen's context with DibPalette realised.
HBITMAP MakeDibBitmap(const BitmapState& state) {
    if (IsNull(state.DibImage)) return HBITMAP{};
    ScreenContext screen;
    if (IsNull(screen.dc())) return HBITMAP{};
    const HPALETTE previous = SelectPalette(screen.dc(), state.DibPalette, FALSE);
    RealizePalette(screen.dc());
    const auto* bytes = static_cast<const BYTE*>(GlobalLock(state.DibImage));
    const auto* info = reinterpret_cast<const BITMAPINFO*>(bytes);
    const BITMAPINFOHEADER& header = info->bmiHeader;
    const BYTE* pixels = bytes + presentation::kInfoHeaderSize + header.biClrUsed * sizeof(RGBQUAD);
    const HBITMAP bitmap =
        CreateDIBitmap(screen.dc(), &header, CBM_INIT, pixels, info, DIB_RGB_COLORS);
    GlobalUnlock(state.DibImage);
    if (!IsNull(previous)) SelectPalette(screen.dc(), previous, FALSE);
    return bitmap;
}

// Realises DibPalette in the dialog's context as the foreground palette; the number of entries
// that changed in the system palette.
UINT RealizeInDialog(const BitmapState& state, HWND dialog) {
    const HDC dc = GetDC(dialog);
    if (IsNull(dc)) return 0;
    const HPALETTE previous = SelectPalette(dc, state.DibPalette, FALSE);
    const UINT changed = RealizePalette(dc);
    if (!IsNull(previous)) SelectPalette(dc, previous, FALSE);
    ReleaseDC(dialog, dc);
    return changed;
}

}  // namespace

BOOL LoadIntroBitmap(BitmapState& state, const char* path, UINT& height, UINT& width) {
    FreeIntroBitmap(state);
    OFSTRUCT of;
    const HFILE file = OpenFile(path, &of, OF_READ);
    if (file == HFILE_ERROR) {
        ShowBitmapError("Can't open file '%ls'", path);
        return FALSE;
    }
    state.DibHeader = presentation::ReadDibInfo(file);
    _lclose(file);
    if (IsNull(state.DibHeader)) {
        ShowBitmapError("%ls is not a Legitimate DIB File!", path);
        return FALSE;
    }
    const auto* info = static_cast<const BITMAPINFOHEADER*>(GlobalLock(state.DibHeader));
    const BITMAPINFOHEADER header = *info;
    state.DibPalette = presentation::MakeDibPalette(info);
    GlobalUnlock(state.DibHeader);
    if (IsNull(state.DibPalette)) {
        ShowBitmapError("CreatePalette() Failed");
        FreeIntroBitmap(state);
        return FALSE;
    }
    state.DibReady = true;
    state.DibImage = presentation::ReadDibImage(path);
    if (header.biCompression != BI_RGB && IsNull(state.DibImage)) {
        ShowBitmapError("Could not load RLE!");
        FreeIntroBitmap(state);
        return FALSE;
    }
    state.DibBitmap = MakeDibBitmap(state);
    if (IsNull(state.DibBitmap)) {
        ShowBitmapError("Could not create bitmap!");
        FreeIntroBitmap(state);
        return FALSE;
    }
    height = static_cast<UINT>(header.biHeight & 0xFFFF);
    width = static_cast<UINT>(header.biWidth & 0xFFFF);
    return TRUE;
}

void DrawIntroBitmap(const BitmapState& state, HDC dc, int x, int y) {
    SetBkMode(dc, TRANSPARENT);
    if (!state.DibReady) return;
    const HPALETTE previous = SelectPalette(dc, state.DibPalette, FALSE);
    RealizePalette(dc);
    if (!IsNull(state.DibBitmap)) {
        const HDC memory = CreateCompatibleDC(dc);
        const HBITMAP old = SelectObject(memory, state.DibBitmap);
        BITMAP size{};
        GetObject(state.DibBitmap, sizeof size, &size);
        BitBlt(dc, x, y, size.bmWidth, size.bmHeight, memory, 0, 0, SRCCOPY);
        SelectObject(memory, old);
        DeleteDC(memory);
    }
    if (!IsNull(previous)) SelectPalette(dc, previous, FALSE);
}

void FreeIntroBitmap(BitmapState& state) {
    if (!IsNull(state.DibPalette)) DeleteObject(state.DibPalette);
    if (!IsNull(state.DibBitmap)) DeleteObject(state.DibBitmap);
    if (!IsNull(state.DibImage)) GlobalFree(state.DibImage);
    if (!IsNull(state.DibHeader) && state.DibHeader != state.DibImage) GlobalFree(state.DibHeader);
    state = BitmapState{};
}

BOOL HandleQueryNewPalette(const BitmapState& state, HWND dialog, UINT& lastRealized) {
    const bool ready = state.DibReady;
    if (ready) lastRealized = RealizeInDialog(state, dialog);
    if (lastRealized != 0) InvalidateRect(dialog, nullptr, TRUE);
    return ready ? TRUE : FALSE;
}

void HandlePaletteChanged(const BitmapState& state, HWND dialog, HWND changedBy,
                          UINT& lastRealized) {
    if (changedBy == dialog || !state.DibReady) return;
    lastRealized = RealizeInDialog(state, dialog);
    if (lastRealized != 0) InvalidateRect(dialog, nullptr, TRUE);
}

}  // namespace installer::ui::presentation
