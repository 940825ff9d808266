# Sourced by the reference tests: installs the pinned npm package $2 into the folder $1 unless it
# is there already; without node and npm the test is skipped (exit 77).
npm_package() {
    local dir=$1 package=$2
    if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
        echo "node or npm is missing: skipped"
        exit 77
    fi
    [ "$(cat "$dir/installed" 2>/dev/null)" = "$package" ] && return 0
    rm -rf "$dir"
    mkdir -p "$dir"
    npm install --prefix "$dir" --no-audit --no-fund --no-save --cache "$dir/cache" \
        "$package" >"$dir/install.log" 2>&1 || { cat "$dir/install.log"; exit 1; }
    echo "$package" >"$dir/installed"
}
