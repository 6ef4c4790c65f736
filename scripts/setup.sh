#!/usr/bin/env bash
# Installs what building and testing bmunpack needs on Debian 12. Safe to run again:
# it only installs packages that are missing or out of date.
set -euo pipefail

packages=(
    cmake g++ make pkg-config
    libwxgtk3.2-dev libgtest-dev
    libgtk-3-dev     # GTK itself, for the toolkit's shutdown (app/ToolkitShutdown.h)
    xvfb xauth openbox x11-utils imagemagick
    libexpat1        # the security update: older builds overflow the stack on entity chains
    libexpat1-dev    # the descriptor is read with expat directly
    zlib1g-dev       # entries are inflated with zlib; the hostile-pack tests write zip archives with it
    libdeflate-dev   # the entries' checksums (core/Crc32.h)
    clang            # the fuzz targets (scripts/fuzz.sh)
    libclang-rt-14-dev  # libFuzzer and the sanitizer runtimes for clang
    clang-format-14  # the layout check (scripts/check-format.sh)
    unzip
    libarchive-tools
    time
    python3          # the benchmark's pack maker
)

source "$(dirname "$0")/packages.sh"
mapfile -t missing < <(missing_packages "${packages[@]}")

# libexpat1 is on every image but may be behind the archive's security update.
upgradable=$(apt list --upgradable 2>/dev/null | grep -c '^libexpat1/' || true)

if [ ${#missing[@]} -gt 0 ] || [ "$upgradable" -gt 0 ] || [ ! -e /usr/include/wx-3.2/wx/wx.h ]; then
    install_packages "${packages[@]}"
fi
