# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the scripts: the Debian packages Tovik needs, and how to get them.
# shellcheck shell=bash

TOVIK_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# The package lists are read by the scripts that source this file.
# shellcheck disable=SC2034
# To build and run Tovik: Qt's Spanish texts, its Wayland platform plugin, and fonts.
TOVIK_BUILD_PACKAGES=(cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools libgl-dev
  fontconfig fonts-dejavu-core fonts-liberation2 qt6-translations-l10n qt6-wayland)
# shellcheck disable=SC2034
# To test it: GoogleTest sources, benchmarks, the MinGW cross compiler and Wine to run what it
# builds, a real X display driven through the accessibility tree, and the validators of the
# installed desktop entry and AppStream file, and the house style's checkers.
TOVIK_TEST_PACKAGES=(googletest libbenchmark-dev g++-mingw-w64-x86-64 wine wine64 xvfb xdotool
  x11-utils imagemagick dbus-daemon dbus-x11 at-spi2-core python3 python3-pyatspi
  desktop-file-utils appstream clang-format shellcheck)
# shellcheck disable=SC2034
# To make the Debian package: MinGW-w64 for the Windows helper tovik-wine-start.exe, which the
# package always has; dpkg-shlibdeps finds the libraries the program needs; lintian checks it.
TOVIK_PACKAGE_PACKAGES=(g++-mingw-w64-x86-64 dpkg-dev file lintian)

# Installs what is missing of the given packages: directly as root, through sudo otherwise;
# without either, prints the one command to run and fails.
tovik_install() {
  local missing=()
  local package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
      sudo=(sudo)
    else
      echo "Faltan paquetes. Instálalos con:" >&2
      echo "  sudo apt-get install -y ${missing[*]}" >&2
      return 1
    fi
  fi
  echo "Instalando: ${missing[*]}"
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
}

# Configures and builds one build folder: tovik_build FOLDER [cmake options...]
tovik_build() {
  local folder=$1
  shift
  cmake -S "$TOVIK_ROOT" -B "$folder" -G Ninja "$@" >/dev/null
  cmake --build "$folder" -j "$(nproc)"
}
