# The two entry points: `make play` and `make test`. Both install missing packages first.
.PHONY: play test build deps bench clean

# Tests never need a sound device (without one SDL falls back to ALSA and stalls at quit).
TEST_ENV = SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

deps:
	@bash scripts/deps

# The game alone, quiet unless the build fails.
build: deps
	@cmake --preset release >/dev/null
	@out=$$(cmake --build --preset release --target ringfight 2>&1) || { printf '%s\n' "$$out" >&2; exit 1; }

# The game in its window. It says in one line where its save and its log live; the notes meant
# for developers go to that log only, unless RINGFIGHT_VERBOSE=1 (or --verbose) asks for them here.
play: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then echo "make play: no display found (DISPLAY is not set); run it on a desktop or under Xvfb." >&2; exit 1; fi
	@./build/release/ringfight

test: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release
	@$(TEST_ENV) ctest --preset release
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan
	@$(TEST_ENV) ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp UBSAN_OPTIONS=print_stacktrace=1 ctest --preset asan

bench: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release --target ringfight ringfight_bench
	@$(TEST_ENV) ./build/release/ringfight_bench

clean:
	rm -rf build
