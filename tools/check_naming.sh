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
# One line per misnamed identifier (a header reached from several files is named once).
grep -E 'error: invalid case style' "$log" | sort -u || true
if [ "$status" -ne 0 ]; then
    if ! grep -q 'error: invalid case style' "$log"; then
        cat "$log" # the check itself failed: show why
    fi
    rm -f "$log"
    echo "check_naming: names outside the rule (see above)" >&2
    exit 1
fi
rm -f "$log"
echo "check_naming: every name follows the rule"
