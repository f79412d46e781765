#!/usr/bin/env bash
# The menu entry and the AppStream description pass their validators
# (skipped, exit 77, where scripts/package has not installed them).
set -euo pipefail
# Usage: packaging_valid.sh DESKTOP_FILE METAINFO_FILE
command -v desktop-file-validate >/dev/null && command -v appstreamcli >/dev/null || exit 77
desktop-file-validate "$1"
appstreamcli validate --no-net "$2"
echo "packaging files valid"
