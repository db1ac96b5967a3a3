// SPDX-License-Identifier: GPL-3.0-or-later
/* Starts a program and prints the microseconds from its exec until the X server maps its
 * first top-level window, then its pid; the program is left running for the caller.
 * Usage: map-waiter PROGRAM [ARGS...]   (DISPLAY names the server) */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static double Now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) {
    fprintf(stderr, "map-waiter: no display\n");
    return 2;
  }
  Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);
  const double start = Now();
  pid_t child = fork();
  if (child == 0) {
    /* The program's output must not hold the caller's pipe open. */
    freopen("/dev/null", "w", stdout);
    freopen("/dev/null", "w", stderr);
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == MapNotify && event.xmap.event == root && !event.xmap.override_redirect) break;
  }
  printf("%.0f %d\n", Now() - start, (int)child);
  fflush(stdout);
  XCloseDisplay(display);
  return 0;
}
