/* Time from exec to the program's first window mapped on screen (the window manager's
 * frame around it), in milliseconds. Usage: trelvane-map-time SECONDS PROGRAM [ARG...]
 * The program is stopped afterwards. */
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double Now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

/* Nonzero once a window that is not override-redirect is mapped on the root. */
static int Mapped(xcb_connection_t* connection) {
    xcb_generic_event_t* event;
    int mapped = 0;
    while ((event = xcb_poll_for_event(connection)) != NULL) {
        if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY &&
            !((xcb_map_notify_event_t*)event)->override_redirect) {
            mapped = 1;
        }
        free(event);
    }
    return mapped;
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: %s SECONDS PROGRAM [ARG...]\n", argv[0]);
        return 2;
    }
    const double limit = atof(argv[1]);
    xcb_connection_t* connection = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(connection)) {
        fprintf(stderr, "no X display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    /* A round trip: the selection holds before the program starts. */
    free(xcb_request_check(connection, xcb_change_window_attributes_checked(
                                           connection, root, XCB_CW_EVENT_MASK, &mask)));
    const double start = Now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    struct pollfd x = {xcb_get_file_descriptor(connection), POLLIN, 0};
    int mapped = 0;
    double elapsed = 0;
    while (!mapped && (elapsed = Now() - start) < limit) {
        poll(&x, 1, 100);
        mapped = Mapped(connection);
        elapsed = Now() - start;
    }
    kill(child, SIGTERM);
    waitpid(child, NULL, 0);
    xcb_disconnect(connection);
    if (!mapped) {
        fprintf(stderr, "no window within %g s\n", limit);
        return 1;
    }
    printf("%.1f\n", elapsed * 1000);
    return 0;
}
