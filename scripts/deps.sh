#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (run as root).
set -euo pipefail
. "$(dirname "$0")/apt-install-missing.sh"

packages=(cmake ninja-build g++ pkg-config ccache juce-modules-source fst-dev
          googletest libgtest-dev libbenchmark-dev xvfb xauth libxtst-dev
          fonts-liberation openbox)

install_missing_packages "${packages[@]}"
