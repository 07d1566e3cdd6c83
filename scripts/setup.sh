#!/usr/bin/env bash
# Installs the Debian packages that the build, the program and the tests need.
# Runs apt-get only when something is missing, so it costs about a second otherwise.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-translations-l10n qt6-l10n-tools
  libgl-dev
  libsqlite3-dev sqlite3
  libjpeg-dev
  libcups2-dev
  libgtest-dev googletest
  xvfb xauth xfonts-base
  poppler-utils
  fontconfig fonts-dejavu-core fonts-liberation
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

echo "Instalando pacotes: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
