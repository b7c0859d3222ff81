#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/RunLoop.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/MapView.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "tests/support/TestCase.h"
#include "tests/support/UiDriver.h"

namespace ui_more_controls_test {

using namespace platform::ui;

class UiMoreControlsTest : public platform::testing::TestCase {
protected:
    UiMoreControlsTest() {
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        ui.settle();
    }
    std::shared_ptr<Window> window = Window::create();
    std::shared_ptr<ViewController> screen = ViewController::create();
    platform::testing::UiDriver ui;
};

// Collections.

// A cell that keeps what the source put on it and counts its trips through the pool.
class PhotoCell : public CollectionViewCell {
public:
    void prepareForReuse() override {
        CollectionViewCell::prepareForReuse();
        ++reuses;
    }
    std::string caption;
    bool flagged = false;  // set for some items only, never cleared by the source
    int reuses = 0;
};

class Photos : public CollectionViewDataSource, public CollectionViewDelegate {
public:
    int numberOfSections(CollectionView&) override { return static_cast<int>(counts.size()); }
    int numberOfItemsInSection(CollectionView&, int s) override { return counts[static_cast<std::size_t>(s)]; }
    std::shared_ptr<CollectionViewCell> cellForItemAt(CollectionView& view, IndexPath p) override {
        auto cell = std::static_pointer_cast<PhotoCell>(view.dequeueReusableCell("photo", p));
        cell->caption = std::to_string(p.section) + "." + std::to_string(p.row);
        if (p.row == 0) cell->flagged = true;
        made.insert(cell.get());
        return cell;
    }
    Size sizeForItemAt(CollectionView& view, IndexPath p) override {
        return sizeFor ? sizeFor(p) : CollectionViewDelegate::sizeForItemAt(view, p);
    }
    bool shouldSelectItemAt(CollectionView&, IndexPath p) override { return p.row != 1; }
    void didSelectItemAt(CollectionView&, IndexPath p) override { selected.push_back(p); }
    void willDisplay(CollectionView&, CollectionViewCell&, IndexPath) override { ++shown; }
    void didEndDisplaying(CollectionView&, CollectionViewCell&, IndexPath) override { ++hidden; }

    std::vector<int> counts;
    std::function<Size(IndexPath)> sizeFor;
    std::set<CollectionViewCell*> made;
    std::vector<IndexPath> selected;
    int shown = 0, hidden = 0;
};

std::shared_ptr<CollectionView> makeCollection(const std::shared_ptr<Photos>& photos, CollectionViewFlowLayout layout,
                                               Rect frame = {0, 0, 320, 200}) {
    auto view = CollectionView::create(frame, layout);
    view->registerClass<PhotoCell>("photo");
    view->setDataSource(photos);
    view->setDelegate(photos);
    return view;
}

CollectionViewFlowLayout flow(Size item, double inter, double line, EdgeInsets inset = {}) {
    CollectionViewFlowLayout l;
    l.itemSize = item;
    l.minimumInteritemSpacing = inter;
    l.minimumLineSpacing = line;
    l.sectionInset = inset;
    return l;
}

TEST_F(UiMoreControlsTest, FlowLayoutWrapsLinesInsideTheInsetsAndStacksSections) {
    struct Case {
        const char* name;
        CollectionViewFlowLayout layout;
        std::vector<int> counts;
        std::function<Size(IndexPath)> sizeFor;
        std::vector<std::pair<IndexPath, Rect>> frames;
        Size content;
    };
    CollectionViewFlowLayout headed = flow({100, 40}, 10, 5);
    headed.headerReferenceSize = {0, 30};
    headed.footerReferenceSize = {0, 12};
    CollectionViewFlowLayout sideways = flow({80, 60}, 10, 4, {6, 8, 6, 8});
    sideways.scrollDirection = CollectionViewFlowLayout::ScrollDirection::Horizontal;
    const std::vector<Case> cases = {
        {"three fill the width exactly, the fourth wraps", flow({100, 50}, 10, 20), {4}, {},
         {{{0, 2}, {220, 0, 100, 50}}, {{0, 3}, {0, 70, 100, 50}}}, {320, 120}},
        {"insets narrow the line", flow({100, 50}, 10, 20, {5, 15, 7, 15}), {3}, {},
         {{{0, 0}, {15, 5, 100, 50}}, {{0, 1}, {125, 5, 100, 50}}, {{0, 2}, {15, 75, 100, 50}}}, {320, 132}},
        {"a wide item starts its own line below the tallest", flow({100, 50}, 10, 10), {3},
         [](IndexPath p) { return p.row == 0 ? Size{100, 80} : p.row == 1 ? Size{60, 30} : Size{200, 40}; },
         {{{0, 1}, {110, 0, 60, 30}}, {{0, 2}, {0, 90, 200, 40}}}, {320, 130}},
        {"an item wider than the line sits alone", flow({400, 50}, 10, 10), {2}, {},
         {{{0, 0}, {0, 0, 400, 50}}, {{0, 1}, {0, 60, 400, 50}}}, {320, 110}},
        {"sections stack below headers and footers", headed, {4, 1}, {},
         {{{0, 0}, {0, 30, 100, 40}}, {{0, 3}, {0, 75, 100, 40}}, {{1, 0}, {0, 157, 100, 40}}}, {320, 209}},
        {"an empty section still takes its insets", flow({100, 50}, 10, 10, {10, 0, 10, 0}), {0, 1}, {},
         {{{1, 0}, {0, 30, 100, 50}}}, {320, 90}},
        {"a horizontal flow runs one line per section", sideways, {3}, {},
         {{{0, 0}, {8, 6, 80, 60}}, {{0, 2}, {176, 6, 80, 60}}}, {264, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto photos = std::make_shared<Photos>();
        photos->counts = c.counts;
        photos->sizeFor = c.sizeFor;
        auto view = makeCollection(photos, c.layout);
        screen->view()->addSubview(view);
        for (const auto& [path, frame] : c.frames) {
            auto f = view->frameForItem(path);
            ASSERT_TRUE(f.has_value());
            EXPECT_EQ(*f, frame) << path.section << "." << path.row;
        }
        EXPECT_EQ(view->contentSize(), c.content);
        view->removeFromSuperview();
    }
}

// 320 x 200 with 100 x 50 items, 10 apart: three a line, a line every 60 points, four lines
// on screen.
TEST_F(UiMoreControlsTest, CollectionRealisesTheVisibleItemsAndReusesCellsAcrossScrollsAndReloads) {
    auto photos = std::make_shared<Photos>();
    photos->counts = {60};
    auto view = makeCollection(photos, flow({100, 50}, 10, 10));
    screen->view()->addSubview(view);
    ui.settle();

    auto visible = view->indexPathsForVisibleItems();
    ASSERT_EQ(visible.size(), 12u);
    EXPECT_EQ(visible.back(), (IndexPath{0, 11}));
    EXPECT_EQ(photos->made.size(), 12u);

    ASSERT_TRUE(ui.scrollTo(view, 300));  // lines 5 to 8
    visible = view->indexPathsForVisibleItems();
    ASSERT_EQ(visible.size(), 12u);
    EXPECT_EQ(visible.front(), (IndexPath{0, 15}));
    EXPECT_EQ(photos->made.size(), 12u) << "the scroll draws on the pool";
    EXPECT_EQ(photos->hidden, 12);
    auto cell = std::static_pointer_cast<PhotoCell>(view->cellForItem({0, 15}));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->caption, "0.15");
    EXPECT_EQ(cell->frame(), (Rect{0, 300, 100, 50}));
    EXPECT_EQ(cell->reuses, 1);

    ASSERT_TRUE(ui.scrollTo(view, 5000));
    EXPECT_EQ(view->contentOffset().y, 1190 - 200) << "a drag stops at the end of the content";
    EXPECT_EQ(view->indexPathsForVisibleItems().back(), (IndexPath{0, 59}));

    // A reload hands the realised cells back and takes each out again for exactly one item.
    ASSERT_TRUE(ui.scrollTo(view, 0));
    int shownBefore = photos->shown;
    view->reloadData();
    auto cells = view->visibleCells();
    ASSERT_EQ(cells.size(), 12u);
    std::set<CollectionViewCell*> distinct;
    for (auto& c : cells) distinct.insert(c.get());
    EXPECT_EQ(distinct.size(), 12u);
    EXPECT_EQ(photos->made.size(), 12u) << "no cell made beyond the first screenful";
    EXPECT_EQ(photos->shown - shownBefore, 12);
    EXPECT_EQ(std::static_pointer_cast<PhotoCell>(view->cellForItem({0, 4}))->caption, "0.4");

    // Selection goes through the delegate and only for items on screen.
    EXPECT_TRUE(ui.tapRow(view, {0, 2}));
    EXPECT_EQ(ui.tapRowRefused(view, {0, 30}), "row 0.30 is not on screen");
    view->selectItem(IndexPath{0, 5});
    ui.tapRow(view, {0, 1});
    EXPECT_EQ(photos->selected, (std::vector<IndexPath>{{0, 2}}));
    EXPECT_EQ(view->indexPathsForSelectedItems(), (std::vector<IndexPath>{{0, 5}}))
        << "a refused tap leaves the selection alone";
}

// Search bar.

class SearchLog : public SearchBarDelegate {
public:
    bool searchBarShouldBeginEditing(SearchBar&) override { return allowBegin; }
    void searchBarTextDidBeginEditing(SearchBar&) override { events.push_back("begin"); }
    void searchBarTextDidEndEditing(SearchBar&) override { events.push_back("end"); }
    bool shouldChangeTextIn(SearchBar&, TextRange range, const std::string& text) override {
        events.push_back("should " + std::to_string(range.location) + " " + text);
        return text.find_first_of("%*") == std::string::npos;
    }
    void textDidChange(SearchBar&, const std::string& text) override { events.push_back("changed " + text); }
    void searchButtonClicked(SearchBar& bar) override {
        events.push_back("search " + bar.text());
        bar.resignFirstResponder();
    }
    void cancelButtonClicked(SearchBar& bar) override {
        events.push_back("cancel");
        bar.setText("");
        bar.resignFirstResponder();
    }
    std::vector<std::string> events;
    bool allowBegin = true;
};

TEST_F(UiMoreControlsTest, SearchBarTellsItsDelegateOfEditsAndButtonsInOrder) {
    auto bar = SearchBar::create({0, 0, 320, 44});
    auto log = std::make_shared<SearchLog>();
    bar->setDelegate(log);
    screen->view()->addSubview(bar);

    log->allowBegin = false;
    EXPECT_TRUE(ui.tap(bar));
    EXPECT_FALSE(bar->isEditing());
    EXPECT_FALSE(bar->clickSearchButton()) << "no search key without the keyboard";
    log->allowBegin = true;

    EXPECT_TRUE(ui.tap(bar));
    EXPECT_TRUE(bar->insertText("pu"));
    EXPECT_FALSE(bar->insertText("%"));
    EXPECT_TRUE(bar->insertText("mp"));
    bar->setText("pump");  // the screen's own write tells nobody
    EXPECT_TRUE(bar->clickSearchButton());
    EXPECT_FALSE(bar->isEditing());
    EXPECT_FALSE(bar->clickCancelButton()) << "the cancel button is not shown";
    bar->setShowsCancelButton(true);
    EXPECT_TRUE(ui.tap(bar));
    EXPECT_TRUE(bar->clearText());
    EXPECT_FALSE(bar->clearText()) << "no clear button on an empty field";
    EXPECT_TRUE(bar->insertText("v"));
    EXPECT_TRUE(bar->clickCancelButton());
    ui.settle();

    EXPECT_EQ(bar->text(), "");
    EXPECT_EQ(log->events, (std::vector<std::string>{"begin", "should 0 pu", "changed pu", "should 2 %",
                                                     "should 2 mp", "changed pump", "search pump", "end", "begin",
                                                     "changed ", "should 0 v", "changed v", "cancel", "end"}));
}

// Slider.

TEST_F(UiMoreControlsTest, SliderKeepsItsValueInsideTheRange) {
    struct Case {
        const char* name;
        std::function<void(Slider&)> apply;
        double value, min, max;
    };
    const std::vector<Case> cases = {
        {"above the maximum", [](Slider& s) { s.setValue(1.5); }, 1, 0, 1},
        {"below the minimum", [](Slider& s) { s.setValue(-0.2); }, 0, 0, 1},
        {"a raised minimum lifts the value", [](Slider& s) { s.setValue(0.3); s.setMinimumValue(0.5); }, 0.5, 0.5, 1},
        {"a lowered maximum pulls the value down", [](Slider& s) { s.setValue(0.8); s.setMaximumValue(0.25); }, 0.25, 0, 0.25},
        {"a minimum above the maximum takes both", [](Slider& s) { s.setMinimumValue(3); }, 3, 3, 3},
        {"a maximum below the minimum takes both", [](Slider& s) { s.setMaximumValue(-2); }, -2, -2, -2},
        {"a slide past the end stops there", [](Slider& s) { s.slideTo(7); }, 1, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto slider = Slider::create();
        c.apply(*slider);
        EXPECT_EQ(slider->value(), c.value);
        EXPECT_EQ(slider->minimumValue(), c.min);
        EXPECT_EQ(slider->maximumValue(), c.max);
    }
}

TEST_F(UiMoreControlsTest, SliderSendsValueChangedDuringOrAtTheEndOfASlide) {
    struct Case {
        const char* name;
        bool continuous;
        std::vector<double> drag;
        std::vector<double> sent;
    };
    const std::vector<Case> cases = {
        {"continuous: each move that changes the value", true, {0.2, 0.2, 0.6, 1.4, 2}, {0.2, 0.6, 1}},
        {"end only: once, with the last value", false, {0.2, 0.6, 1.4}, {1}},
        {"end only: a drag back to the start sends nothing", false, {0.2, 0.6, 0.1}, {}},
        {"continuous: a slide that stays put sends nothing", true, {0.1}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto slider = Slider::create();
        slider->setValue(0.1);
        slider->setContinuous(c.continuous);
        std::vector<double> sent;
        slider->addTarget(nullptr, [&](Control& s) { sent.push_back(static_cast<Slider&>(s).value()); },
                          ControlEvent::ValueChanged);
        slider->setValue(0.9);  // the screen's own write sends nothing
        slider->setValue(0.1);
        EXPECT_EQ(slider->slideThrough(c.drag), !c.sent.empty());
        EXPECT_EQ(sent, c.sent);
    }
}

// Pull to refresh.

TEST_F(UiMoreControlsTest, PullToRefreshSendsOnceUntilTheRefreshEnds) {
    auto photos = std::make_shared<Photos>();
    photos->counts = {5};
    auto view = makeCollection(photos, flow({100, 50}, 10, 10));
    auto refresh = RefreshControl::create();
    int pulls = 0;
    refresh->addTarget(nullptr, [&](Control&) { ++pulls; }, ControlEvent::ValueChanged);
    view->addSubview(refresh);
    screen->view()->addSubview(view);
    ui.settle();

    refresh->beginRefreshing();
    EXPECT_EQ(Interaction::pullToRefresh(view).reason, "already refreshing");
    refresh->endRefreshing();
    EXPECT_EQ(pulls, 0) << "the screen's own begin sends nothing";

    EXPECT_TRUE(ui.pullToRefresh(view));
    EXPECT_TRUE(refresh->isRefreshing());
    EXPECT_FALSE(refresh->pull()) << "a second pull while refreshing";
    refresh->endRefreshing();
    EXPECT_TRUE(ui.pullToRefresh(view));
    EXPECT_EQ(pulls, 2);
    refresh->endRefreshing();
    refresh->setEnabled(false);
    EXPECT_EQ(Interaction::pullToRefresh(view).reason, "disabled");
    EXPECT_EQ(pulls, 2);
}

// Web view.

class Navigation : public WebViewNavigationDelegate {
public:
    void decidePolicyFor(WebView&, const NavigationAction& action, std::function<void(Policy)> decide) override {
        events.push_back("decide " + action.request.url);
        if (holdDecision)
            held = decide;
        else
            decide(allow ? Policy::Allow : Policy::Cancel);
    }
    void didStartProvisionalNavigation(WebView&) override { events.push_back("start"); }
    void didFinish(WebView& web) override { events.push_back("finish " + web.title().value_or("-")); }
    void didFail(WebView&, const platform::Error& e) override { events.push_back("fail " + std::to_string(e.code())); }
    std::vector<std::string> events;
    bool allow = true, holdDecision = false;
    std::function<void(Policy)> held;
};

TEST_F(UiMoreControlsTest, WebViewAsksThePolicyThenFinishesOnTheNextTurn) {
    auto web = WebView::create({0, 0, 320, 400});
    auto nav = std::make_shared<Navigation>();
    web->setNavigationDelegate(nav);
    screen->view()->addSubview(web);
    const std::string page = "<html><head><title>Report 7</title></head><body>Ok</body></html>";

    web->loadHTMLString(page, std::nullopt);
    EXPECT_EQ(nav->events, (std::vector<std::string>{"decide about:blank", "start"}));
    EXPECT_TRUE(web->isLoading());
    ui.settle();
    EXPECT_FALSE(web->isLoading());
    EXPECT_EQ(web->html(), page);
    EXPECT_EQ(nav->events.back(), "finish Report 7");

    nav->events.clear();
    nav->allow = false;
    web->loadHTMLString("<p>other</p>", std::string("https://example.invalid/"));
    ui.settle();
    EXPECT_EQ(nav->events, (std::vector<std::string>{"decide https://example.invalid/"}));
    EXPECT_EQ(web->html(), page) << "a cancelled navigation keeps the page";

    // A decision that comes late belongs to a load a newer one has replaced.
    nav->events.clear();
    nav->allow = true;
    nav->holdDecision = true;
    web->loadHTMLString("<title>old</title>", std::nullopt);
    auto stale = nav->held;
    nav->holdDecision = false;
    web->loadHTMLString("<title>new</title>", std::nullopt);
    stale(WebViewNavigationDelegate::Policy::Allow);
    ui.settle();
    EXPECT_EQ(web->title(), "new");
    EXPECT_EQ(nav->events, (std::vector<std::string>{"decide about:blank", "decide about:blank", "start", "finish new"}));

    nav->events.clear();
    platform::net::Request missing;
    missing.url = "file://" + (homePath() / "absent.html").string();
    web->load(missing);
    ui.settle();
    EXPECT_EQ(nav->events.back(), "fail -1100");
}

TEST_F(UiMoreControlsTest, WebViewScriptsAnswerTheirErrorOnTheNextTurn) {
    auto web = WebView::create();
    screen->view()->addSubview(web);
    std::optional<platform::Error> error;
    bool answered = false;
    web->evaluateJavaScript("document.title", [&](const platform::Value& v, const std::optional<platform::Error>& e) {
        answered = true;
        EXPECT_TRUE(v.isNull());
        error = e;
    });
    EXPECT_FALSE(answered);
    ui.settle();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->code(), 4);
    EXPECT_EQ(error->localizedDescription(), "A JavaScript exception occurred");
}

// Map.

class MapLog : public MapViewDelegate {
public:
    bool didTapMarker(MapView&, MapMarker& m) override {
        taps.push_back(m.title());
        return m.title() == "depot";
    }
    void idleAtCamera(MapView&, const CameraPosition& c) override { idles.push_back(c); }
    std::vector<std::string> taps;
    std::vector<CameraPosition> idles;
};

TEST_F(UiMoreControlsTest, MapMarkersBelongToOneMapAndTapsSelectUnlessTheDelegateTakesThem) {
    auto map = MapView::create({0, 0, 320, 480});
    auto other = MapView::create({0, 0, 320, 480});
    auto log = std::make_shared<MapLog>();
    map->setDelegate(log);
    screen->view()->addSubview(map);
    auto job = MapMarker::create({52.1, 5.1});
    job->setTitle("job");
    auto depot = MapMarker::create({52.3, 4.9});
    depot->setTitle("depot");
    job->setMap(map);
    depot->setMap(map);
    auto route = MapPolyline::create({{52.1, 5.1}, {52.3, 4.9}});
    route->setMap(map);

    EXPECT_TRUE(map->tapMarker(depot));
    EXPECT_EQ(map->selectedMarker(), nullptr) << "the delegate handled it";
    EXPECT_TRUE(map->tapMarker(job));
    EXPECT_EQ(map->selectedMarker(), job);

    job->setMap(other);
    EXPECT_EQ(map->selectedMarker(), nullptr) << "a marker that left is no longer selected";
    EXPECT_EQ(map->markers(), (std::vector<std::shared_ptr<MapMarker>>{depot}));
    EXPECT_EQ(other->markers().size(), 1u);
    EXPECT_FALSE(map->tapMarker(job)) << "not on this map";
    EXPECT_EQ(log->taps, (std::vector<std::string>{"depot", "job"}));

    map->clear();
    EXPECT_TRUE(map->markers().empty());
    EXPECT_TRUE(map->polylines().empty());
    EXPECT_EQ(depot->map(), nullptr);
    EXPECT_EQ(route->map(), nullptr);
    EXPECT_EQ(job->map(), other);
}

TEST_F(UiMoreControlsTest, MapFitsBoundsAndSettlesOnceAfterTheMoves) {
    // 384 wide less 64 each side leaves one tile: a span of 360 / 2^10 degrees is zoom 10.
    auto map = MapView::create({0, 0, 384, 1000});
    auto log = std::make_shared<MapLog>();
    map->setDelegate(log);
    screen->view()->addSubview(map);
    double span = 360.0 / 1024;
    CoordinateBounds bounds;
    bounds.including({-0.01, 10}).including({0.01, 10 + span});

    map->fitBounds(CoordinateBounds{});
    EXPECT_EQ(map->camera(), CameraPosition{}) << "empty bounds leave the camera";
    map->fitBounds(bounds);
    EXPECT_NEAR(map->camera().zoom, 10, 1e-9);
    EXPECT_NEAR(map->camera().target.latitude, 0, 1e-9);
    EXPECT_NEAR(map->camera().target.longitude, 10 + span / 2, 1e-9);
    EXPECT_TRUE(log->idles.empty()) << "idle comes on the next turn";

    CoordinateBounds point;
    point.including({48.2, 16.4});
    map->fitBounds(point);
    EXPECT_EQ(map->camera().zoom, 21) << "one point zooms in as far as the map goes";
    ui.settle();
    ASSERT_EQ(log->idles.size(), 1u) << "moves in one turn settle once";
    EXPECT_EQ(log->idles.front(), map->camera());
}

}  // namespace ui_more_controls_test
