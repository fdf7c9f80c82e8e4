# Fresh-machine entry points: `make demo`, `make test` and `make install`.
BUILD   ?= build
# `make quick-test`: the tests in the build that ships (SHIPPED), without
# the sanitizers and the fast-path checks, so that the two test builds
# cover both; tests that need the checks skip there.
QUICK_BUILD ?= build-quick
# The optimised build of the two programs alone, without the sanitizers,
# for the demo and the installation. -O2 as distributions build (at -O3
# g++ 12 shows false -Wrestrict warnings on string concatenations).
PROGRAMS_BUILD ?= build-demo
SHIPPED = -DCMAKE_BUILD_TYPE=Release -DHALV_SANITIZE=OFF -DHALV_CHECK_FAST_PATHS=OFF \
          "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" "-DCMAKE_C_FLAGS_RELEASE=-O2 -DNDEBUG"
# Every build these targets make fails on a warning; a build folder made
# without the option gets it before it builds.
WERROR = -DHALV_WERROR=ON
with_werror = grep -qx 'HALV_WERROR:BOOL=ON' $(1)/CMakeCache.txt || cmake -S . -B $(1) $(WERROR)
JOBS    ?= $(shell nproc)
PREFIX  ?= /opt/halvetra
FUZZ_TIME ?= 60
PACKAGES = g++ cmake make pkg-config libgtest-dev libx11-dev libxft-dev libxrender-dev \
           libxml2-dev libxslt1-dev libxml2-utils xsltproc python3 python3-ezdxf fig2dev \
           xvfb xauth xdotool x11-apps imagemagick fonts-dejavu-core ncal \
           clang libclang-rt-14-dev view3dscene clang-format-14 acl ninja-build

.PHONY: all deps build test quick-test programs demo install fuzz fuzz-build clean

all: build

# Installs the Debian packages that are missing (only when run as root).
deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing:$$missing"; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	  else \
	    echo "Missing Debian packages:$$missing (run as root to install them)"; \
	  fi; \
	fi

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DHALV_SANITIZE=ON -DHALV_CHECK_FAST_PATHS=ON $(WERROR)

build: deps $(BUILD)/CMakeCache.txt
	@$(call with_werror,$(BUILD))
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Configured each time: a build folder made with other options is set back
# to the shipped ones.
quick-test: deps
	cmake -S . -B $(QUICK_BUILD) $(SHIPPED) $(WERROR)
	cmake --build $(QUICK_BUILD) -j $(JOBS)
	cd $(QUICK_BUILD) && ctest --output-on-failure -j $(JOBS)

$(PROGRAMS_BUILD)/CMakeCache.txt:
	cmake -S . -B $(PROGRAMS_BUILD) $(SHIPPED) $(WERROR)

programs: deps $(PROGRAMS_BUILD)/CMakeCache.txt
	@$(call with_werror,$(PROGRAMS_BUILD))
	cmake --build $(PROGRAMS_BUILD) -j $(JOBS) --target morphel ventora stage

demo: programs
	@./examples/demo.sh $(PROGRAMS_BUILD)

# Installs both programs in PREFIX/bin and the installation's files in
# PREFIX (in PREFIX/share/halvetra where PREFIX is /usr or /usr/local),
# the folder the programs are built to look in; its defaults file names the
# databases there. DESTDIR puts the whole tree under a packaging root.
install: deps $(PROGRAMS_BUILD)/CMakeCache.txt
	cmake -S . -B $(PROGRAMS_BUILD) $(WERROR) -DCMAKE_INSTALL_PREFIX="$(abspath $(PREFIX))"
	cmake --build $(PROGRAMS_BUILD) -j $(JOBS) --target morphel ventora stage
	DESTDIR="$(DESTDIR)" cmake --install $(PROGRAMS_BUILD)

# Runs every fuzz target for FUZZ_TIME seconds (clang build in build-fuzz/).
fuzz: deps
	FUZZ_TIME=$(FUZZ_TIME) JOBS=$(JOBS) ./fuzz/run

# Builds the fuzz targets without running them (CI checks that they build).
fuzz-build: deps
	JOBS=$(JOBS) ./fuzz/run --build-only

clean:
	rm -rf $(BUILD) $(QUICK_BUILD) $(PROGRAMS_BUILD) build-fuzz
