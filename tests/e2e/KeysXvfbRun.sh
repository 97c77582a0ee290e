#!/bin/sh
# Runs a test program on an X server of its own: Xvfb (display chosen by the server, so parallel tests
# never collide) with openbox, Qt on xcb. Listing the tests needs no display.
set -eu
case " $* " in
*" --gtest_list_tests "*) QT_QPA_PLATFORM=offscreen exec "$@" ;;
esac
work="$(mktemp -d)"
chmod 700 "$work"
xvfb=""
wm=""
cleanup() {
    [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 1 200); do
    [ -s "$work/display" ] && break
    sleep 0.025
done
DISPLAY=":$(head -n 1 "$work/display")"
export DISPLAY
openbox >/dev/null 2>&1 &
wm=$!
for _ in $(seq 1 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.025
done
export XDG_RUNTIME_DIR="$work"
export QT_QPA_PLATFORM=xcb
"$@"
