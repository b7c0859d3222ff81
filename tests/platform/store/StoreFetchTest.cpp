#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/store/StoreTestModel.h"
#include "tests/support/TestCase.h"

namespace store_fetch_test {

using namespace store_test_model;
using platform::Date;
using platform::Value;

std::string orderNumbers(const std::vector<std::shared_ptr<Orders>>& found) {
    std::string out;
    for (const auto& o : found) out += (out.empty() ? "" : ",") + o->get(Orders::serviceOrderNo).value_or("-");
    return out;
}

class StoreFetchTest : public platform::testing::TestCase {
protected:
    void SetUp() override {
        auto opened = Store::open(homePath() / "Documents" / "Fetch.sqlite", model());
        ASSERT_TRUE(opened.ok());
        store = *opened;
        // Insertion order differs from every sort order; "b" and "B" tie under natural order.
        for (const char* number : {"10", "9", "b", "100", "B", "2", "a10", "a9"}) {
            auto o = main()->insert<Orders>();
            o->set(Orders::serviceOrderNo, number);
            o->set(Orders::company, "C1");
        }
        auto other = main()->insert<Orders>();
        other->set(Orders::serviceOrderNo, "1");
        other->set(Orders::company, "C2");
    }
    Context* main() { return store->mainContext().get(); }

    std::string page(FetchRequest request) {
        auto found = main()->fetch<Orders>(request);
        EXPECT_TRUE(found.ok());
        return found.ok() ? orderNumbers(*found) : "error";
    }

    std::shared_ptr<Store> store;
};

// Natural order, paging and byte order give the same pages from the file and with pending
// rows merged in.
TEST_F(StoreFetchTest, SortsNaturallyAndPages) {
    struct Expectation {
        const char* name;
        SortDescriptor sort;
        std::size_t offset;
        std::optional<std::size_t> limit;
        const char* expected;
    };
    const std::vector<Expectation> table = {
        {"natural ascending", SortDescriptor::naturalOrder(Orders::serviceOrderNo), 0, {}, "2,9,10,100,a9,a10,b,B"},
        {"natural descending, ties keep insertion order", SortDescriptor::naturalOrder(Orders::serviceOrderNo, false), 0,
         {}, "b,B,a10,a9,100,10,9,2"},
        {"first page", SortDescriptor::naturalOrder(Orders::serviceOrderNo), 0, 3, "2,9,10"},
        {"second page", SortDescriptor::naturalOrder(Orders::serviceOrderNo), 3, 3, "100,a9,a10"},
        {"last page is short", SortDescriptor::naturalOrder(Orders::serviceOrderNo), 6, 3, "b,B"},
        {"past the end", SortDescriptor::naturalOrder(Orders::serviceOrderNo), 9, 3, ""},
        {"byte order", SortDescriptor::asc(Orders::serviceOrderNo), 0, {}, "10,100,2,9,B,a10,a9,b"},
    };
    for (bool saved : {false, true}) {
        if (saved) {
            ASSERT_TRUE(main()->save().ok());
        }
        for (const auto& e : table) {
            SCOPED_TRACE(std::string(e.name) + (saved ? " (saved)" : " (pending)"));
            auto request = Orders::fetchRequest().where(Orders::company == "C1").sortedBy(e.sort).offsetBy(e.offset);
            if (e.limit) request.limitTo(*e.limit);
            EXPECT_EQ(page(request), e.expected);
        }
    }
}

TEST_F(StoreFetchTest, PendingChangesReorderAndFilterPages) {
    ASSERT_TRUE(main()->save().ok());
    auto request = Orders::fetchRequest()
                       .where(Orders::company == "C1")
                       .sortedBy(SortDescriptor::naturalOrder(Orders::serviceOrderNo))
                       .limitTo(3);
    auto first = main()->fetch<Orders>(request);
    ASSERT_EQ(orderNumbers(*first), "2,9,10");
    (*first)[0]->set(Orders::serviceOrderNo, "99");  // moves behind "10"
    main()->deleteObject((*first)[1]);                // "9" leaves
    auto added = main()->insert<Orders>();
    added->set(Orders::serviceOrderNo, "1");
    added->set(Orders::company, "C1");
    EXPECT_EQ(page(request), "1,10,99");
    EXPECT_EQ(*main()->count(Orders::fetchRequest().where(Orders::company == "C1")), 8);
    ASSERT_TRUE(main()->save().ok());
    EXPECT_EQ(page(request), "1,10,99");
}

// Rows that pending deletes take off a page are replaced by the file's next rows.
TEST_F(StoreFetchTest, PendingDeletesPullLaterRowsIntoThePage) {
    ASSERT_TRUE(main()->save().ok());
    auto request = Orders::fetchRequest()
                       .where(Orders::company == "C1")
                       .sortedBy(SortDescriptor::naturalOrder(Orders::serviceOrderNo))
                       .limitTo(3);
    auto first = main()->fetch<Orders>(request);
    ASSERT_TRUE(first.ok());
    for (const auto& o : *first) main()->deleteObject(o);
    EXPECT_EQ(page(request), "100,a9,a10");
    EXPECT_EQ(page(request.offsetBy(2)), "a10,b,B");
    EXPECT_EQ(*main()->count(request), 3);
}

TEST_F(StoreFetchTest, CountsAndExists) {
    ASSERT_TRUE(main()->save().ok());
    EXPECT_EQ(*main()->count(Orders::fetchRequest()), 9);
    EXPECT_EQ(*main()->count(Orders::fetchRequest().where(Orders::company == "C2")), 1);
    EXPECT_TRUE(*main()->exists(Orders::fetchRequest().where(Orders::serviceOrderNo == "a9")));
    EXPECT_FALSE(*main()->exists(Orders::fetchRequest().where(Orders::serviceOrderNo == "a8")));
}

TEST_F(StoreFetchTest, OneObjectPerRowInAContext) {
    ASSERT_TRUE(main()->save().ok());
    auto a = main()->fetch<Orders>(Orders::fetchRequest().where(Orders::serviceOrderNo == "b"));
    auto b = main()->fetch<Orders>(Orders::fetchRequest().where(Orders::company == "C1"));
    ASSERT_EQ(a->size(), 1u);
    bool same = false;
    for (auto& o : *b) same = same || o == (*a)[0];
    EXPECT_TRUE(same);
}

}  // namespace store_fetch_test
