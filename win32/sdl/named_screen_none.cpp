// Without X there is no X screen to name.
#include "win32/sdl/layer.h"

int NamedXScreen() {
    return 0;
}
