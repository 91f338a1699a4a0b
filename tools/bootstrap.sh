#!/usr/bin/env bash
# Installs what is missing (Debian 12, as root), builds, then runs the configurator or every test.
#   bash tools/bootstrap.sh run [quillon arguments]    (e.g. --home DIR, --version)
#   bash tools/bootstrap.sh test
# Each purpose has a build folder of its own, configured with every option spelled out, so that
# one command never inherits the other's settings: build-run/ for run, build/ (Debug, with tests
# and benchmarks), build-asan/ and build-fuzz/ for test.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-run}
shift || true

# What the commands use, and why (README, "Troubleshooting"):
packages=(
    build-essential cmake ninja-build pkg-config # compiler and build
    qt6-base-dev qt6-base-dev-tools libgl1-mesa-dev # Qt 6 Core, Xml, Network, Widgets, Test
    libmosquitto-dev                                # MQTT topic rules
    libssl-dev                                      # OpenSSL 3 (OPC UA security)
    libexpat1-dev                                   # expat (fast reading of large project files)
    xvfb xauth fonts-dejavu-core                    # a virtual display and a font for windows
)
if [ "$mode" = test ]; then
    packages+=(
        libgtest-dev libgmock-dev libbenchmark-dev # GoogleTest, Google Benchmark
        git clang-format                           # the format check (over the files git tracks)
        clang-tidy python3                         # the naming check (tools/check_naming.sh)
        clang libclang-rt-14-dev                   # libFuzzer and the sanitizer runtimes
        iproute2                                   # loopback tests of the update path
    )
fi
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
build() { # dir, cmake args...
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja "$@" >/dev/null && cmake --build "$dir" -j"$jobs"
}

case "$mode" in
run)
    build build-run -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLON_SANITIZE=OFF -DQUILLON_FUZZ=OFF \
        -DQUILLON_TESTS=OFF -DQUILLON_BENCH=OFF
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
        echo "No display: starting the configurator on a virtual one (xvfb-run); nothing appears on" \
            "this screen. Stop it with Ctrl+C."
        exec xvfb-run -a build-run/bin/quillon "$@"
    fi
    exec build-run/bin/quillon "$@"
    ;;
test)
    # Leaks are not looked for in the tests (Qt keeps some allocations to the end on purpose),
    # nor where the sanitizer cannot look (a chroot without access to the threads in /proc).
    export ASAN_OPTIONS=detect_leaks=0
    # Every stage runs, whatever the one before it did; the summary at the end says which failed.
    stages=()
    failed=0
    stage() { # name, command...
        local name=$1
        shift
        echo
        echo "== $name"
        if "$@"; then
            stages+=("passed  $name")
        else
            stages+=("FAILED  $name")
            failed=1
        fi
    }
    counts=$(mktemp)
    ctest_in() { # build dir
        local log
        log=$(mktemp)
        (cd "$1" && QT_QPA_PLATFORM=offscreen UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
            ctest --output-on-failure --no-tests=error -j"$jobs") 2>&1 | tee "$log"
        local status=${PIPESTATUS[0]}
        # "100% tests passed, 0 tests failed out of 663": keep the two numbers for the last line.
        sed -n 's/.*tests passed, \([0-9]*\) tests\{0,1\} failed out of \([0-9]*\).*/\2 \1/p' "$log" >>"$counts"
        rm -f "$log"
        return "$status"
    }
    format_check() {
        git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
    }
    tests() {
        build build -DCMAKE_BUILD_TYPE=Debug -DQUILLON_SANITIZE=OFF -DQUILLON_FUZZ=OFF \
            -DQUILLON_TESTS=ON -DQUILLON_BENCH=ON && ctest_in build
    }
    sanitizer_tests() {
        build build-asan -DCMAKE_BUILD_TYPE=Debug -DQUILLON_SANITIZE=ON -DQUILLON_FUZZ=OFF \
            -DQUILLON_TESTS=ON -DQUILLON_BENCH=OFF && ctest_in build-asan
    }
    fuzz_runs() { # a short run of each target over its seeds
        build build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DQUILLON_SANITIZE=OFF -DQUILLON_FUZZ=ON -DQUILLON_TESTS=OFF -DQUILLON_BENCH=OFF || return 1
        local status=0 target corpus leaks=1
        # The fuzz runs look for leaks too, where the sanitizer can.
        local probe
        probe=$(ASAN_OPTIONS= build-fuzz/bin/fuzz_par_gen -runs=1 2>&1 </dev/null || true)
        case "$probe" in
        *"LeakSanitizer has encountered a fatal error"*)
            echo "(leak detection is not available on this machine: the fuzz runs skip it)"
            leaks=0
            ;;
        esac
        for target in par_gen opc_ua_client mqtt_set_topic bank_reader table_files language_file update_parameters par_gen_window ua_binary ua_secure; do
            corpus=$(mktemp -d)
            seeds=()
            [ -d fuzz/seeds/$target ] && seeds=(fuzz/seeds/$target)
            echo -n "fuzz_$target: "
            if ASAN_OPTIONS=detect_leaks=$leaks build-fuzz/bin/fuzz_$target -max_total_time=15 \
                -dict=fuzz/image.dict -artifact_prefix="$corpus/" "$corpus" "${seeds[@]}" >"$corpus.log" 2>&1; then
                tail -n 1 "$corpus.log"
            else
                status=1
                echo "FAILED"
                tail -n 40 "$corpus.log"
            fi
            rm -rf "$corpus" "$corpus.log"
        done
        return $status
    }
    stage "Formatting" format_check
    stage "Build and tests" tests
    stage "Naming rule" bash tools/check_naming.sh build
    stage "Build and tests with AddressSanitizer and UndefinedBehaviorSanitizer" sanitizer_tests
    stage "Fuzz targets" fuzz_runs
    echo
    echo "== Summary"
    printf '%s\n' "${stages[@]}"
    # Both test runs together, on a line of its own.
    awk '{ total += $1; bad += $2 } END { printf "ctest: %d passed, %d failed\n", total - bad, bad }' "$counts"
    rm -f "$counts"
    exit $failed
    ;;
*)
    echo "usage: bash tools/bootstrap.sh run [quillon arguments] | test" >&2
    exit 2
    ;;
esac
