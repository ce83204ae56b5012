#!/usr/bin/env bash
# Builds numberdrome and runs it in the directory this is called from, where its data files are.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/build.sh" --target numberdrome
exec "$root/build/numberdrome" "$@"
