# SPDX-License-Identifier: GPL-3.0-or-later
# For scripts that drive real windows: an Xvfb server on a display that it picks itself, so
# that no other X server is ever driven, and on it a window manager and the accessibility
# bus where a check needs them. Source this file, then call start_xvfb.

# start_xvfb [GEOMETRY]: starts the server, exports DISPLAY, sets xvfb_pid, and fails if the
# server does not say within ten seconds which display it took. The caller's EXIT trap
# should kill "$xvfb_pid".
start_xvfb() {
  local geometry=${1:-1024x768x24} fifo number
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "$geometry" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  xvfb_pid=$!
  if ! read -r -t 10 number <"$fifo"; then
    rm -f "$fifo"
    kill "$xvfb_pid" 2>/dev/null || true
    echo "Xvfb did not come up" >&2
    return 1
  fi
  rm -f "$fifo"
  export DISPLAY=":$number"
}

# wait_for TRIES COMMAND...: runs the command every tenth of a second until it succeeds;
# fails after TRIES attempts.
wait_for() {
  local tries=$1
  shift
  for _ in $(seq "$tries"); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "gave up waiting for: $*" >&2
  return 1
}

# start_openbox: starts the openbox window manager on $DISPLAY, sets openbox_pid, and waits
# until it manages the screen. The caller's EXIT trap should kill "$openbox_pid".
start_openbox() {
  openbox --sm-disable >/dev/null 2>&1 &
  openbox_pid=$!
  wait_for 100 wmctrl -m
}

# start_accessibility_bus: inside a D-Bus session, starts the accessibility bus, sets
# accessibility_bus_pid, and waits until the bus answers. The caller's EXIT trap should
# kill "$accessibility_bus_pid".
start_accessibility_bus() {
  /usr/libexec/at-spi-bus-launcher --launch-immediately &
  accessibility_bus_pid=$!
  wait_for 100 dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.a11y.Bus.GetAddress
}
