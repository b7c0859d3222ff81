// A 1 MB SOAP reply parsed into the platform XML tree, beside a bare libxml2 parse of the same
// bytes into libxml2's own tree. The tree parse should cost at most 1.5 times the bare one.

#include <benchmark/benchmark.h>

#include <string>

#include "benchmarks/BareLibxml2.h"

#include "platform/xml/Document.h"

namespace xml_benchmark {

// An order-list reply: repeated records of short elements, some attributes, some CDATA.
const std::string& reply() {
    static const std::string text = [] {
        std::string body;
        body.reserve(1100 * 1024);
        body += R"(<?xml version="1.0" encoding="utf-8"?><s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/">)"
                R"(<s:Body><GetPagedSOByServiceCenterResponse xmlns="http://tempuri.org/">)"
                R"(<GetPagedSOByServiceCenterResult xmlns:a="urn:contracts" xmlns:i="http://www.w3.org/2001/XMLSchema-instance">)";
        for (int i = 0; body.size() < 1024 * 1024; ++i) {
            const std::string n = std::to_string(i);
            body += "<a:ServiceOrder><a:ServiceOrderNo>SO" + n + "</a:ServiceOrderNo><a:ServiceOrderSegmentNo>" +
                    std::to_string(i % 7) + "</a:ServiceOrderSegmentNo><a:Company>100</a:Company>"
                    "<a:CustomerName>Müller &amp; Söhne GmbH " + n + "</a:CustomerName>"
                    "<a:Description><![CDATA[Hydraulic pump leaking <check> seals]]></a:Description>"
                    "<a:PlannedStart>2025-06-15T08:00:00</a:PlannedStart><a:PlannedEnd>2025-06-15T12:00:00</a:PlannedEnd>"
                    "<a:Status i:nil=\"false\">WIP</a:Status><a:WorksiteAddress><a:Street>Hauptstraße " + n +
                    "</a:Street><a:City>Hamburg</a:City><a:Zip>20095</a:Zip></a:WorksiteAddress><a:Remarks i:nil=\"true\"/>"
                    "</a:ServiceOrder>";
        }
        body += "</GetPagedSOByServiceCenterResult></GetPagedSOByServiceCenterResponse></s:Body></s:Envelope>";
        return body;
    }();
    return text;
}

void TreeParse(benchmark::State& state) {
    const std::string& bytes = reply();
    for (auto _ : state) {
        auto parsed = platform::xml::Document::parse(std::string_view(bytes));
        if (!parsed.ok()) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(parsed->elementCount());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(TreeParse)->Unit(benchmark::kMillisecond);

void BareLibxml2Parse(benchmark::State& state) { benchmarks::bareLibxml2Parse(state, reply()); }
BENCHMARK(BareLibxml2Parse)->Unit(benchmark::kMillisecond);

}  // namespace xml_benchmark
