#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The stereogram authors
# SPDX-License-Identifier: MIT

# Installs, from Debian's packages, what building, running and testing the
# program need, on Debian 12 or 13. Does nothing when everything is there
# already.
set -euo pipefail

packages=(
    # build
    build-essential cmake g++ make ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev qt6-base-dev libxcb1-dev
    # the second compiler, which builds the sanitizer build; its sanitizer and
    # libFuzzer runtimes are named by its version (below)
    clang
    # the icon's larger sizes, rendered from its drawing
    librsvg2-bin
    # run: the Japanese faces of the window's texts, the preferred one and its
    # fallbacks, and an X server for machines without a display
    fonts-horai-umefont fonts-morisawa-bizud-gothic fonts-vlgothic fonts-ipafont-gothic xvfb x11-utils imagemagick
    # end-to-end tests: a real window manager and tools that drive it like a person;
    # and the window managers where the frame's place is checked as well, one
    # of each kind: telling their frame before the map, only after, or without EWMH
    openbox xdotool wmctrl fluxbox fvwm awesome icewm xfwm4 metacity twm
    # the Debian package and the desktop files: build them and check them as Debian does
    # (its own tests with autopkgtest among them),
    # twice over for reproducibility, every file's licence, and the scalable icon
    # against the SVG 1.1 DTD
    dpkg-dev debhelper file lintian devscripts diffoscope-minimal faketime desktop-file-utils appstream reuse autopkgtest
    libxml2-utils w3c-sgml-lib
    # the screen-reader check: AT-SPI's buses and its client library for Python
    at-spi2-core gir1.2-atspi-2.0 python3-gi
    # robustness checks: memcheck, fontconfig's tools and a face without Japanese,
    # prlimit, D-Bus's autolaunch and a bus of the tests' own, ss to see a connection wait for
    # a stopped X server; and the format check
    valgrind fontconfig fonts-dejavu-core util-linux dbus-x11 dbus-daemon dbus-bin iproute2 clang-format
    # static analysis with the project's own checks, and the coverage map on request
    clang-tidy clazy gcovr
    # locales the terminal lines are checked in: Japanese in UTF-8 and EUC-JP,
    # English in UTF-8 and ISO-8859-1; and relays to the X server
    locales socat
)

# The locales, as "name codeset" lines of /etc/locale.gen, and as `locale -a`
# names them.
locales=("ja_JP.UTF-8 UTF-8" "ja_JP.EUC-JP EUC-JP" "en_US.UTF-8 UTF-8" "en_US ISO-8859-1")
locale_names=(ja_JP.utf8 ja_JP.eucjp en_US.utf8 en_US)
generate_locales() {
    local available missing=0 name line
    available=$(locale -a 2>/dev/null)
    for name in "${locale_names[@]}"; do
        grep -qx "$name" <<<"$available" || missing=1
    done
    [ "$missing" = 0 ] && return 0
    for line in "${locales[@]}"; do
        grep -qx "$line" /etc/locale.gen 2>/dev/null || echo "$line" >>/etc/locale.gen
    done
    echo "install-deps: generating locales"
    locale-gen >/dev/null
}

installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

# The major version of the clang that `clang` brings (14 on Debian 12, 19 on
# 13): the installed one's, else the one apt would install.
clang_version() {
    local depends
    if installed clang; then
        depends=$(dpkg-query -W -f='${Depends}' clang)
    else
        depends=$(apt-cache depends clang 2>/dev/null | sed -n 's/^ *Depends: //p')
    fi
    grep -o -m1 -E '\bclang-[0-9]+\b' <<<"$depends" | head -n 1 | cut -d- -f2
}

missing_packages() {
    local p
    missing=()
    for p in "${packages[@]}"; do
        installed "$p" || missing+=("$p")
    done
}

missing_packages
version=$(clang_version || true)
if [ -n "$version" ] && ! installed "libclang-rt-$version-dev"; then
    missing+=("libclang-rt-$version-dev")
fi
if [ ${#missing[@]} -gt 0 ] || [ -z "$version" ]; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "install-deps: missing packages: ${missing[*]:-the clang runtimes}; run this as root, or install them first" >&2
        exit 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    version=$(clang_version || true)
    if [ -z "$version" ]; then
        echo "install-deps: apt offers no clang here" >&2
        exit 1
    fi
    packages+=("libclang-rt-$version-dev")
    missing_packages
    echo "install-deps: installing ${missing[*]}"
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
if ! generate_locales; then
    echo "install-deps: could not generate the locales ${locales[*]}; run this as root" >&2
    exit 1
fi
