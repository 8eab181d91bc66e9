// The town nearest a photo's or film's GPS position, offline: the cities of 15,000 people or
// more that libgeonames ships, with their names in the user's language where it has them.
// Asking libgeonames for all of them takes longer than a preview of thousands of photos, so
// the table made from them is kept in the user's cache folder, one a language, and made again
// only when libgeonames, its catalogue of names or the language changes.
// GLib's headers first: Qt's keywords are macros.
#include <geonames/geonames.h>

#include "meta/MetadataReader.h"
#include "meta/PlaceCache.h"

#include <QCryptographicHash>
#include <QFile>
#include <QStandardPaths>

#include <clocale>
#include <cmath>
#include <dlfcn.h>
#include <mutex>
#include <sys/stat.h>

namespace meta {

namespace {

// libgeonames keeps its data in globals of its own: one caller at a time.
std::mutex& GeonamesLock()
{
    static std::mutex lock;
    return lock;
}

std::vector<CityRecord> CitiesFromGeonames()
{
    std::lock_guard<std::mutex> lock(GeonamesLock());
    std::vector<CityRecord> cities;
    const int n = std::max(0, int(geonames_get_n_cities()));
    cities.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        GeonamesCity* city = geonames_get_city(i);
        if (!city)
            continue;
        cities.push_back({geonames_city_get_latitude(city), geonames_city_get_longitude(city),
                          geonames_city_get_name(city), geonames_city_get_state(city),
                          geonames_city_get_country(city), geonames_city_get_country_code(city)});
        geonames_city_free(city);
    }
    return cities;
}

QByteArray FileStamp(const QByteArray& path)
{
    struct stat st;
    if (::stat(path.constData(), &st) != 0)
        return {};
    return path + ':' + QByteArray::number(qint64(st.st_size)) + ':' +
           QByteArray::number(qint64(st.st_mtim.tv_sec)) + '.' +
           QByteArray::number(qint64(st.st_mtim.tv_nsec));
}

// The language gettext gives libgeonames' names in: the locale of messages, and the list of
// LANGUAGE, which gettext reads unless that locale is C.
QByteArray Language()
{
    const char* locale = std::setlocale(LC_MESSAGES, nullptr);
    const QByteArray messages = locale ? QByteArray(locale) : QByteArrayLiteral("C");
    if (messages == "C" || messages == "POSIX")
        return messages;
    return messages + ' ' + qgetenv("LANGUAGE");
}

// The catalogues gettext may take the names from for `language`, as it looks for them: each
// entry of LANGUAGE (else the locale's name) with and without its territory, character set
// and modifier.
QByteArray Catalogues(const QByteArray& language)
{
    const int space = language.indexOf(' ');
    if (space < 0)
        return {};
    QByteArray list = language.mid(space + 1);
    if (list.isEmpty())
        list = language.left(space);
    QByteArray stamps;
    QList<QByteArray> seen;
    for (const QByteArray& entry : list.split(':')) {
        QByteArray rest = entry;
        QByteArray modifier, codeset, territory;
        if (const int at = rest.indexOf('@'); at >= 0) {
            modifier = rest.mid(at);
            rest.truncate(at);
        }
        if (const int dot = rest.indexOf('.'); dot >= 0) {
            codeset = rest.mid(dot);
            rest.truncate(dot);
        }
        if (const int underscore = rest.indexOf('_'); underscore >= 0) {
            territory = rest.mid(underscore);
            rest.truncate(underscore);
        }
        if (rest.isEmpty() || rest.contains('/'))
            continue;
        const QByteArray normal = codeset.toLower().replace('-', "");
        for (const QByteArray& t : {territory, QByteArray()}) {
            for (const QByteArray& c : {codeset, normal, QByteArray()}) {
                for (const QByteArray& m : {modifier, QByteArray()}) {
                    const QByteArray name = rest + t + c + m;
                    if (name.contains('/') || seen.contains(name))
                        continue;
                    seen << name;
                    stamps +=
                        FileStamp("/usr/share/locale/" + name + "/LC_MESSAGES/geonames.mo") + ' ';
                }
            }
        }
    }
    return stamps;
}

// libgeonames' own file, where its towns are.
QByteArray Library()
{
    Dl_info info;
    if (::dladdr(reinterpret_cast<void*>(&geonames_get_n_cities), &info) == 0 || !info.dli_fname)
        return {};
    return FileStamp(info.dli_fname);
}

std::unique_ptr<PlaceTable> LoadTable()
{
    const QByteArray language = Language();
    const QByteArray library = Library();
    const QByteArray key = "geonames " + library + "\nlanguage " + language + "\ncatalogues " +
                           Catalogues(language) + '\n';
    // Without libgeonames' file, nothing would tell a kept table from a stale one.
    QString file;
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (!cache.isEmpty() && !library.isEmpty()) {
        file = cache + QLatin1String("/velmora/places-") +
               QString::fromLatin1(
                   QCryptographicHash::hash(language, QCryptographicHash::Sha1).toHex().left(16)) +
               QLatin1String(".cache");
    }
    return LoadPlaceTable(file, key, CitiesFromGeonames);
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
    static const std::unique_ptr<PlaceTable> table = LoadTable();
    if (!table)
        return;
    // One object a thread: each thread-local costs a look-up of its own in a loaded module.
    struct Last
    {
        explicit Last(const PlaceTable& table) : finder(table) {}
        PlaceFinder finder;
        int town = -1;
        PlaceNames names;
    };
    thread_local Last last(*table);
    const int found = last.finder.Find(out.latitude, out.longitude);
    if (found < 0)
        return;
    if (found != last.town) {
        last.town = found;
        last.names = table->Names(found);
    }
    out.city = last.names.city;
    out.state = last.names.state;
    out.country = last.names.country;
    out.countryCode = last.names.countryCode;
}

const MetadataReader& PlaceReader()
{
    static const Places reader;
    return reader;
}

} // namespace meta
