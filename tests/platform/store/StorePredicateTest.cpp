#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/platform/store/StoreTestModel.h"
#include "tests/support/TestCase.h"

namespace store_predicate_test {

using namespace store_test_model;
using platform::Date;
using platform::Value;

const Date kBase(750000000.0);  // a whole second

struct Row {
    const char* label;
    Value company;
    Value action;
    int lineNo;
    bool isUploaded;
    Value start;
};

const std::vector<Row>& rows() {
    static const std::vector<Row> all = {
        {"A", "O'Brien", "Started", 1, true, Value(kBase.addingTimeInterval(0.4))},
        {"B", "100%", "", 2, false, Value(kBase.addingTimeInterval(1))},
        {"C", "a_b", Value(), 3, false, Value()},
        {"D", "Crème Brûlée", "Completed", 10, true, Value(kBase.addingTimeInterval(2.6))},
        {"E", "axb", "Started", 20, false, Value(kBase.addingTimeInterval(3))},
        {"F", Value(), "started", -1, false, Value(kBase.addingTimeInterval(-1))},
    };
    return all;
}

void insertRows(Context& context) {
    for (const Row& r : rows()) {
        auto o = context.insert<Orders>();
        o->set(Orders::serviceOrderNo, r.label);
        o->setValue(Orders::company.name(), r.company);
        o->setValue(Orders::action.name(), r.action);
        o->set(Orders::lineNo, r.lineNo);
        o->set(Orders::isUploaded, r.isUploaded);
        o->setValue(Orders::estimatedstarttime.name(), r.start);
    }
}

std::string labels(const std::vector<std::shared_ptr<Orders>>& found) {
    std::vector<std::string> out;
    for (const auto& o : found) out.push_back(*o->get(Orders::serviceOrderNo));
    std::sort(out.begin(), out.end());
    std::string joined;
    for (const auto& s : out) joined += s;
    return joined;
}

struct Case {
    const char* name;
    Predicate predicate;
    const char* expected;  // labels of the matching rows, in order
};

std::vector<Case> cases() {
    using P = Predicate;
    return {
        {"quote matches literally", Orders::company == "O'Brien", "A"},
        {"percent is no wildcard", Orders::company == "100", ""},
        {"percent matches itself", Orders::company == "100%", "B"},
        {"underscore is no wildcard", Orders::company == "a%b", ""},
        {"contains underscore literally", P::containsIgnoringCaseAndDiacritics(Orders::company, "a_b"), "C"},
        {"contains percent literally", P::containsIgnoringCaseAndDiacritics(Orders::company, "%"), "B"},
        {"null is unset", Orders::action == Value(), "C"},
        {"empty text is not unset", Orders::action == "", "B"},
        {"null or empty", P::nullOrEmpty(Orders::action), "BC"},
        {"not null", Orders::action != Value(), "ABDEF"},
        {"unset differs from a value", Orders::action != "Started", "BCDF"},
        {"equal ignoring case", P::equalsIgnoringCase(Orders::action, "STARTED"), "AEF"},
        {"contains without accents", P::containsIgnoringCaseAndDiacritics(Orders::company, "creme brulee"), "D"},
        {"contains with other accents and case", P::containsIgnoringCaseAndDiacritics(Orders::company, "BRÛL"), "D"},
        {"empty needle matches nothing", P::containsIgnoringCaseAndDiacritics(Orders::company, ""), ""},
        {"in", P::in(Orders::action, {"Started", "Completed"}), "ADE"},
        {"not in includes unset", P::notIn(Orders::action, {"Started", "Completed"}), "BCF"},
        {"in with null", P::in(Orders::action, {Value(), "Completed"}), "CD"},
        {"integer below", Orders::lineNo < 3, "ABF"},
        {"integer at least", Orders::lineNo >= 10, "DE"},
        {"integer from text", Orders::lineNo == "10", "D"},
        {"text in byte order", Orders::company < "a", "ABD"},
        {"date after", Orders::estimatedstarttime > Value(kBase), "ABDE"},
        {"date at most", Orders::estimatedstarttime <= Value(kBase.addingTimeInterval(1)), "ABF"},
        {"date against numeric text is no date", Orders::estimatedstarttime == "750000001", ""},
        {"date below text is no date", Orders::estimatedstarttime < "zzz", ""},
        {"date differs from text", Orders::estimatedstarttime != "750000001", "ABCDEF"},
        {"date in text list", P::in(Orders::estimatedstarttime, {"750000001", Value(kBase.addingTimeInterval(3))}), "E"},
        {"date not in text list", P::notIn(Orders::estimatedstarttime, {"750000001", Value(kBase.addingTimeInterval(3))}), "ABCDF"},
        {"same second rounds down", P::sameSecond(Orders::estimatedstarttime, kBase.addingTimeInterval(1.4)), "B"},
        {"same second rounds up", P::sameSecond(Orders::estimatedstarttime, kBase.addingTimeInterval(0.6)), "B"},
        {"same second a second off", P::sameSecond(Orders::estimatedstarttime, kBase.addingTimeInterval(1.6)), ""},
        {"same second needs a whole stored second", P::sameSecond(Orders::estimatedstarttime, kBase.addingTimeInterval(0.4)), ""},
        {"bool from text 1", Orders::isUploaded == "1", "AD"},
        {"bool from text 0", Orders::isUploaded == "0", "BCEF"},
        {"bool from number", Orders::isUploaded == 1, "AD"},
        {"bool from bool", Orders::isUploaded == true, "AD"},
        {"and binds tighter than or", Orders::action == "Started" || (Orders::action == "Completed" && Orders::lineNo < 5), "AE"},
        {"brackets", (Orders::action == "Started" || Orders::action == "Completed") && Orders::lineNo < 5, "A"},
        {"all", P::all(), "ABCDEF"},
    };
}

class StorePredicateTest : public platform::testing::TestCase {
protected:
    std::shared_ptr<Store> open(const char* name) {
        auto store = Store::open(homePath() / name, model());
        EXPECT_TRUE(store.ok());
        return *store;
    }
};

// Each case gives the same rows from the file, from unsaved objects and from dictionaries.
TEST_F(StorePredicateTest, SameAnswersFromFilePendingChangesAndDictionaries) {
    auto saved = open("saved.sqlite");
    insertRows(*saved->mainContext());
    ASSERT_TRUE(saved->mainContext()->save().ok());
    auto pending = open("pending.sqlite");
    insertRows(*pending->mainContext());

    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        auto request = Orders::fetchRequest().where(c.predicate);
        auto fromFile = saved->mainContext()->fetch<Orders>(request);
        ASSERT_TRUE(fromFile.ok()) << fromFile.error().localizedDescription();
        EXPECT_EQ(labels(*fromFile), c.expected) << "from the file";
        EXPECT_EQ(*saved->mainContext()->count(request), static_cast<std::int64_t>(std::string(c.expected).size()));

        auto fromPending = pending->mainContext()->fetch<Orders>(request);
        ASSERT_TRUE(fromPending.ok());
        EXPECT_EQ(labels(*fromPending), c.expected) << "from pending changes";

        std::string fromDictionaries;
        auto everything = pending->mainContext()->fetch<Orders>(Orders::fetchRequest());
        for (const auto& o : *everything) {
            if (c.predicate.evaluate(o->dictionary())) fromDictionaries += *o->get(Orders::serviceOrderNo);
        }
        std::sort(fromDictionaries.begin(), fromDictionaries.end());
        EXPECT_EQ(fromDictionaries, c.expected) << "from dictionaries";
    }
}

// A value attribute holding "" counts as empty in the file as in memory.
TEST_F(StorePredicateTest, NullOrEmptyOnValueAttributes) {
    auto saved = open("saved.sqlite");
    auto pending = open("pending.sqlite");
    for (Context* context : {saved->mainContext().get(), pending->mainContext().get()}) {
        for (const Value& info : {Value(), Value(""), Value("x"), Value::list({})}) {
            auto row = context->insert<Timelog>();
            row->set(Timelog::otherInfo, info);
        }
    }
    ASSERT_TRUE(saved->mainContext()->save().ok());
    auto request = Timelog::fetchRequest().where(Predicate::nullOrEmpty(Timelog::otherInfo));
    EXPECT_EQ(*saved->mainContext()->count(request), 2) << "from the file";
    EXPECT_EQ(*pending->mainContext()->count(request), 2) << "from pending changes";
}

// What an object holds is what the file keeps: integers stay integral, a date is a date.
TEST_F(StorePredicateTest, StoresValuesInTheAttributesKind) {
    auto store = open("kinds.sqlite");
    auto order = store->mainContext()->insert<Orders>();
    order->setValue(Orders::lineNo.name(), Value(2.75));
    order->setValue(Orders::estimatedstarttime.name(), Value("tomorrow"));
    EXPECT_EQ(order->value(Orders::lineNo.name()), Value(2));
    EXPECT_EQ(order->get(Orders::estimatedstarttime), std::nullopt);
    ASSERT_TRUE(store->mainContext()->save().ok());

    auto reopened = open("kinds.sqlite");
    auto request = Orders::fetchRequest().where(Orders::lineNo == 2 && Orders::estimatedstarttime == Value());
    auto found = reopened->mainContext()->fetch<Orders>(request);
    ASSERT_TRUE(found.ok());
    ASSERT_EQ(found->size(), 1u);
    EXPECT_EQ((*found)[0]->value(Orders::lineNo.name()), Value(2));
    EXPECT_EQ((*found)[0]->get(Orders::estimatedstarttime), std::nullopt);

    auto updated = reopened->batchUpdate(Orders::fetchRequest(), {{Orders::lineNo, Value(7.5)}});
    ASSERT_TRUE(updated.ok());
    EXPECT_EQ(*reopened->mainContext()->count(Orders::fetchRequest().where(Orders::lineNo == 7)), 1);
}

TEST_F(StorePredicateTest, RefusesUnknownAttributesAndUnsupportedTests) {
    auto store = open("store.sqlite");
    auto unknown = store->mainContext()->fetch(Orders::fetchRequest().where(Predicate::eq(Key("compnay"), "X")));
    ASSERT_FALSE(unknown.ok());
    EXPECT_EQ(unknown.error().code(), kUnknownAttribute);

    auto onValue = store->mainContext()->fetch(Timelog::fetchRequest().where(Timelog::otherInfo == "x"));
    ASSERT_FALSE(onValue.ok());
    EXPECT_EQ(onValue.error().code(), kUnsupportedPredicate);

    auto unknownEntity = store->mainContext()->count(FetchRequest("Nope"));
    ASSERT_FALSE(unknownEntity.ok());
    EXPECT_EQ(unknownEntity.error().code(), kUnknownEntity);
}

TEST_F(StorePredicateTest, DescribesWithQuotedValues) {
    Predicate p = Timelog::technician == "a\"b" && Predicate::notIn(Timelog::task, {"-3", "-2"});
    EXPECT_EQ(p.describe(), "(technician == \"a\\\"b\" AND NOT task IN {\"-3\", \"-2\"})");
}

}  // namespace store_predicate_test
