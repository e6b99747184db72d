#!/usr/bin/env bash
# Installs what is missing, builds the program (Release) and starts it in its program folder
# run/, which holds Source/User.db with an empty user table (so the first start needs no login).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOLVARI_TESTS=OFF -DTOLVARI_BENCH=OFF >/dev/null
cmake --build "$build" --target tolvari tolvari_setup
mkdir -p run
"$build/src/app/tolvari_setup" run
cd run
exec "../$build/src/app/tolvari" "$@"
