# Sourced by the reference tests, or run as `bash npm_package.sh DIR PACKAGE`: installs the
# pinned npm package $2 into the folder $1 unless it is there already; without node and npm the
# test is skipped (exit 77).
npm_package() {
    local dir=$1 package=$2
    if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
        echo "node or npm is missing: skipped"
        exit 77
    fi
    [ "$(cat "$dir/installed" 2>/dev/null)" = "$package" ] && return 0
    # Node trusts only its own certificates; the system's are those every other tool here
    # trusts (a proxy's among them), so they are added where nothing else names any.
    if [ -z "${NODE_EXTRA_CA_CERTS:-}" ] && [ -r /etc/ssl/certs/ca-certificates.crt ]; then
        export NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt
    fi
    rm -rf "$dir"
    mkdir -p "$dir"
    npm install --prefix "$dir" --no-audit --no-fund --no-save --cache "$dir/cache" \
        "$package" >"$dir/install.log" 2>&1 || { cat "$dir/install.log"; exit 1; }
    echo "$package" >"$dir/installed"
}

# Run as a script: install and end.
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    npm_package "$1" "$2"
fi
