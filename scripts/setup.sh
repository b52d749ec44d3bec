#!/usr/bin/env bash
# Installs every Debian package the build and the tests need, and keeps the
# engine's ports 46000-46999 out of the ephemeral range. Safe to run again.
#   --benchmark  also what scripts/bench-audio.sh compares against: JACK2's
#                server and its headers (its client is built where they are);
#                the benchmark runs without them and says so
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  juce-modules-source juce-tools
  libspdlog-dev libfmt-dev libboost-dev libconcurrentqueue-dev liblz4-dev zlib1g-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libcurl4-openssl-dev
  libasound2-dev libfreetype-dev libfontconfig1-dev
  libx11-dev libxcomposite-dev libxcursor-dev libxext-dev libxinerama-dev libxrandr-dev libxrender-dev
  libgl-dev libvorbis-dev libflac-dev
  fst-dev xvfb xauth xdg-utils util-linux iproute2 procps socat
  python3-fontforge fonts-roboto-unhinted fonts-font-awesome
  python3-scipy
  ardour ladspa-sdk
  clang
  libfuzzer-14-dev
)
if [ "${1:-}" = "--benchmark" ]; then
  packages+=(jackd2 libjack-jackd2-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The engine's ports out of the kernel's ephemeral range (one line says how it went).
"$(dirname "$0")/reserve-engine-ports.sh"
