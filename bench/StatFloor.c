/* The least a watcher can do: one stat() a second, nothing else. */
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv) {
    struct stat entry;
    long long last = -1;
    if (argc != 2) {
        fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    for (;;) {
        /* Keep the result live so the call is not dropped. */
        last = stat(argv[1], &entry) == 0 ? (long long)entry.st_size : -1;
        (void)last;
        sleep(1);
    }
}
