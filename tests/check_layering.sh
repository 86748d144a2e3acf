#!/usr/bin/env bash
# The layers as the include lines show them, where the build's include roots cannot see:
#  - only engine/platform includes SDL (a system header);
#  - inside the engine (one library) each module includes only the modules its row in the table
#    below names, besides its own headers.
# It first checks itself on a made-up tree that breaks both rules.
set -euo pipefail
root="$1"

# module: the modules it may include. Each row names only modules of the rows above it, so the
# modules form layers and no two of them depend on each other.
TABLE='
base:
math:
image:    base
storage:  base
scene:    base math
input:    base math
physics:  base math scene
audio:    base scene
render:   base math image scene
anim:     base math scene
tween:    base math scene
vcam:     base math scene render
ui:       base math scene input render tween
paint:    base math scene input physics render
assets:   base image scene render audio
platform: base math image input render audio
runtime:  base scene assets audio input paint physics render tween ui vcam
'

declare -A allowed
declare -a order=()

read_table() {
    local module deps dep
    while IFS=: read -r module deps; do
        module="${module// /}"
        [ -n "$module" ] || continue
        read -ra deps <<<"$deps"
        for dep in "${deps[@]}"; do
            if [ -z "${allowed[$dep]+set}" ]; then
                echo "layer table: $module may include $dep, which is not in a row above it"
                return 1
            fi
        done
        allowed[$module]=" ${deps[*]} "
        order+=("$module")
    done <<<"$TABLE"
}

# Prints every break of the rules under $1 and fails when there is one.
check_tree() {
    local tree="$1" failed=0 bad dir module file line target
    bad=$(grep -rnE '#include *[<"]SDL' "$tree"/engine "$tree"/sdk "$tree"/game "$tree"/app \
            --include='*.h' --include='*.cpp' 2>/dev/null | grep -v "^$tree/engine/platform/" || true)
    if [ -n "$bad" ]; then
        echo "SDL included outside engine/platform:"
        echo "$bad"
        failed=1
    fi
    for dir in "$tree"/engine/*/; do
        module=$(basename "$dir")
        if [ -z "${allowed[$module]+set}" ]; then
            echo "engine/$module has no row in the layer table of $0"
            failed=1
            continue
        fi
        while IFS=: read -r file line target; do
            [[ "$target" =~ [\<\"]engine/([A-Za-z0-9_]+)/ ]] && target="${BASH_REMATCH[1]}"
            if [ "$target" != "$module" ] && [[ "${allowed[$module]}" != *" $target "* ]]; then
                echo "${file#"$tree"/}:$line: engine/$module includes engine/$target;" \
                     "it may include only [${allowed[$module]}]"
                failed=1
            fi
        done < <(grep -rnE '^\s*#\s*include\s*[<"]engine/[A-Za-z0-9_]+/' "$dir" \
                    --include='*.h' --include='*.cpp' || true)
    done
    return $failed
}

self_check() {
    local tree="$1" out
    mkdir -p "$tree"/engine/scene "$tree"/engine/ui "$tree"/engine/stray "$tree"/game
    printf '#include "engine/base/Log.h"\n#include "engine/ui/Canvas.h"\n' >"$tree"/engine/scene/Up.cpp
    printf '#include "engine/scene/Component.h"\n' >"$tree"/engine/ui/Down.h
    printf '#include <SDL.h>\n' >"$tree"/game/Window.cpp
    if out=$(check_tree "$tree"); then
        echo "the layering check let a made-up tree with wrong includes through"
        return 1
    fi
    local expected
    for expected in "engine/scene/Up.cpp:2: engine/scene includes engine/ui" \
                    "engine/stray has no row" "game/Window.cpp:1:#include <SDL.h>"; do
        if [[ "$out" != *"$expected"* ]]; then
            echo "the layering check missed '$expected' in a made-up tree; it said:"
            echo "$out"
            return 1
        fi
    done
    if [[ "$out" == *"Down.h"* ]]; then
        echo "the layering check refused an allowed include in a made-up tree; it said:"
        echo "$out"
        return 1
    fi
}

read_table
made_up=$(mktemp -d)
trap 'rm -rf "$made_up"' EXIT
self_check "$made_up"
check_tree "$root"
echo "layering ok: ${#order[@]} engine modules in layers, SDL only in engine/platform"
