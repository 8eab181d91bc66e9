// The town nearest a photo's or film's GPS position, offline: the cities of 15,000 people or
// more that libgeonames ships, put once into a k-d tree over points on the unit sphere, where
// the nearest by straight line is the nearest over the ground too.
// GLib's headers first: Qt's keywords are macros.
#include <geonames/geonames.h>

#include "meta/MetadataReader.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <vector>

namespace meta {

namespace {

struct City
{
    std::array<float, 3> at; // on the unit sphere
    int index;               // libgeonames' number of the city
};

std::array<float, 3> OnSphere(double latitude, double longitude)
{
    const double la = latitude * M_PI / 180;
    const double lo = longitude * M_PI / 180;
    return {float(std::cos(la) * std::cos(lo)), float(std::cos(la) * std::sin(lo)),
            float(std::sin(la))};
}

float Distance2(const std::array<float, 3>& a, const std::array<float, 3>& b)
{
    const float x = a[0] - b[0], y = a[1] - b[1], z = a[2] - b[2];
    return x * x + y * y + z * z;
}

// libgeonames keeps its data in globals of its own: one caller at a time.
std::mutex& GeonamesLock()
{
    static std::mutex lock;
    return lock;
}

// The cities in k-d order: the median of [from, to) by axis `depth % 3` at its middle.
class CityTree
{
public:
    CityTree()
    {
        std::lock_guard<std::mutex> lock(GeonamesLock());
        const int n = std::max(0, int(geonames_get_n_cities()));
        cities_.reserve(size_t(n));
        for (int i = 0; i < n; ++i) {
            GeonamesCity* city = geonames_get_city(i);
            if (!city)
                continue;
            cities_.push_back(
                {OnSphere(geonames_city_get_latitude(city), geonames_city_get_longitude(city)), i});
            geonames_city_free(city);
        }
        Build(0, cities_.size(), 0);
    }

    // libgeonames' number of the city nearest `p`, -1 when it has none.
    int Nearest(const std::array<float, 3>& p) const
    {
        size_t best = cities_.size();
        float bestDistance = INFINITY;
        Search(0, cities_.size(), 0, p, best, bestDistance);
        return best < cities_.size() ? cities_[best].index : -1;
    }

private:
    void Build(size_t from, size_t to, int depth)
    {
        if (to - from < 2)
            return;
        const size_t mid = from + (to - from) / 2;
        const int axis = depth % 3;
        std::nth_element(cities_.begin() + long(from), cities_.begin() + long(mid),
                         cities_.begin() + long(to), [axis](const City& a, const City& b) {
                             return a.at[size_t(axis)] < b.at[size_t(axis)];
                         });
        Build(from, mid, depth + 1);
        Build(mid + 1, to, depth + 1);
    }

    void Search(size_t from, size_t to, int depth, const std::array<float, 3>& p, size_t& best,
                float& bestDistance) const
    {
        if (from >= to)
            return;
        const size_t mid = from + (to - from) / 2;
        const float d = Distance2(cities_[mid].at, p);
        if (d < bestDistance) {
            bestDistance = d;
            best = mid;
        }
        const size_t axis = size_t(depth % 3);
        const float delta = p[axis] - cities_[mid].at[axis];
        // The side the point is on first; the other only when it may hold a nearer city.
        if (delta < 0) {
            Search(from, mid, depth + 1, p, best, bestDistance);
            if (delta * delta < bestDistance)
                Search(mid + 1, to, depth + 1, p, best, bestDistance);
        } else {
            Search(mid + 1, to, depth + 1, p, best, bestDistance);
            if (delta * delta < bestDistance)
                Search(from, mid, depth + 1, p, best, bestDistance);
        }
    }

    std::vector<City> cities_;
};

struct Place
{
    QString city;
    QString state;
    QString country;
    QString countryCode;
};

QString Utf8(const gchar* text)
{
    return text ? QString::fromUtf8(text).trimmed() : QString();
}

class Places : public MetadataReader
{
public:
    bool Takes(const FileAt&, const MetadataRequest& request) const override
    {
        return request.place;
    }
    void Read(const FileAt&, const MetadataRequest&, FileMetadata& out) const override
    {
        FindPlace(out);
    }
};

} // namespace

void FindPlace(FileMetadata& out)
{
    // 0,0 is where a receiver without a fix says it is, in the sea off Africa.
    if (!out.hasPosition || (out.latitude == 0 && out.longitude == 0) ||
        !std::isfinite(out.latitude) || !std::isfinite(out.longitude) ||
        std::abs(out.latitude) > 90 || std::abs(out.longitude) > 180)
        return;
    static const CityTree tree;
    const int index = tree.Nearest(OnSphere(out.latitude, out.longitude));
    if (index < 0)
        return;
    // The photos of a run are mostly taken in a few towns: their names are looked up once.
    static QHash<int, Place> places;
    std::lock_guard<std::mutex> lock(GeonamesLock());
    auto it = places.constFind(index);
    if (it == places.constEnd()) {
        Place place;
        if (GeonamesCity* city = geonames_get_city(index)) {
            place.city = Utf8(geonames_city_get_name(city));
            place.state = Utf8(geonames_city_get_state(city));
            place.country = Utf8(geonames_city_get_country(city));
            place.countryCode = Utf8(geonames_city_get_country_code(city));
            geonames_city_free(city);
        }
        it = places.insert(index, place);
    }
    out.city = it->city;
    out.state = it->state;
    out.country = it->country;
    out.countryCode = it->countryCode;
}

const MetadataReader& PlaceReader()
{
    static const Places reader;
    return reader;
}

} // namespace meta
