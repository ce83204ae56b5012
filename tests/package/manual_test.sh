#!/usr/bin/env bash
# The manual page renders without a single warning: manual_test.sh path/to/numberdrome.6
set -u
page=$1
if ! command -v groff >/dev/null; then
    echo "SKIP: no groff"
    exit 77
fi
warnings=$(groff -man -ww -z "$page" 2>&1) || { echo "FAIL: groff failed: $warnings"; exit 1; }
if [[ -n $warnings ]]; then
    echo "FAIL: groff warns:"
    echo "$warnings"
    exit 1
fi
# Every section a reader looks for is there.
text=$(groff -man -Tascii -P-cbou "$page" 2>/dev/null)
for section in NAME SYNOPSIS OPTIONS KEYS SETTINGS "DATA FILES" "DATA BASE MENU" "EXIT STATUS" \
    ENVIRONMENT FILES; do
    grep -q "^$section\$" <<<"$text" || { echo "FAIL: no section $section"; exit 1; }
done
echo "the manual renders cleanly"
