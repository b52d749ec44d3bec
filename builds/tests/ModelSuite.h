#pragma once

// The deliverables' tests are one source set compiled once per model; each
// binary's cases carry the model's name (LINQORA_MODEL_SUITE, a word), so
// that every case's name is unique in the tree: LINQORA_SUITE(Vst) is
// "PembrakVst" in the Pembrak's binary.

#define LINQORA_SUITE_JOIN_(prefix, name) prefix##name
#define LINQORA_SUITE_JOIN(prefix, name) LINQORA_SUITE_JOIN_(prefix, name)
#define LINQORA_SUITE(name) LINQORA_SUITE_JOIN(LINQORA_MODEL_SUITE, name)

// The parameterised macros paste and quote their suite argument themselves:
// these hand it on expanded.
#define LINQORA_TEST_P(suite, name) TEST_P(suite, name)
#define LINQORA_INSTANTIATE_TEST_SUITE_P(prefix, suite, ...) INSTANTIATE_TEST_SUITE_P(prefix, suite, __VA_ARGS__)
