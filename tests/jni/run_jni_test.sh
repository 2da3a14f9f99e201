#!/usr/bin/env bash
# Runs the JVM test of the phone's host bridge under the JVM's JNI checker (-Xcheck:jni).
#   run_jni_test.sh bridge|control JAVA CLASSES LIBDIR
# bridge: every case must pass and the checker must report nothing (no "WARNING" line).
# control: the driver leaks local references on purpose; the checker must report it, or a silent
# bridge run would prove nothing.
# ORB_JNI_PRELOAD names the ASan runtime to preload when the library was built with sanitizers.
set -uo pipefail
mode=$1 java=$2 classes=$3 libdir=$4
if [ -n "${ORB_JNI_PRELOAD:-}" ]; then
  export LD_PRELOAD="$ORB_JNI_PRELOAD"
  # The JVM catches its own SIGSEGV (null checks, safepoints): ASan must leave it the handler.
  # Its heap is the JVM's business: leak checking would report the runtime, not the bridge.
  export ASAN_OPTIONS="handle_segv=0:allow_user_segv_handler=1:detect_leaks=0"
fi
out=$(mktemp)
trap 'rm -f "$out"' EXIT
run=("$java" -Xcheck:jni -Djava.library.path="$libdir" -cp "$classes"
  com.vantorq.orbstrike.host.test.JniBridgeTest)

case "$mode" in
  bridge)
    "${run[@]}" >"$out" 2>&1
    rc=$?
    cat "$out"
    if grep -q '^WARNING' "$out"; then
      echo "run_jni_test: the JNI checker reported a problem" >&2
      exit 1
    fi
    exit "$rc"
    ;;
  control)
    "${run[@]}" --leak-control >"$out" 2>&1
    rc=$?
    cat "$out"
    if [ "$rc" -ne 0 ] || ! grep -q '^WARNING: JNI local refs' "$out"; then
      echo "run_jni_test: the JNI checker did not report the deliberate leak" >&2
      exit 1
    fi
    ;;
  *)
    echo "usage: $0 bridge|control JAVA CLASSES LIBDIR" >&2
    exit 2
    ;;
esac
