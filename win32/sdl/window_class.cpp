// Window classes: registered once per process under a name compared without regard to case.
#include <strings.h>

#include <deque>

#include "win32/sdl/layer.h"

namespace {

// A deque: the records, and the names they point to, never move.
std::deque<WindowClass>& Classes() {
    static std::deque<WindowClass> classes;
    return classes;
}

}  // namespace

const WindowClass* FindWindowClass(const char* name) {
    if (name == NULL || IS_INTRESOURCE(name)) {
        return NULL;
    }
    for (const WindowClass& windowClass : Classes()) {
        if (strcasecmp(windowClass.name.c_str(), name) == 0) {
            return &windowClass;
        }
    }
    return NULL;
}

extern "C" ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* record) {
    // Only named classes: class atoms in place of names are not supported.
    if (record == NULL || record->cbSize != sizeof(WNDCLASSEXA) || record->lpfnWndProc == NULL ||
        record->lpszClassName == NULL || IS_INTRESOURCE(record->lpszClassName) ||
        record->lpszClassName[0] == '\0') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (FindWindowClass(record->lpszClassName) != NULL) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    std::deque<WindowClass>& classes = Classes();
    classes.push_back({*record, record->lpszClassName});
    classes.back().record.lpszClassName = classes.back().name.c_str();
    return static_cast<ATOM>(0xC000 + classes.size() - 1);
}
