#!/usr/bin/env bash
# Builds the program and starts it from its program folder (under xvfb-run when no display).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/trilhamar "$@"
fi
exec build/bin/trilhamar "$@"
