# The two entry points: `make play` and `make test`. Both install missing packages first.
# The browser build: `make web` (into build/web), `make serve` (on 127.0.0.1), `make web-test`.
# `make install` puts the game, its data, its desktop entry and icon under PREFIX (default ~/.local).
.PHONY: play no-display-check test build deps bench clean web serve web-test install

# Tests never need a sound device (without one SDL falls back to ALSA and stalls at quit), and
# keep no rasterised pictures in the user's cache folder.
TEST_ENV = SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy RINGFIGHT_CACHE=

deps:
	@bash scripts/deps

# The game alone, quiet unless the build fails.
build: deps
	@cmake --preset release >/dev/null
	@out=$$(cmake --build --preset release --target ringfight 2>&1) || { printf '%s\n' "$$out" >&2; exit 1; }

# The game in its window. It says in one line where its save and its log live; the notes meant
# for developers go to that log only, unless RINGFIGHT_VERBOSE=1 (or --verbose) asks for them here.
# The display is looked for first: without one there is nothing to build for.
play: no-display-check
	@$(MAKE) --no-print-directory build
	@./build/release/ringfight

no-display-check:
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then echo "make play: no display found (DISPLAY is not set); run it on a desktop or under Xvfb." >&2; exit 1; fi

# The game, its data, its desktop entry and icon under PREFIX (bin/, share/ringfight/,
# share/applications/, share/icons/).
PREFIX ?= $(HOME)/.local
install: build
	@cmake --install build/release --prefix "$(PREFIX)" --strip
	@command -v update-desktop-database >/dev/null && update-desktop-database -q "$(PREFIX)/share/applications" || true
	@command -v gtk-update-icon-cache >/dev/null && gtk-update-icon-cache -q -t "$(PREFIX)/share/icons/hicolor" || true
	@echo "Ring Fight is installed: $(PREFIX)/bin/ringfight"

# Tests build what they run (the game, the tests and the tools they start), not the benchmarks.
TEST_TARGETS = --target ringfight_tests ringfight

test: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release $(TEST_TARGETS)
	@$(TEST_ENV) ctest --preset release
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan $(TEST_TARGETS)
	@$(TEST_ENV) ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp UBSAN_OPTIONS=print_stacktrace=1 ctest --preset asan
	@bash scripts/fuzz 10

# The micro-benchmarks, then the figures a player feels beside their goals and floors (these
# start an Xvfb of their own for the window figures).
bench: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release --target ringfight ringfight-sim ringfight_bench ringfight_feel ringfight_empty_window
	@$(TEST_ENV) ./build/release/ringfight_bench
	@echo
	@./build/release/ringfight_feel

# emcc's optimised links run acorn and terser from Debian's node packages.
WEB_ENV = NODE_PATH=/usr/share/nodejs
SERVE_HOST ?= 127.0.0.1
SERVE_PORT ?= 8080
# SERVE_HTTPS=1: https, with a certificate openssl makes on the spot (a phone on the network needs a
# secure origin for the offline copy and the install; see the README).
SERVE_HTTPS ?=

web:
	@bash scripts/deps web
	@bash scripts/web-libs
	@$(WEB_ENV) cmake --preset web >/dev/null
	@$(WEB_ENV) cmake --build --preset web

serve: web
	@/usr/bin/python3 web/serve.py --host $(SERVE_HOST) --port $(SERVE_PORT) $(if $(SERVE_HTTPS),--https)

# Builds the browser version and plays it in headless chromium on a phone-sized screen.
web-test:
	@bash scripts/deps web-test
	@$(MAKE) --no-print-directory web
	@node tests/web/run.mjs

clean:
	rm -rf build
