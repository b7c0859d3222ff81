// A 1 MB order-list reply read into the app's order records (XML tree, then one record per
// order through the reply parser), beside a bare libxml2 parse of the same bytes. The whole
// read should cost at most 1.5 times the bare parse.

#include <benchmark/benchmark.h>

#include <string>

#include "benchmarks/BareLibxml2.h"

#include "app/core/soap/XML_obj.h"
#include "platform/Value.h"
#include "platform/xml/Document.h"

namespace reply_parser_benchmark {

// Orders as the back office sends them: flat fields, a work-site address, parts, a nil field.
const std::string& reply() {
    static const std::string text = [] {
        std::string body;
        body.reserve(1100 * 1024);
        body += R"(<?xml version="1.0" encoding="utf-8"?><s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/">)"
                R"(<s:Body><GetPagedServiceOrdersByServiceCenterResponse xmlns="http://tempuri.org/">)"
                R"(<GetPagedServiceOrdersByServiceCenterResult xmlns:a="urn:contracts" xmlns:i="http://www.w3.org/2001/XMLSchema-instance">)";
        for (int i = 0; body.size() < 1024 * 1024; ++i) {
            const std::string n = std::to_string(i);
            body += "<a:ServiceOrder><a:ServiceOrderNo>SO" + n + "</a:ServiceOrderNo><a:ServiceOrderSegmentNo>" +
                    std::to_string(i % 7) + "</a:ServiceOrderSegmentNo><a:Company>100</a:Company>"
                    "<a:CustomerName>Müller &amp; Söhne GmbH " + n + "</a:CustomerName>"
                    "<a:Description><![CDATA[Hydraulic pump leaking <check> seals]]></a:Description>"
                    "<a:PlannedStart>2025-06-15T08:00:00</a:PlannedStart><a:PlannedEnd>2025-06-15T12:00:00</a:PlannedEnd>"
                    "<a:Status> WIP </a:Status><a:Action>10</a:Action><a:IsPending>false</a:IsPending>"
                    "<a:WorksiteAddress><a:Street>Hauptstraße " + n + "</a:Street><a:City>Hamburg</a:City>"
                    "<a:Zip>20095</a:Zip></a:WorksiteAddress><a:Part><a:PartNo>P-" + n + "</a:PartNo>"
                    "<a:Qty>2</a:Qty></a:Part><a:Remarks i:nil=\"true\"/></a:ServiceOrder>";
        }
        body += "</GetPagedServiceOrdersByServiceCenterResult></GetPagedServiceOrdersByServiceCenterResponse>"
                "</s:Body></s:Envelope>";
        return body;
    }();
    return text;
}

void OrderListIntoRecords(benchmark::State& state) {
    const std::string& bytes = reply();
    std::size_t orders = 0;
    for (auto _ : state) {
        auto parsed = platform::xml::Document::parse(std::string_view(bytes));
        if (!parsed.ok()) state.SkipWithError("parse failed");
        const auto* result = parsed->root().find(
            {"Body", "GetPagedServiceOrdersByServiceCenterResponse", "GetPagedServiceOrdersByServiceCenterResult"});
        platform::Value::List list;
        list.reserve(result->children().size());
        for (const auto* order : result->children()) list.push_back(corvanta::XML_obj::parseOrder(*order));
        orders = list.size();
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["orders"] = static_cast<double>(orders);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(OrderListIntoRecords)->Unit(benchmark::kMillisecond);

void OrderListBareLibxml2(benchmark::State& state) { benchmarks::bareLibxml2Parse(state, reply()); }
BENCHMARK(OrderListBareLibxml2)->Unit(benchmark::kMillisecond);

}  // namespace reply_parser_benchmark
