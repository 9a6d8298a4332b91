#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The stereogram authors
# SPDX-License-Identifier: MIT

# Installs from Debian's packages what a job needs, on Debian 12 or 13, and
# does nothing when it is there already:
#
#   bash scripts/install-deps.sh [GROUP ...]
#
# with the groups `program` (what building and running the program needs),
# `virtual-display` (what showing it needs where there is no display: an X
# server, a window manager, tools to find its window and shoot it) and `tests`
# (what the tests and checks add, clang's runtimes and the locales they are run
# in included). Without a group, all three. With --list first, it prints the
# groups' packages, one a line, and installs nothing (clang's runtimes and the
# test tools some architectures lack are not listed).
set -euo pipefail

program_packages=(
    # build: the compiler, CMake, Qt and xcb
    build-essential g++ cmake ninja-build pkg-config qt6-base-dev libxcb1-dev
    # the icon's larger sizes, rendered from its drawing
    librsvg2-bin
    # the Japanese faces of the window's texts, the preferred one and its
    # fallbacks; and xdpyinfo, to tell whether a display answers
    fonts-horai-umefont fonts-morisawa-bizud-gothic fonts-vlgothic fonts-ipafont-gothic x11-utils
)
virtual_display_packages=(
    xvfb openbox xdotool wmctrl x11-utils imagemagick
)
test_packages=(
    make libgtest-dev libgmock-dev libbenchmark-dev
    # the second compiler, which builds the sanitizer build; its sanitizer and
    # libFuzzer runtimes are named by its version (below); and llvm's
    # llvm-symbolizer, with which a sanitizer's report names functions and lines
    clang llvm
    # end-to-end tests: an X server, a real window manager and tools that drive
    # it like a person; and the window managers where the frame's place is
    # checked as well, one of each kind: telling their frame before the map,
    # only after, or without EWMH
    xvfb x11-utils imagemagick openbox xdotool wmctrl fluxbox fvwm awesome icewm xfwm4 metacity twm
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
    clang-tidy gcovr
    # the compiler cache that scripts/build.sh compiles through where it is installed
    ccache
    # locales the terminal lines are checked in: Japanese in UTF-8 and EUC-JP,
    # English in UTF-8 and ISO-8859-1; and relays to the X server
    locales socat
)
# Test tools that Debian does not build for every architecture (clazy for
# none but 64-bit ones): installed where apt offers them; the check that
# needs one says that it was skipped, and why.
where_offered_packages=(clazy)

list_only=0
if [ "${1:-}" = --list ]; then
    list_only=1
    shift
fi
groups=("$@")
[ ${#groups[@]} -gt 0 ] || groups=(program virtual-display tests)
packages=()
want_tests=0
for group in "${groups[@]}"; do
    case "$group" in
    program) packages+=("${program_packages[@]}") ;;
    virtual-display) packages+=("${virtual_display_packages[@]}") ;;
    tests) packages+=("${program_packages[@]}" "${test_packages[@]}"); want_tests=1 ;;
    *) echo "install-deps: no group $group (program, virtual-display, tests)" >&2; exit 2 ;;
    esac
done
if [ "$list_only" = 1 ]; then
    printf '%s\n' "${packages[@]}" | sort -u
    exit 0
fi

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

# What is missing of the packages asked for, in `missing`; test tools that apt
# does not offer for this architecture, in `not_offered`.
find_missing() {
    local p
    missing=()
    not_offered=()
    for p in "${packages[@]}"; do
        installed "$p" || [[ " ${missing[*]} " == *" $p "* ]] || missing+=("$p")
    done
    [ "$want_tests" = 1 ] || return 0
    version=$(clang_version || true)
    if [ -n "$version" ] && ! installed "libclang-rt-$version-dev"; then
        missing+=("libclang-rt-$version-dev")
    fi
    for p in "${where_offered_packages[@]}"; do
        installed "$p" && continue
        # A name other packages refer to is known to apt without a version to
        # install (clazy on i386): only a candidate counts.
        candidate=$(LC_ALL=C apt-cache policy "$p" 2>/dev/null | sed -n 's/^ *Candidate: //p')
        if [ -n "$candidate" ] && [ "$candidate" != "(none)" ]; then
            missing+=("$p")
        else
            not_offered+=("$p")
        fi
    done
}

find_missing
if [ ${#missing[@]} -gt 0 ] || { [ "$want_tests" = 1 ] && [ -z "$version" ]; }; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "install-deps: missing packages: ${missing[*]:-the clang runtimes}; run this as root, or install them first" >&2
        exit 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    find_missing
    if [ "$want_tests" = 1 ] && [ -z "$version" ]; then
        echo "install-deps: apt offers no clang here" >&2
        exit 1
    fi
    if [ ${#missing[@]} -gt 0 ]; then
        echo "install-deps: installing ${missing[*]}"
        apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
    fi
fi
for p in "${not_offered[@]}"; do
    echo "install-deps: apt offers no $p for $(dpkg --print-architecture); the check that needs it is skipped"
done
if [ "$want_tests" = 1 ] && ! generate_locales; then
    echo "install-deps: could not generate the locales ${locales[*]}; run this as root" >&2
    exit 1
fi
