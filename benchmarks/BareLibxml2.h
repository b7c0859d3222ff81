#pragma once

// The baseline the XML benchmarks compare against: libxml2 parsing the same bytes into its own
// tree, with nothing read out of it.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include <libxml/parser.h>
#include <libxml/tree.h>

namespace benchmarks {

inline void bareLibxml2Parse(benchmark::State& state, const std::string& bytes) {
    xmlInitParser();
    for (auto _ : state) {
        xmlDocPtr document = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr, XML_PARSE_NONET);
        if (!document) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(document);
        xmlFreeDoc(document);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

}  // namespace benchmarks
