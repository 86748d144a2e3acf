#!/usr/bin/env bash
# Only engine/platform may include SDL; the other direction of the layers is caught by the
# include roots of the build, this catches what those cannot (system headers).
set -euo pipefail
root="$1"
bad=$(grep -rnE '#include *[<"]SDL' "$root"/engine "$root"/sdk "$root"/game "$root"/app \
        --include='*.h' --include='*.cpp' | grep -v "^$root/engine/platform/" || true)
if [ -n "$bad" ]; then
    echo "SDL included outside engine/platform:"
    echo "$bad"
    exit 1
fi
echo "layering ok"
