#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Value.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace platform::ui {

class MapView;

struct Coordinate {
    double latitude = 0;
    double longitude = 0;
    friend bool operator==(const Coordinate&, const Coordinate&) = default;
};

struct CameraPosition {
    Coordinate target;
    double zoom = 0;
    double bearing = 0;
    double viewingAngle = 0;
    friend bool operator==(const CameraPosition&, const CameraPosition&) = default;
};

// The smallest box holding the coordinates included so far.
struct CoordinateBounds {
    std::optional<Coordinate> northEast, southWest;
    CoordinateBounds& including(Coordinate c);
    bool isValid() const { return northEast.has_value(); }
};

// A marker; on a map while its map is set.
class MapMarker : public std::enable_shared_from_this<MapMarker> {
public:
    static std::shared_ptr<MapMarker> create(Coordinate position = {});
    explicit MapMarker(Coordinate position) : position_(position) {}
    Coordinate position() const { return position_; }
    void setPosition(Coordinate c) { position_ = c; }
    const std::string& title() const { return title_; }
    void setTitle(std::string t) { title_ = std::move(t); }
    const std::string& snippet() const { return snippet_; }
    void setSnippet(std::string s) { snippet_ = std::move(s); }
    const std::optional<Image>& icon() const { return icon_; }
    void setIcon(std::optional<Image> i) { icon_ = std::move(i); }
    const Value& userData() const { return userData_; }
    void setUserData(Value v) { userData_ = std::move(v); }
    std::shared_ptr<MapView> map() const { return map_.lock(); }
    // Adds the marker to the map (removing it from its previous one); null removes it.
    void setMap(const std::shared_ptr<MapView>& map);

private:
    Coordinate position_;
    std::string title_, snippet_;
    std::optional<Image> icon_;
    Value userData_;
    std::weak_ptr<MapView> map_;
};

// A line through a path; on a map while its map is set.
class MapPolyline : public std::enable_shared_from_this<MapPolyline> {
public:
    static std::shared_ptr<MapPolyline> create(std::vector<Coordinate> path = {});
    explicit MapPolyline(std::vector<Coordinate> path) : path_(std::move(path)) {}
    const std::vector<Coordinate>& path() const { return path_; }
    void setPath(std::vector<Coordinate> p) { path_ = std::move(p); }
    double strokeWidth() const { return strokeWidth_; }
    void setStrokeWidth(double w) { strokeWidth_ = w; }
    const std::optional<Color>& strokeColor() const { return strokeColor_; }
    void setStrokeColor(std::optional<Color> c) { strokeColor_ = std::move(c); }
    std::shared_ptr<MapView> map() const { return map_.lock(); }
    void setMap(const std::shared_ptr<MapView>& map);

private:
    std::vector<Coordinate> path_;
    double strokeWidth_ = 1;
    std::optional<Color> strokeColor_;
    std::weak_ptr<MapView> map_;
};

class MapViewDelegate {
public:
    virtual ~MapViewDelegate() = default;
    // Answers whether it handled the tap; otherwise the map selects the marker.
    virtual bool didTapMarker(MapView&, MapMarker&) { return false; }
    virtual void didTapAt(MapView&, Coordinate) {}
    virtual void idleAtCamera(MapView&, const CameraPosition&) {}
};

// A map: markers, polylines and a camera, drawn by nobody. Camera moves apply at once; the
// delegate hears the map is idle once, on the next run-loop turn, however many moves it made.
class MapView : public View {
public:
    static std::shared_ptr<MapView> create(Rect frame = {}, CameraPosition camera = {});
    using View::View;

    const CameraPosition& camera() const { return camera_; }
    void setCamera(CameraPosition c);
    void animateToCamera(CameraPosition c) { setCamera(c); }
    // The camera that shows the box inside the view less `padding` on each side (Web Mercator
    // zoom, at most 21), and moves there.
    void fitBounds(const CoordinateBounds& bounds, double padding = 64);
    std::shared_ptr<MapViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<MapViewDelegate> d) { delegate_ = std::move(d); }
    const std::vector<std::shared_ptr<MapMarker>>& markers() const { return markers_; }
    const std::vector<std::shared_ptr<MapPolyline>>& polylines() const { return polylines_; }
    std::shared_ptr<MapMarker> selectedMarker() const { return selected_; }
    void setSelectedMarker(std::shared_ptr<MapMarker> m) { selected_ = std::move(m); }
    bool isMyLocationEnabled() const { return myLocation_; }
    void setMyLocationEnabled(bool e) { myLocation_ = e; }
    // Removes every marker and polyline.
    void clear();

    // A person's tap on a marker of this map.
    bool tapMarker(const std::shared_ptr<MapMarker>& marker);

    void describeProperties(std::vector<std::string>& out) const override;

private:
    friend class MapMarker;
    friend class MapPolyline;
    CameraPosition camera_;
    std::weak_ptr<MapViewDelegate> delegate_;
    std::vector<std::shared_ptr<MapMarker>> markers_;
    std::vector<std::shared_ptr<MapPolyline>> polylines_;
    std::shared_ptr<MapMarker> selected_;
    bool myLocation_ = false;
    bool idlePending_ = false;
};

}  // namespace platform::ui
