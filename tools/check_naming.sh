#!/usr/bin/env bash
# Checks the naming rule (CONTRIBUTING.md) over every source file of the programs with clang-tidy
# and the project's .clang-tidy; names each misnamed identifier and fails if there is one.
#   bash tools/check_naming.sh [BUILD_DIR]     (a configured build folder; default build/)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
if [ ! -f "$build/compile_commands.json" ]; then
    echo "check_naming: $build/compile_commands.json is missing: configure $build first" >&2
    exit 2
fi
# Only the files of src/: tests name their fixtures as GoogleTest wants them.
log=$(mktemp)
status=0
run-clang-tidy -p "$build" -j"$(nproc)" -quiet "^$PWD/src/" >"$log" 2>&1 || status=$?
# One line per finding (a header reached from several files is named once), without colours.
errors=$(sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E '^[^ ]+:[0-9]+:[0-9]+: error: ' | sort -u || true)
if [ "$status" -ne 0 ]; then
    if [ -n "$errors" ]; then
        echo "$errors"
    else
        cat "$log" # the check itself failed: show why
    fi
    rm -f "$log"
    echo "check_naming: names outside the rule (see above)" >&2
    exit 1
fi
rm -f "$log"
echo "check_naming: every name follows the rule"
