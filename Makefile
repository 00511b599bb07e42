# The project's commands. Each installs what it lacks, then hands over to the CMake presets.

JOBS ?= $(shell nproc)
SOURCES = $(shell find $(wildcard KOVTTRSModel host tests examples bench) -name '*.h' -o -name '*.cpp')

.PHONY: build demo client test bench sanitize format check-format tidy dependencies clean

build: dependencies
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

demo: dependencies
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target ttrs-inspect
	build/release/bin/ttrs-inspect

# Installs into the build tree, then builds and runs the client of the README against that package.
client: build
	@sed -n '/^```cpp$$/,/^```$$/p' README.md | sed '1d;$$d' | diff -u examples/client/client.cpp - \
		|| { echo 'README.md shows another client than examples/client/client.cpp' >&2; exit 1; }
	cmake --install build/release --prefix build/installed
	cmake -S examples/client -B build/client -G Ninja -DCMAKE_PREFIX_PATH=$(CURDIR)/build/installed
	cmake --build build/client
	build/client/client

test: build
	ctest --preset release -j $(JOBS) || { tools/show-failed-tests build/release release; exit 1; }

bench: dependencies
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target ttrs-bench
	build/release/bin/ttrs-bench

# The test preset turns off the sanitizer runtime's tracking of thread-local blocks. The library is opened at
# run time, so the C library allocates its thread-local block on the heap; this compiler's runtime then takes
# a block that starts 16 bytes into a page for an old C library's block behind a header, reads the heap's own
# chunk header as its bounds, and its leak check dies scanning them at the program's exit. Untracked, the block
# is scanned as the heap chunk it is, reached from the thread's table of blocks.
sanitize: dependencies
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS) || { tools/show-failed-tests build/sanitize sanitize; exit 1; }

format: dependencies
	@clang-format-14 -i $(SOURCES)

check-format: dependencies
	@clang-format-14 --dry-run --Werror $(SOURCES)

# Clang cannot read GCC's precompiled headers, so it gets a configuration without them.
tidy:
	@tools/install-dependencies clang-tidy-16
	cmake --preset release -B build/tidy -DKOV_BUILD_TESTS=OFF -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON
	run-clang-tidy-16 -quiet -p build/tidy -j $(JOBS) -extra-arg=-Wno-unknown-warning-option

dependencies:
	@tools/install-dependencies

clean:
	rm -rf build
