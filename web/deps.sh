# Sourced by ./run: what the browser build needs, from Debian alone. The compiler and the browser are
# Debian packages; SDL2, Dear ImGui, Recast/Detour and SQLite come from Debian's source packages (the
# browser cannot use the desktop's shared libraries), built once into build-wasm-deps/.
WEB_PACKAGES=(emscripten chromium dpkg-dev tcl gcc make libsdl2-dev nlohmann-json3-dev libglm-dev
              libfmt-dev libcli11-dev libstb-dev fonts-dejavu-core googletest)
WEB_SOURCES=(libsdl2 imgui recastnavigation sqlite3)
WEB_DEPS="$ROOT/build-wasm-deps"
# emcc loads its JavaScript tools from Debian's node modules.
export NODE_PATH=/usr/share/nodejs

web_sudo() { if [ "$(id -u)" -ne 0 ]; then sudo "$@"; else "$@"; fi; }

web_install_packages() {
    local missing=()
    for p in "${WEB_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    # Node.js may come from elsewhere than Debian (emscripten itself needs only node).
    command -v npm >/dev/null || missing+=(npm)
    if [ ${#missing[@]} -gt 0 ]; then
        echo "run: installing ${missing[*]}"
        web_sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive web_sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}

# apt-get source reads deb-src entries; the machine may list only binary ones.
web_ensure_deb_src() {
    if grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then return 0; fi
    echo "run: adding a deb-src entry for Debian's source packages"
    local suite
    suite="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
    web_sudo tee /etc/apt/sources.list.d/zoo-deb-src.sources >/dev/null <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $suite $suite-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    web_sudo apt-get update -qq
}

web_sources() {
    mkdir -p "$WEB_DEPS/src"
    local need=()
    for s in "${WEB_SOURCES[@]}"; do
        [ -n "$(web_src_dir "$s")" ] || need+=("$s")
    done
    [ ${#need[@]} -eq 0 ] && return 0
    web_ensure_deb_src
    echo "run: fetching the source packages ${need[*]}"
    (cd "$WEB_DEPS/src" && apt-get source -qq "${need[@]}" >/dev/null 2>&1) ||
        (cd "$WEB_DEPS/src" && apt-get source -q "${need[@]}")
}

web_src_dir() { compgen -G "$WEB_DEPS/src/$1-[0-9]*" | head -n 1; }

web_deps() {
    web_install_packages
    web_sources
    local d="$WEB_DEPS"
    if [ ! -f "$d/sdl2/lib/libSDL2.a" ]; then
        echo "run: building SDL2 for the browser (once)"
        local sdl_src checks=()
        sdl_src="$(web_src_dir libsdl2)"
        # The answers of SDL2's configure, kept for this source and compiler (see the file).
        if grep -qxF "# for $(basename "$sdl_src") with $(emcc --version | head -n 1)" "$ROOT/web/sdl2-checks.cmake"
        then
            checks=(-C "$ROOT/web/sdl2-checks.cmake")
        fi
        emcmake cmake "${checks[@]}" -S "$sdl_src" -B "$d/sdl2-build" -DCMAKE_BUILD_TYPE=Release \
            -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
            -DCMAKE_INSTALL_PREFIX="$d/sdl2" >"$d/sdl2.log" 2>&1 &&
            cmake --build "$d/sdl2-build" -j "$JOBS" >>"$d/sdl2.log" 2>&1 &&
            cmake --install "$d/sdl2-build" >>"$d/sdl2.log" 2>&1 ||
            { echo "run: SDL2 for the browser failed to build; see $d/sdl2.log" >&2; return 1; }
        rm -rf "$d/sdl2-build"
    fi
    if [ ! -f "$d/sqlite/sqlite3.c" ]; then
        echo "run: making SQLite's single-file source (once)"
        mkdir -p "$d/sqlite-build" "$d/sqlite"
        (cd "$d/sqlite-build" && "$(web_src_dir sqlite3)/configure" --disable-tcl >"$d/sqlite.log" 2>&1 &&
            make sqlite3.c >>"$d/sqlite.log" 2>&1) ||
            { echo "run: SQLite's source failed to build; see $d/sqlite.log" >&2; return 1; }
        cp "$d/sqlite-build/sqlite3.c" "$d/sqlite-build/sqlite3.h" "$d/sqlite/"
        rm -rf "$d/sqlite-build"
    fi
    ln -sfn "$(web_src_dir imgui)" "$d/imgui"
    ln -sfn "$(web_src_dir recastnavigation)" "$d/recast"
    # Only the header-only libraries, so no other host header reaches the browser's compiler.
    mkdir -p "$d/headers"
    for h in nlohmann glm fmt CLI stb; do ln -sfn "/usr/include/$h" "$d/headers/$h"; done
}

# web_build BUILD_DIR SITE_DIR [cmake args...]: the game as static files in SITE_DIR.
web_build() {
    local dir="$1" site="$2"
    shift 2
    if [ ! -f "$dir/CMakeCache.txt" ]; then
        emcmake cmake -S . -B "$dir" -DZOO_WEB_DEPS="$WEB_DEPS" -DZOO_BENCH=OFF -DZOO_WEB_SITE="$site" "$@" \
            >/dev/null
    fi
    cmake --build "$dir" -j "$JOBS" --target zoo_site
}
