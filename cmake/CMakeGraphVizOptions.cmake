# What `cmake --graphviz=FILE <build>` draws: the layers of the shipped
# products and their links (the layer table of docs/architecture.md), without
# tests, benchmarks, fuzz targets and third-party libraries. CMakeLists.txt
# copies this file into the build directory, where cmake looks for it.
set(GRAPHVIZ_GRAPH_NAME "antfac_layers")
set(GRAPHVIZ_EXTERNAL_LIBS OFF)
set(GRAPHVIZ_GENERATE_PER_TARGET OFF)
set(GRAPHVIZ_GENERATE_DEPENDERS OFF)
set(GRAPHVIZ_IGNORE_TARGETS
  "_tests$" "^pcvfake$" "^antfac_test_" "^antfac_with_fake$" "^antfac_fake$"
  "^antfac_failing_allocator$" "bench" "^make_synthetic_antex$" "^antfac_chost$"
  "^fuzz_" "^antfac_fuzz_component$" "^antdb_objects$")
