# Front door. Each target installs what it needs (scripts/setup) and builds into its own folder under build/.
JOBS ?= $(shell nproc)
CMAKE_GEN = -G Ninja
ARGS ?=
# Without a display the tests run inside a virtual X server, so the window tests run too. Decided when the
# recipe runs, after scripts/setup has installed xvfb.
XVFB = $$(if [ -z "$$DISPLAY" ] && command -v xvfb-run >/dev/null 2>&1; then echo xvfb-run -a; fi)

.PHONY: all run test tsan bench fuzz bundle format format-check release clean setup

all: release

setup:
	@scripts/setup

release: setup
	cmake -S . -B build/release $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DPLIMSETT_TESTS=OFF
	cmake --build build/release -j $(JOBS)

bundle: release
	cmake --build build/release --target bundle -j $(JOBS)

run: bundle
	scripts/run build/release $(ARGS)

# Tests never reach a D-Bus session bus: without an address, opening the audio device makes the D-Bus client
# fork a bus launcher, and a child forked from a multi-threaded sanitizer build can deadlock in the sanitizer's
# allocator before it execs, hanging the program that waits for it.
NO_SESSION_BUS = DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/plimsett-test-bus

# Every test runs once: one that fails is a fault to find. The scripted play-throughs run the program on
# simulated time (--fixed-step), so machine load does not change what they see.
# The build fails on any compiler warning, so the tree stays free of them.
# GCC 12's sanitizer runtime takes a dynamic TLS block that happens to start 16 bytes into a page for a
# pre-2.25 glibc block and reads a bogus range from before it; the leak checker then crashes at exit
# ("Tracer caught signal 11") after a passing test. Mesa's dlopen'd drivers use dynamic TLS, so GL tests
# met it. Without the interceptor those blocks are still found: glibc allocates them with malloc and keeps
# them in each thread's vector, which the checker scans.
ASAN_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0
test: setup
	cmake -S . -B build/asan $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DPLIMSETT_SANITIZE=ON -DPLIMSETT_WERROR=ON
	cmake --build build/asan -j $(JOBS)
	cd build/asan && $(ASAN_ENV) UBSAN_OPTIONS=print_stacktrace=1 \
		LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp $(NO_SESSION_BUS) \
		$(XVFB) ctest --output-on-failure -j $(JOBS) --timeout 300

# The whole suite under ThreadSanitizer. Threaded tests are registered twice (once more under the label
# "threads"); -LE threads runs each test once. The scripted play-throughs (e2e) run in make test only. The
# suppressions name only uninstrumented libraries; the build needs them too, since it runs the bundle builder.
TSAN_ENV = TSAN_OPTIONS="halt_on_error=1 suppressions=$(CURDIR)/tests/tsan.supp" $(NO_SESSION_BUS)
tsan: setup
	cmake -S . -B build/tsan $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLIMSETT_TSAN=ON
	$(TSAN_ENV) cmake --build build/tsan -j $(JOBS)
	cd build/tsan && $(TSAN_ENV) $(XVFB) ctest --output-on-failure -j $(JOBS) -LE "threads|e2e" --timeout 1800

bench:
	@scripts/setup --bench
	cmake -S . -B build/bench $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DPLIMSETT_TESTS=OFF -DPLIMSETT_BENCH=ON
	cmake --build build/bench -j $(JOBS)
	scripts/bench build/bench

# FUZZ_SECONDS per target (default 60) or FUZZ_RUNS inputs per target, FUZZ_JOBS targets side by side (default 1),
# e.g. FUZZ_SECONDS=600 FUZZ_JOBS=4 make fuzz. Each target's corpus grows in build/fuzz/corpus from run to run.
fuzz:
	@scripts/setup --fuzz
	CC=clang CXX=clang++ cmake -S . -B build/fuzz $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLIMSETT_TESTS=OFF -DPLIMSETT_FUZZ=ON
	cmake --build build/fuzz -j $(JOBS)
	scripts/fuzz build/fuzz

format: setup
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

# Fails, naming each file and line, when make format would change a file.
format-check: setup
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

clean:
	rm -rf build
