# Sourced by the windowed benchmarks: with no $DISPLAY, starts a virtual one (Xvfb) on a free
# number and exports DISPLAY; its pid is left in $xvfb ("" when a display was there already),
# for the caller to stop.
xvfb=""
if [ -z "${DISPLAY:-}" ]; then
  command -v Xvfb >/dev/null || { echo "$(basename "$0"): no display and no Xvfb" >&2; exit 1; }
  for n in $(seq 90 120); do
    [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 1280x1400x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    export DISPLAY=":$n"
    break
  done
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${DISPLAY#:}" ] && break; sleep 0.1; done
fi
