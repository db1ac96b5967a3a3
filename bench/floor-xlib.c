// SPDX-License-Identifier: GPL-3.0-or-later
/* The floor of any X11 program's start-up: a bare Xlib window of the calculators' size,
 * mapped and then left until it is killed. Built by bench/startup-compare. */
#include <X11/Xlib.h>

int main(void) {
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) return 2;
  const int screen = DefaultScreen(display);
  Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 312, 412, 0,
                                      BlackPixel(display, screen), WhitePixel(display, screen));
  XSelectInput(display, window, ExposureMask);
  XMapWindow(display, window);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
  }
}
