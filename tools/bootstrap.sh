#!/usr/bin/env bash
# Installs what is missing (Debian 12, as root), builds, then runs the configurator or every test.
#   bash tools/bootstrap.sh run [-- quillon arguments]
#   bash tools/bootstrap.sh test
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-run}
shift || true

packages=(build-essential cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools libgl1-mesa-dev
          libgtest-dev libgmock-dev libbenchmark-dev clang clang-format xvfb xauth fonts-dejavu-core
          iproute2)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The OPC UA tests run a node-opcua server: Node.js and npm, Debian's own where
# none is installed (the build installs node-opcua with npm ci into the build folder).
if [ "$mode" = test ] && { ! command -v node >/dev/null || ! command -v npm >/dev/null; }; then
    echo "Installing: nodejs npm"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends nodejs npm >/dev/null
fi

jobs=$(nproc)
build() { # dir, extra cmake args...
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
    cmake --build "$dir" -j"$jobs"
}

case "$mode" in
run)
    build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLON_TESTS=OFF -DQUILLON_BENCH=OFF
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
        echo "No display: starting on a virtual one (xvfb-run)."
        exec xvfb-run -a build/bin/quillon "$@"
    fi
    exec build/bin/quillon "$@"
    ;;
test)
    echo "== Formatting"
    git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
    echo "== Fuzz targets (a short run of each over its seeds)"
    build build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLON_FUZZ=ON \
        -DQUILLON_TESTS=OFF -DQUILLON_BENCH=OFF
    for target in par_gen opc_ua_client mqtt_set_topic bank_reader ua_binary; do
        corpus=$(mktemp -d)
        seeds=()
        [ -d fuzz/seeds/$target ] && seeds=(fuzz/seeds/$target)
        echo -n "fuzz_$target: "
        build-fuzz/bin/fuzz_$target -max_total_time=15 -dict=fuzz/image.dict "$corpus" "${seeds[@]}" 2>&1 | tail -n 1
        rm -rf "$corpus"
    done
    echo "== Build and tests"
    build build -DCMAKE_BUILD_TYPE=Debug
    status=0
    (cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs") || status=1
    echo "== Build and tests with AddressSanitizer and UndefinedBehaviorSanitizer"
    build build-asan -DCMAKE_BUILD_TYPE=Debug -DQUILLON_SANITIZE=ON -DQUILLON_BENCH=OFF
    (cd build-asan && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j"$jobs") || status=1
    exit $status
    ;;
*)
    echo "usage: bash tools/bootstrap.sh run|test" >&2
    exit 2
    ;;
esac
