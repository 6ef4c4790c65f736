#!/usr/bin/env bash
# Fails when a C++ file of the tree differs from what clang-format 14 makes of it under
# the tree's .clang-format. Fix with: git ls-files '*.cpp' '*.h' | xargs clang-format -i
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format-14 --dry-run --Werror
