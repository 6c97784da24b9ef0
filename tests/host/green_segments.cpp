// green-segments FILE COUNT: makes COUNT System V shared-memory segments of 1440 x 810 pixels of
// flat green (0x0000FF00), writes their ids to FILE, one line, and keeps them until it is
// killed: the memory of another program that an X server might be shown by mistake.
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <algorithm>

int main(int argc, char** argv) {
    const int count = argc == 3 ? atoi(argv[2]) : 0;
    if (count <= 0) {
        fprintf(stderr, "usage: green-segments FILE COUNT\n");
        return 2;
    }
    const size_t pixels = size_t(1440) * 810;
    FILE* ids = fopen(argv[1], "w");
    if (ids == NULL) {
        perror(argv[1]);
        return 1;
    }
    for (int k = 0; k < count; ++k) {
        const int id = shmget(IPC_PRIVATE, pixels * 4, IPC_CREAT | 0600);
        void* address = id < 0 ? reinterpret_cast<void*>(-1) : shmat(id, NULL, 0);
        if (address == reinterpret_cast<void*>(-1)) {
            perror("green-segments: shared memory");
            return 1;
        }
        std::fill_n(static_cast<uint32_t*>(address), pixels, 0x0000FF00u);
        // Removed once this process ends, however it ends.
        shmctl(id, IPC_RMID, NULL);
        fprintf(ids, "%s%d", k == 0 ? "" : " ", id);
    }
    fprintf(ids, "\n");
    fclose(ids);
    pause();
    return 0;
}
