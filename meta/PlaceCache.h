#pragma once
// The towns a GPS position is named by, in k-d order over points on the unit sphere (where the
// nearest by straight line is the nearest over the ground too), with their names in one
// language. A table is held as the very bytes of the file that keeps it between runs, so that
// a run after the first reads one file instead of asking libgeonames for every town.
#include <QByteArray>
#include <QString>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace meta {

// A town as libgeonames gives it; texts in UTF-8.
struct CityRecord
{
    double latitude = 0; // degrees, north positive
    double longitude = 0;
    QByteArray name;
    QByteArray state;
    QByteArray country;
    QByteArray countryCode;
};

struct PlaceNames
{
    QString city;
    QString state;
    QString country;
    QString countryCode;
};

class PlaceTable
{
public:
    // The bytes of a table of `cities`, stamped with `key` (what would make it stale).
    static QByteArray Make(const std::vector<CityRecord>& cities, const QByteArray& key);
    // The table `bytes` hold; null unless they are a whole, sound table stamped with `key`.
    // The bytes may come from anywhere: every count, number and text is checked.
    static std::unique_ptr<PlaceTable> Parse(const QByteArray& bytes, const QByteArray& key);
    // Stamps the checksum of a table's bytes into them (Make does): for the fuzzer and the
    // tests, whose changed tables must pass it to reach the checks behind it.
    static void Seal(QByteArray& bytes);

    int Count() const { return count_; }
    // The number of the town nearest the position, -1 when the table has none.
    int Nearest(double latitude, double longitude) const;
    // The same for a point on the unit sphere; `clearance` is how far (in a straight line, on
    // the unit sphere) another point may lie from it and still have the same nearest town.
    int Nearest(const std::array<float, 3>& p, float& clearance) const;
    static std::array<float, 3> OnSphere(double latitude, double longitude);
    PlaceNames Names(int town) const;

private:
    PlaceTable(const QByteArray& bytes, int count, const char* towns, const char* strings,
               const char* text);
    void Search(int from, int to, int depth, const float* p, int& best, float& bestDistance,
                float& secondDistance) const;

    QByteArray bytes_;
    int count_;
    const char* towns_;   // count_ records of kTownSize bytes
    const char* strings_; // (offset, length) of each text
    const char* text_;
};

// Nearest towns, from the last answer while the position stays within the distance where that
// answer holds: the photos of a run are mostly taken a few at a time in the same place. One a
// thread.
class PlaceFinder
{
public:
    explicit PlaceFinder(const PlaceTable& table) : table_(table) {}
    // The number of the town nearest the position, -1 when the table has none.
    int Find(double latitude, double longitude);
    // How many times the table was searched.
    int Searches() const { return searches_; }

private:
    const PlaceTable& table_;
    double latitude_ = NAN;
    double longitude_ = NAN;
    std::array<float, 3> at_{};
    float clearance_ = -1;
    int town_ = -1;
    int searches_ = 0;
};

// The table stamped `key` from `cacheFile`; when that file is missing, stale or doubtful, a
// table made from `cities()` and written there for the next run (nothing is written where it
// cannot be). Null when there is no town at all.
std::unique_ptr<PlaceTable> LoadPlaceTable(const QString& cacheFile, const QByteArray& key,
                                           const std::function<std::vector<CityRecord>()>& cities);

} // namespace meta
