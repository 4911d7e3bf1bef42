#!/usr/bin/env bash
# Installs every Debian package the project needs. Idempotent, and quick when all is present.
# Usage: scripts/setup.sh [--bench]
set -euo pipefail

packages=(
  cmake g++ pkg-config git openssl ca-certificates ninja-build ccache
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-svg-dev qt6-l10n-tools
  # Qt Multimedia plays and records voice through GStreamer: the base and good plug-ins (WAV
  # parsing, conversion, the automatic sink) and the PulseAudio sink. Without them Qt builds no
  # player (the application then says that nothing can play).
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-pulseaudio
  libqt6opengl6-dev
  # The in-app browser and its script bridge; NSS, with which its engine verifies certificates.
  qt6-webengine-dev qt6-webengine-dev-tools qt6-webchannel-dev libnss3-dev
  # The group file disk's PDF preview.
  qt6-pdf-dev
  libsqlcipher-dev sqlcipher sqlite3
  # The user stores' key and the login ticket's sealing key live in the desktop's keyring (the
  # Secret Service) through QtKeychain. The keyring test starts GNOME Keyring on a D-Bus session
  # bus of its own (GLib's D-Bus library keeps that bus's going from ending the test).
  qtkeychain-qt6-dev gnome-keyring dbus-daemon libglib2.0-dev
  libxml2-dev libicu-dev libopencore-amrnb-dev libspdlog-dev libfmt-dev libplist-dev
  # The message tests parse bubble HTML back with xmllint, a parser we did not write.
  libxml2-utils
  zlib1g-dev libssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # clang 14 builds the fuzz tree (its libFuzzer). clang 16 builds the sanitized test tree
  # (scripts/test.sh) in about 0.7 of GCC's time (docs/performance.md); clang 14 cannot (no
  # std::source_location, no lambda captures of structured bindings).
  clang libclang-rt-14-dev clang-16 libclang-rt-16-dev
  # The linker of every tree (cmake/TovaneToolchain.cmake): much faster than GNU ld.
  lld
  fonts-wqy-zenhei xvfb xauth
  # The emoji of the smiley keyboards and the composers' text.
  fonts-noto-color-emoji
  # Driving the application by hand under Xvfb: xdotool types and taps, xwd grabs the screen.
  xdotool x11-apps
  curl
  # The fuzz corpus, the artwork and the stand-in backend's generated university are made by
  # scripts (fuzz/make_corpus.py, tools/, devserver/tools/gen_university.py).
  python3
  # The test fixture pictures are made with ImageMagick, their EXIF tag with
  # exiftool (tests/ui_framework/data/make-fixtures.sh).
  imagemagick libimage-exiftool-perl
  # The voice tests check our AMR-NB files against ffmpeg's decoder and encoder (the encoder is
  # in libavcodec-extra).
  ffmpeg libavcodec-extra
  # The tests' stores and folders are temporary: their syncs to the disk are skipped (tests/CMakeLists.txt).
  libeatmydata1
)

# `--bench`: also the peer clients bench_peers starts beside the program, and valgrind, which
# scripts/order-start-functions.sh runs a start under (the benchmark tree only; the tests never
# need them).
if [ "${1:-}" = "--bench" ]; then
  packages+=(telegram-desktop quaternion valgrind)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" = 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
