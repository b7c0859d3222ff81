#include "platform/ui/MapView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/RunLoop.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace platform::ui {

namespace {

template <class T>
void detach(std::vector<std::shared_ptr<T>>& list, const T* item) {
    list.erase(std::remove_if(list.begin(), list.end(), [item](auto& p) { return p.get() == item; }), list.end());
}

double mercatorY(double latitude) {
    double s = std::sin(latitude * M_PI / 180);
    return std::log((1 + s) / (1 - s)) / 2;
}

}  // namespace

CoordinateBounds& CoordinateBounds::including(Coordinate c) {
    if (!northEast) {
        northEast = southWest = c;
        return *this;
    }
    northEast = Coordinate{std::max(northEast->latitude, c.latitude), std::max(northEast->longitude, c.longitude)};
    southWest = Coordinate{std::min(southWest->latitude, c.latitude), std::min(southWest->longitude, c.longitude)};
    return *this;
}

std::shared_ptr<MapMarker> MapMarker::create(Coordinate position) { return std::make_shared<MapMarker>(position); }

void MapMarker::setMap(const std::shared_ptr<MapView>& map) {
    auto self = shared_from_this();
    if (auto old = map_.lock()) {
        detach(old->markers_, this);
        if (old->selected_ == self) old->selected_.reset();
    }
    map_ = map;
    if (map) map->markers_.push_back(self);
}

std::shared_ptr<MapPolyline> MapPolyline::create(std::vector<Coordinate> path) {
    return std::make_shared<MapPolyline>(std::move(path));
}

void MapPolyline::setMap(const std::shared_ptr<MapView>& map) {
    auto self = shared_from_this();
    if (auto old = map_.lock()) detach(old->polylines_, this);
    map_ = map;
    if (map) map->polylines_.push_back(self);
}

std::shared_ptr<MapView> MapView::create(Rect frame, CameraPosition camera) {
    if (frame.isEmpty()) frame = Screen::bounds();
    auto m = std::make_shared<MapView>(frame);
    m->camera_ = camera;
    return m;
}

void MapView::setCamera(CameraPosition c) {
    camera_ = c;
    if (idlePending_) return;
    idlePending_ = true;
    std::weak_ptr<View> weak = weak_from_this();
    RunLoop::main().post([weak] {
        auto self = std::static_pointer_cast<MapView>(weak.lock());
        if (!self) return;
        self->idlePending_ = false;
        if (auto d = self->delegate()) d->idleAtCamera(*self, self->camera_);
    });
}

void MapView::fitBounds(const CoordinateBounds& bounds, double padding) {
    if (!bounds.isValid()) return;
    const auto& ne = *bounds.northEast;
    const auto& sw = *bounds.southWest;
    double width = std::max(1.0, frame().width() - 2 * padding);
    double height = std::max(1.0, frame().height() - 2 * padding);
    double lngSpan = std::max(1e-9, ne.longitude - sw.longitude);
    double ySpan = std::max(1e-9, mercatorY(ne.latitude) - mercatorY(sw.latitude));
    // One 256-point tile spans the world (360 degrees, 2 pi in Mercator y) at zoom 0.
    double zoomX = std::log2(width * 360 / (256 * lngSpan));
    double zoomY = std::log2(height * 2 * M_PI / (256 * ySpan));
    double midY = (mercatorY(ne.latitude) + mercatorY(sw.latitude)) / 2;
    CameraPosition c = camera_;
    c.target = {std::atan(std::sinh(midY)) * 180 / M_PI, (ne.longitude + sw.longitude) / 2};
    c.zoom = std::clamp(std::min(zoomX, zoomY), 0.0, 21.0);
    setCamera(c);
}

void MapView::clear() {
    for (auto& m : std::vector(markers_)) m->setMap(nullptr);
    for (auto& p : std::vector(polylines_)) p->setMap(nullptr);
}

bool MapView::tapMarker(const std::shared_ptr<MapMarker>& marker) {
    if (!marker || marker->map().get() != this) return false;
    auto keep = shared_from_this();
    auto d = delegate();
    if (!d || !d->didTapMarker(*this, *marker)) selected_ = marker;
    return true;
}

void MapView::describeProperties(std::vector<std::string>& out) const {
    char buf[128];
    std::snprintf(buf, sizeof buf, "camera=(%.5f,%.5f) zoom=%.2f markers=%zu polylines=%zu", camera_.target.latitude,
                  camera_.target.longitude, camera_.zoom, markers_.size(), polylines_.size());
    out.push_back(buf);
    if (selected_) out.push_back("selected=" + quoteText(selected_->title()));
    View::describeProperties(out);
}

}  // namespace platform::ui
