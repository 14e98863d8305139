# Everything a user types. `make run` and `make test` install what is missing first.
BUILD_DIR ?= build
PREFIX ?= /opt/quorvel
DESTDIR ?=
JOBS ?= $(shell nproc)

.PHONY: all deps configure build test run stop install db-start db-stop db-reset clean

all: build

deps:
	@scripts/install-deps

configure:
	@[ -f $(BUILD_DIR)/build.ninja ] || cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_INSTALL_PREFIX=$(PREFIX)

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

test: deps build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

run: deps build
	@scripts/run start

stop:
	@scripts/run stop

install: build
	DESTDIR=$(DESTDIR) cmake --install $(BUILD_DIR) --prefix $(PREFIX)

db-start:
	@scripts/db start
db-stop:
	@scripts/db stop
db-reset:
	@scripts/db reset

clean:
	rm -rf $(BUILD_DIR)
