#!/usr/bin/env bash
# The tracked Markdown reads as prose: outside code fences, every heading has a space after its
# hashes and no line of text is indented into a code block. A code formatter run over Markdown
# breaks both.
set -euo pipefail
root="$1"
cd "$root"
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    echo "not a git checkout: skipped"
    exit 77
fi
problems=$(git ls-files -z '*.md' | xargs -0 awk '
    FNR == 1 { fence = 0 }
    /^```/ { fence = !fence; next }
    fence { next }
    /^#+[^# ]/ { print FILENAME ":" FNR ": heading without a space: " $0 }
    /^    +[^ *0-9|-]/ { print FILENAME ":" FNR ": text indented as code: " $0 }
')
if [ -n "$problems" ]; then
    echo "$problems"
    exit 1
fi
echo "the Markdown reads as prose"
