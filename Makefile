# Everything a user types. `make run` and `make test` install what is missing first.
BUILD_DIR ?= build
PREFIX ?= /opt/quorvel
DESTDIR ?=
JOBS ?= $(shell nproc)
# Cache entries for the build folder (applied again when given), e.g. CMAKE_FLAGS="-DQUORVEL_WERROR=ON".
CMAKE_FLAGS ?=

.PHONY: all deps configure build programs test test-tsan run stop install package bench db-start db-stop db-reset clean

all: build

deps:
	@scripts/install-deps

configure:
	@{ [ -f $(BUILD_DIR)/build.ninja ] && [ -z "$(CMAKE_FLAGS)" ]; } || \
		cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_INSTALL_PREFIX=$(PREFIX) $(CMAKE_FLAGS)

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# Only the programs `make run` starts, and the files they read.
programs: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target programs

test: deps build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# The threaded parts (modem link, AT session, simulator) under ThreadSanitizer, in a build folder
# of their own; any report fails the run.
TSAN_DIR ?= build-tsan
TSAN_TESTS = TBFGSMModemClientTest TermiosLinkTest ModemClientSimTest ModemSimDialogueTest ModemSimMisbehaviourTest
test-tsan: deps
	@[ -f $(TSAN_DIR)/build.ninja ] || cmake -S . -B $(TSAN_DIR) -G Ninja -DQUORVEL_SANITIZE=thread \
		-DQUORVEL_BUILD_GUI=OFF -DQUORVEL_BUILD_BENCH=OFF -DQUORVEL_LIBFUZZER=OFF
	cmake --build $(TSAN_DIR) -j $(JOBS) --target quorvel-modem-sim $(TSAN_TESTS)
	cd $(TSAN_DIR) && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
		ctest --output-on-failure -j $(JOBS) -R "^($$(echo $(TSAN_TESTS) | tr ' ' '|'))$$"

run: deps programs
	@scripts/run start

stop:
	@scripts/run stop

install: build
	DESTDIR=$(DESTDIR) cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# A .deb of the home-folder layout under /opt/quorvel, in $(BUILD_DIR)/package/.
package: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target programs quorvel_unit_file quorvel_changelog
	@cd $(BUILD_DIR) && cpack -G DEB -B package
	@ls $(BUILD_DIR)/package/*.deb

# Every benchmark of bench/, run once, in one table (bench/README.md).
bench: deps configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target benchmarks
	@scripts/db start >/dev/null
	@scripts/bench $(BUILD_DIR)/bench

db-start:
	@scripts/db start
db-stop:
	@scripts/db stop
db-reset:
	@scripts/db reset

clean:
	rm -rf $(BUILD_DIR)
