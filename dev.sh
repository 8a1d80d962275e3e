#!/usr/bin/env bash
# Set-up, build, tests and start of Tarvio on a Debian machine.
#   bash dev.sh test   installs the packages, builds everything and runs every test
#   bash dev.sh run    installs the packages, builds and starts the main program
set -euo pipefail
cd "$(dirname "$0")"

# libcurl and libarchive are loaded at their first use, not linked: their -dev packages
# bring the headers and, as their dependencies, the libraries the programs load.
PACKAGES=(g++ cmake ninja-build pkg-config qt6-base-dev libsqlite3-dev libcurl4-openssl-dev
  libarchive-dev libsodium-dev libfmt-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation fonts-urw-base35 qt6-translations-l10n poppler-utils
  python3 python3-pyftpdlib python3-openssl)

install_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
  fi
}

build() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j "$(nproc)"
}

case "${1:-}" in
  test)
    install_packages
    build
    QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j "$(nproc)" --timeout 300
    ;;
  run)
    install_packages
    build
    # The data folder the program offers at its first start.
    mkdir -p build/shell/Datos
    cd build/shell && exec ./tarvio
    ;;
  *)
    echo "usage: bash dev.sh test | run" >&2
    exit 2
    ;;
esac
