# The two entry points: `make play` and `make test`. Both install missing packages first.
.PHONY: play test build deps bench clean

export SDL_AUDIODRIVER ?= dummy

deps:
	@bash scripts/deps

build: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release

play: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then echo "make play: no display found (DISPLAY is not set); run it on a desktop or under Xvfb." >&2; exit 1; fi
	@SDL_AUDIODRIVER= ./build/release/ringfight

test: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release
	@SDL_VIDEODRIVER=dummy ctest --preset release
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan
	@SDL_VIDEODRIVER=dummy ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp UBSAN_OPTIONS=print_stacktrace=1 ctest --preset asan

bench: build
	@./build/release/ringfight_bench

clean:
	rm -rf build
