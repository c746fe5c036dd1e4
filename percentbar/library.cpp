// TAMBRIL's load-time initialiser and its small exports.
#include <cstring>

#include "percentbar/percentbar.h"
#include "platform/gdi/display.h"
#include "platform/user/module.h"
#include "platform/user/window_class.h"

namespace {

// Id of the class name in the string table passed to AddModule. Initialize and
// PERCENTBARGETCLASSNAME both read it back.
constexpr UINT kClassNameString = 1;
constexpr int kClassNameSize = 81;

struct Library {
    HINSTANCE instance{};
    bool initialized = false;
};

// The function-local static exists on first use, so the load-time constructor below can use it
// whatever the order of static initialisation.
Library& State() {
    static Library library;
    return library;
}

// Registers the class as the original library's LibMain did; false when that fails, which on the
// original system fails the load.
bool Initialize() {
    Library& library = State();
    library.instance =
        AddModule("TAMBRIL", "TAMBRIL.DLL", StringTable{{kClassNameString, "SH_PERCENTBAR"}});
    char className[kClassNameSize] = {};
    // The class is registered under the name read back from the string table, not a literal.
    if (LoadString(library.instance, kClassNameString, className, sizeof className) == 0)
        return false;
    WNDCLASS wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_GLOBALCLASS;
    wc.lpfnWndProc = PERCENTBARPROC;
    wc.cbClsExtra = 0;
    // Two extra bytes per window hold the bar's WORD value at offset 0, which the window procedure
    // reads and writes.
    wc.cbWndExtra = 2;
    wc.hInstance = library.instance;
    wc.hbrBackground = HandleFromWord<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = className;
    return RegisterClass(&wc) != 0;
}

// Runs when the shared object is loaded. The result is only recorded here and is read back through
// KitLibraryInitialized.
__attribute__((constructor)) void LoadLibraryInitializer() {
    State().initialized = Initialize();
}

}  // namespace

int WEP(int) {
    return 1;
}

WORD PERCENTBARGETVERSION() {
    return 0x0100;
}

WORD PERCENTBARGETCLASSNAME(char* buffer, WORD size) {
    // LoadString copies at most size - 1 characters plus the zero, so size 6 gives "SH_PE" and
    // returns 5.
    return static_cast<WORD>(LoadString(State().instance, kClassNameString, buffer, size));
}

int KitLibraryInitialized() {
    return State().initialized ? 1 : 0;
}
