# Fresh-machine entry points: `make demo` and `make test`.
BUILD   ?= build
JOBS    ?= $(shell nproc)
FUZZ_TIME ?= 60
PACKAGES = g++ cmake make pkg-config libgtest-dev libx11-dev libxft-dev libxrender-dev \
           libxml2-dev libxslt1-dev libxml2-utils xsltproc python3 python3-ezdxf fig2dev \
           xvfb xauth xdotool x11-apps imagemagick fonts-dejavu-core ncal \
           clang libclang-rt-14-dev view3dscene

.PHONY: all deps build test demo fuzz clean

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
	cmake -S . -B $(BUILD) -DHALV_SANITIZE=ON

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

demo: build
	@./examples/demo.sh $(BUILD)

# Runs every fuzz target for FUZZ_TIME seconds (clang build in build-fuzz/).
fuzz: deps
	FUZZ_TIME=$(FUZZ_TIME) ./fuzz/run

clean:
	rm -rf $(BUILD) build-fuzz
