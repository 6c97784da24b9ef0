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
    // Atoms are never reused, also after a class is unregistered.
    static ATOM nextAtom = 0xC000;
    std::deque<WindowClass>& classes = Classes();
    classes.push_back({*record, record->lpszClassName});
    classes.back().record.lpszClassName = classes.back().name.c_str();
    return nextAtom++;
}

// Windows made from the class keep their own copy of its procedure and brush, so they are not
// harmed by it (Windows would refuse while such windows exist).
extern "C" BOOL WINAPI UnregisterClassA(LPCSTR className, HINSTANCE) {
    const WindowClass* found = FindWindowClass(className);
    if (found == NULL) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    std::deque<WindowClass>& classes = Classes();
    auto at = classes.begin();
    while (&*at != found) {
        ++at;
    }
    classes.erase(at);
    // Erasing moves the records behind it, whose names may live inside the string object.
    for (WindowClass& windowClass : classes) {
        windowClass.record.lpszClassName = windowClass.name.c_str();
    }
    return TRUE;
}
