# Shortcuts for developers; scripts/ holds the real steps.
.PHONY: play test build bench clean
play:
	bash scripts/play
test:
	bash scripts/test
build:
	bash scripts/install-deps && cmake --preset default && cmake --build --preset default -j $$(nproc)
bench: build
	for b in build/default/bench/*_bench; do $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true; done
clean:
	rm -rf build
