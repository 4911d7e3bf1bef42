#!/usr/bin/env bash
# Sets up, builds and runs the application. Without a display it runs under Xvfb when that
# is installed, else offscreen. Extra arguments go to the application.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/setup.sh

cmake -S . -B build/app -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVANE_BUILD_TESTS=OFF
cmake --build build/app -j "$(nproc)" --target tovane

app=build/app/app/tovane
# The build tree has no installed resources: read them from the source tree (a --resources
# given on the command line comes later and wins).
set -- --resources "$root/resources" "$@"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  if command -v xvfb-run >/dev/null; then
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$app" "$@"
  fi
  export QT_QPA_PLATFORM=offscreen
fi
exec "$app" "$@"
