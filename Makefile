# Kestrum: `make demo` to try it on the sample collection, `make test` to run every test.

BUILD    := build
JOBS     := 2
DEMO     := $(CURDIR)/$(BUILD)/demo
# What LDView's headless build beside the corpus needs to run, for the tests labelled ldview.
LDVIEW_PACKAGES := libosmesa6 libglu1-mesa libegl1 libgl2ps1.4 libpng16-16 libjpeg62-turbo libtinyxml2-9 \
                   libminizip1 zlib1g
PACKAGES := cmake g++ make pkg-config qt6-base-dev qt6-svg-dev qt6-qpa-plugins libgl-dev zlib1g-dev \
            libdeflate-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core \
            desktop-file-utils appstream dpkg-dev file groff-base clang-format lintian \
            $(LDVIEW_PACKAGES)

.PHONY: all deps configure build test sanitize fuzz format demo run bench compare-pictures install package clean

all: build

# Installs the Debian packages that are missing, as root or through sudo.
deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  if [ "$$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi; \
	  $$sudo apt-get update && \
	  $$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y $$missing; \
	fi

# Our own builds hold the code to no warnings; packagers' builds do not have to.
configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRUM_WERROR=ON -DKESTRUM_BUILD_BENCHMARKS=ON

build: configure
	cmake --build $(BUILD) -j$(JOBS)

# Window tests need no display: they run on Qt's offscreen platform.
test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS)

# Every test again, built with AddressSanitizer and UndefinedBehaviorSanitizer
# in a folder of its own; the first report of either ends the test that made it.
# -O1, as AddressSanitizer's own advice goes: unoptimised, the renderer's tests
# of hostile models ran three to five times slower and passed their time limits when the
# tests beside them loaded the machine. At -O1 under the sanitizers GCC reports
# variables in the standard library's regex as maybe uninitialised, falsely;
# the normal build keeps that warning.
SANITIZE       := build-sanitize
SANITIZE_FLAGS := -O1 -Wno-maybe-uninitialized -fsanitize=address,undefined -fno-sanitize-recover=all \
                  -fno-omit-frame-pointer
sanitize: deps
	cmake -S . -B $(SANITIZE) -DCMAKE_BUILD_TYPE=Debug -DKESTRUM_WERROR=ON \
	  -DCMAKE_CXX_FLAGS="$(SANITIZE_FLAGS)" -DCMAKE_EXE_LINKER_FLAGS="$(SANITIZE_FLAGS)"
	cmake --build $(SANITIZE) -j$(JOBS)
	cd $(SANITIZE) && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1 \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --output-on-failure -j$(JOBS)

# The libFuzzer programs, built with clang in a folder of their own, each run
# for SECONDS seconds; what they find is left in build-fuzz/fuzz-findings.
FUZZ    := build-fuzz
SECONDS ?= 60
fuzz: PACKAGES += clang libclang-rt-dev
fuzz: deps
	cmake -S . -B $(FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DKESTRUM_BUILD_FUZZERS=ON -DBUILD_TESTING=OFF -DKESTRUM_WERROR=ON
	cmake --build $(FUZZ) --target fuzzers -j$(JOBS)
	fuzz/run-fuzzers.sh $(FUZZ) $(SECONDS)

# Rewrites the C++ sources in the house style of .clang-format.
format:
	cmake -DSOURCE=$(CURDIR) -DCLANG_FORMAT=clang-format -DMODE=apply -P cmake/Formatting.cmake

# A throw-away settings profile under build/demo: the sample collection in,
# the site, pictures and listing out to build/demo, the stand-in renderer as LDView.
demo: build
	rm -rf $(DEMO)
	mkdir -p $(DEMO)/config/KESTRUM $(DEMO)/site/picture $(DEMO)/site/thumbs
	printf '%s\n' \
	  '[PATH]' \
	  'MPD=$(CURDIR)/examples/collection' \
	  'HTML=$(DEMO)/site' \
	  'PICTURE=$(DEMO)/site/picture' \
	  'THUMBNAIL=$(DEMO)/site/thumbs' \
	  'LISTING=$(DEMO)' \
	  '' \
	  '[LDVIEW]' \
	  'PATH=$(CURDIR)/$(BUILD)/bin/kestrum-snapshot' \
	  'PICTURESET=' \
	  'THUMBNAILSET=' \
	  'PICTURERESOLUTION=320' \
	  'THUMBNAILRESOLUTION=80' > $(DEMO)/config/KESTRUM/KESTRUM.ini
	@echo "Tick all four boxes and press Create; then open $(DEMO)/site/index.htm."
	XDG_CONFIG_HOME=$(DEMO)/config XDG_CACHE_HOME=$(DEMO)/cache $(BUILD)/bin/kestrum

# Kestrum with your own settings (~/.config/KESTRUM/KESTRUM.ini).
run: build
	$(BUILD)/bin/kestrum

# Each benchmark prints its figures and the goal it is held to.
bench: configure
	cmake --build $(BUILD) --target bench -j$(JOBS)
	$(BUILD)/bench/scan/bench_scan
	$(BUILD)/bench/site/bench_site
	$(BUILD)/bench/snapshot/bench_snapshot
	$(BUILD)/bench/window/bench_window
	$(BUILD)/bench/jobs/bench_jobs
	$(BUILD)/bench/pngcheck/bench_pngcheck
	$(BUILD)/bench/ldview/bench_ldview

# The stand-in renderer's pictures of real sets beside LeoCAD's, as tables of figures.
compare-pictures: PACKAGES += leocad xvfb xauth python3-numpy python3-pil
compare-pictures: build
	bench/snapshot/compare-with-leocad --program $(BUILD)/bin/kestrum-snapshot

# Installs under PREFIX (default /usr/local); DESTDIR, if given, is put before it, for staging.
PREFIX ?= /usr/local
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# Builds the Debian package kestrum_<version>_<arch>.deb in $(BUILD)/package.
package: build
	cmake --build $(BUILD) --target package

clean:
	rm -rf $(BUILD)
