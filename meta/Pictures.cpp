#include "meta/MetadataReader.h"
#include "meta/MovieHeader.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringList>

// Exiv2 0.27 still names std::auto_ptr in its headers.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <exiv2/bmffimage.hpp>
#include <exiv2/exiv2.hpp>
#if !EXIV2_TEST_VERSION(0, 28, 0)
#include <exiv2/matroskavideo.hpp>
#include <exiv2/quicktimevideo.hpp>
#include <exiv2/riffvideo.hpp>
#endif
#pragma GCC diagnostic pop

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace meta {

namespace {

// What differs between Exiv2 0.27 and 0.28 (Debian 13): the kind of a picture is an int or an
// enum class, and its input counts in long or in size_t.
#if EXIV2_TEST_VERSION(0, 28, 0)
using PictureKind = Exiv2::ImageType;
using IoCount = size_t;
using IoOffset = int64_t;
using IoPath = const std::string&;
#else
using PictureKind = int;
using IoCount = long;
using IoOffset = long;
using IoPath = std::string;
#endif

// 0.28 gives a picture's size as uint32_t, 0.27 as int.
template <typename Pixels> int PixelCount(Pixels n)
{
    return n > 0 && std::in_range<int>(n) ? int(n) : 0;
}

// Serialises the XMP toolkit's registration of namespaces, which files may trigger on any of
// the reading threads.
void XmpLock(void* data, bool lock)
{
    auto* mutex = static_cast<std::recursive_mutex*>(data);
    if (lock)
        mutex->lock();
    else
        mutex->unlock();
}

// Once a process, before Exiv2 reads anything on any thread: the XMP toolkit must be set up on
// one thread, and the library must not write to the program's standard error.
void SetUpExiv2()
{
    static std::once_flag once;
    std::call_once(once, []() {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        static std::recursive_mutex xmpMutex;
        Exiv2::XmpParser::initialize(XmpLock, &xmpMutex);
        Exiv2::enableBMFF(true);
    });
}

} // namespace

namespace {

QString XmpText(const Exiv2::XmpData& xmp, const char* key)
{
    const auto it = xmp.findKey(Exiv2::XmpKey(key));
    if (it == xmp.end())
        return QString();
    // A language alternative gives its default language's text.
    if (it->typeId() == Exiv2::langAlt)
        return FromStd(it->value().toString(0));
    return FromStd(it->toString());
}

QString PrintedKey(Exiv2::Image& image, const QString& key)
{
    const std::string k = key.toStdString();
    if (key.startsWith(QLatin1String("Exif."))) {
        const Exiv2::ExifData& exif = image.exifData();
        const auto it = exif.findKey(Exiv2::ExifKey(k));
        return it == exif.end() ? QString() : FromStd(it->print(&exif));
    }
    if (key.startsWith(QLatin1String("Iptc."))) {
        const Exiv2::IptcData& iptc = image.iptcData();
        const auto it = iptc.findKey(Exiv2::IptcKey(k));
        return it == iptc.end() ? QString() : FromStd(it->print());
    }
    if (key.startsWith(QLatin1String("Xmp."))) {
        const Exiv2::XmpData& xmp = image.xmpData();
        const auto it = xmp.findKey(Exiv2::XmpKey(k));
        if (it == xmp.end())
            return QString();
        if (it->typeId() == Exiv2::langAlt)
            return FromStd(it->value().toString(0));
        return FromStd(it->print());
    }
    return QString();
}

QString CameraText(QString make, QString model)
{
    make = make.simplified();
    model = model.simplified();
    if (make.isEmpty())
        return model;
    if (model.isEmpty() || model.startsWith(make, Qt::CaseInsensitive))
        return model.isEmpty() ? make : model;
    return make + QLatin1Char(' ') + model;
}

// The EXIF tags read on every picture, found by number in one pass over its data: looking
// each up by its name would parse the name again for every file.
struct ExifTag
{
    int ifd = 0; // an int in 0.27, an enum class in 0.28
    uint16_t tag = 0;
    explicit ExifTag(const char* key)
    {
        const Exiv2::ExifKey k(key);
        ifd = static_cast<int>(k.ifdId());
        tag = k.tag();
    }
    bool Is(const Exiv2::Exifdatum& d) const
    {
        return d.tag() == tag && static_cast<int>(d.ifdId()) == ifd;
    }
};

// A datum's text as toString() gives it, without the output stream toString() makes for
// every value: a text value is copied up to its first NUL.
QString ValueText(const Exiv2::Exifdatum& d)
{
    if (d.typeId() != Exiv2::asciiString)
        return FromStd(d.toString());
    const long size = d.size();
    if (size <= 0)
        return QString();
    QByteArray bytes(size, Qt::Uninitialized);
    const long copied = d.copy(reinterpret_cast<Exiv2::byte*>(bytes.data()), Exiv2::littleEndian);
    bytes.truncate(std::clamp<long>(copied, 0, size));
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    return QString::fromUtf8(bytes).trimmed();
}

// A JPEG's EXIF values read straight from its APP1 segment, for a request that needs nothing
// more: Exiv2 decodes every tag of the block and the maker notes besides, at several times the
// cost. Anything unusual (a length that does not fit, a value of an unexpected type, a second
// EXIF block, a date or camera missing) gives nothing, and Exiv2 reads the file.
struct QuickExif
{
    QString original;
    QString digitized;
    QString make;
    QString model;
    QString lensModel;
    int width = 0;
    int height = 0;
    bool hasPosition = false;
    double latitude = 0;
    double longitude = 0;
};

bool ReadQuickTiff(const uchar* t, qint64 n, QuickExif& out)
{
    if (n < 8)
        return false;
    bool little = false;
    if (t[0] == 'I' && t[1] == 'I')
        little = true;
    else if (!(t[0] == 'M' && t[1] == 'M'))
        return false;
    const auto u16 = [t, little](qint64 at) {
        return little ? quint32(t[at] | t[at + 1] << 8) : quint32(t[at] << 8 | t[at + 1]);
    };
    const auto u32 = [&u16, little](qint64 at) {
        return little ? u16(at) | u16(at + 2) << 16 : u16(at) << 16 | u16(at + 2);
    };
    if (u16(2) != 42)
        return false;
    qint64 exifIfd = -1;
    qint64 gpsIfd = -1;
    // Every offset and count is checked against the block before it is followed.
    const auto ifd = [&](qint64 at, bool first) {
        if (at < 8 || at > n - 2)
            return false;
        const qint64 count = u16(at);
        if (count > (n - at - 2) / 12)
            return false;
        for (qint64 i = 0; i < count; ++i) {
            const qint64 e = at + 2 + 12 * i;
            const quint32 tag = u16(e);
            const quint32 type = u16(e + 2);
            const qint64 number = u32(e + 4);
            QString* target = nullptr;
            if (first && tag == 0x8769) {
                if ((type != 4 && type != 13) || number != 1)
                    return false;
                exifIfd = u32(e + 8);
                continue;
            }
            if (first && tag == 0x8825) {
                if ((type != 4 && type != 13) || number != 1)
                    return false;
                gpsIfd = u32(e + 8);
                continue;
            }
            if (first && tag == 0x010F)
                target = &out.make;
            else if (first && tag == 0x0110)
                target = &out.model;
            else if (!first && tag == 0x9003)
                target = &out.original;
            else if (!first && tag == 0x9004)
                target = &out.digitized;
            else if (!first && tag == 0xA434)
                target = &out.lensModel;
            if (!target)
                continue;
            if (type != 2)
                return false;
            const qint64 from = number <= 4 ? e + 8 : qint64(u32(e + 8));
            // A value inside the header (Exiv2 drops one at offset 0) or past the block.
            if ((number > 4 && from < 8) || from > n || number > n - from)
                return false;
            const char* text = reinterpret_cast<const char*>(t + from);
            *target = QString::fromUtf8(text, qsizetype(qstrnlen(text, size_t(number)))).trimmed();
        }
        return true;
    };
    // The GPS block: the references (N, S, E, W) and three rationals each.
    const auto gps = [&](qint64 at) {
        if (at < 8 || at > n - 2)
            return false;
        const qint64 count = u16(at);
        if (count > (n - at - 2) / 12)
            return false;
        char refs[2] = {0, 0};
        double values[2] = {NAN, NAN};
        for (qint64 i = 0; i < count; ++i) {
            const qint64 e = at + 2 + 12 * i;
            const quint32 tag = u16(e);
            const quint32 type = u16(e + 2);
            const qint64 number = u32(e + 4);
            if (tag == 1 || tag == 3) {
                if (type != 2 || number < 1)
                    return false;
                refs[tag == 3] = char(t[e + 8]);
            } else if (tag == 2 || tag == 4) {
                const qint64 from = u32(e + 8);
                if (type != 5 || number != 3 || from < 8 || from > n - 24)
                    return false;
                double degrees = 0;
                double unit = 1;
                for (int k = 0; k < 3; ++k) {
                    const quint32 num = u32(from + 8 * k);
                    const quint32 den = u32(from + 8 * k + 4);
                    if (den == 0)
                        return false;
                    degrees += double(num) / double(den) / unit;
                    unit *= 60;
                }
                values[tag == 4] = degrees;
            }
        }
        if (std::isnan(values[0]) || std::isnan(values[1]) || values[0] > 90 || values[1] > 180)
            return true; // no position, or a damaged one: Exiv2 decides
        out.hasPosition = true;
        out.latitude = refs[0] == 'S' ? -values[0] : values[0];
        out.longitude = refs[1] == 'W' ? -values[1] : values[1];
        return true;
    };
    if (!ifd(u32(4), true))
        return false;
    if (gpsIfd >= 0 && !gps(gpsIfd))
        return false;
    return exifIfd < 0 || ifd(exifIfd, false);
}

enum class QuickWalk
{
    Done,
    NeedMore, // the bytes end before the first scan: read further
    Refused,
};

// `whole`: the bytes are the whole file.
QuickWalk ReadQuickJpeg(const QByteArray& bytes, bool whole, QuickExif& out)
{
    const auto* d = reinterpret_cast<const uchar*>(bytes.constData());
    const qint64 n = bytes.size();
    const QuickWalk shortOf = whole ? QuickWalk::Refused : QuickWalk::NeedMore;
    if (n < 4 || d[0] != 0xFF || d[1] != 0xD8)
        return QuickWalk::Refused;
    bool exif = false;
    qint64 pos = 2;
    for (int segments = 0; segments < 1000; ++segments) {
        if (pos >= n)
            return shortOf;
        if (d[pos] != 0xFF)
            return QuickWalk::Refused;
        while (pos < n && d[pos] == 0xFF)
            ++pos;
        if (pos >= n)
            return shortOf;
        const uchar marker = d[pos++];
        if (marker == 0xDA || marker == 0xD9)
            return exif ? QuickWalk::Done : QuickWalk::Refused;
        // A marker without a length, or none at all (0xFF00 is a stuffed byte): Exiv2 decides.
        if (marker < 0xC0 || (marker >= 0xD0 && marker <= 0xD8))
            return QuickWalk::Refused;
        if (pos + 2 > n)
            return shortOf;
        const qint64 length = qint64(d[pos]) << 8 | d[pos + 1];
        if (length < 2)
            return QuickWalk::Refused;
        if (length > n - pos)
            return shortOf;
        const uchar* segment = d + pos + 2;
        const qint64 segmentLength = length - 2;
        if (marker == 0xE1 && segmentLength >= 6 && std::memcmp(segment, "Exif\0\0", 6) == 0) {
            if (exif || !ReadQuickTiff(segment + 6, segmentLength - 6, out))
                return QuickWalk::Refused;
            exif = true;
        } else if (out.height == 0 &&
                   ((marker >= 0xC0 && marker <= 0xC3) || (marker >= 0xC5 && marker <= 0xCF))) {
            // A frame header: its height and width, as Exiv2 takes them.
            if (segmentLength < 5)
                return QuickWalk::Refused;
            out.height = int(segment[1]) << 8 | segment[2];
            out.width = int(segment[3]) << 8 | segment[4];
        }
        pos += length;
    }
    return QuickWalk::Refused;
}

// Whether Exiv2 is needed for what `request` asks beyond the values an EXIF block read
// directly gives.
bool QuickExifServes(const MetadataRequest& request)
{
    return request.imageKeys.isEmpty();
}

// Degrees from EXIF's three rationals (degrees, minutes, seconds) and its reference letter.
std::optional<double> ExifDegrees(const Exiv2::ExifData& exif, const char* key, const char* refKey,
                                  char negative)
{
    const auto it = exif.findKey(Exiv2::ExifKey(key));
    const auto ref = exif.findKey(Exiv2::ExifKey(refKey));
    if (it == exif.end() || it->count() < 1)
        return std::nullopt;
    double degrees = 0;
    double unit = 1;
    for (long i = 0; i < std::min<long>(long(it->count()), 3); ++i) {
        const Exiv2::Rational r = it->toRational(i);
        if (r.second == 0)
            return i == 0 ? std::nullopt : std::optional<double>(degrees);
        degrees += double(r.first) / double(r.second) / unit;
        unit *= 60;
    }
    if (ref != exif.end() && !ref->toString().empty() && ref->toString()[0] == negative)
        degrees = -degrees;
    return degrees;
}

// XMP's "48,51.4567N" or "48,51,27.4N".
std::optional<double> XmpDegrees(const QString& text)
{
    if (text.size() < 2)
        return std::nullopt;
    const QChar ref = text.back().toUpper();
    const QStringList parts = text.chopped(1).split(QLatin1Char(','));
    double degrees = 0;
    double unit = 1;
    for (const QString& part : parts) {
        bool ok = false;
        const double v = part.toDouble(&ok);
        if (!ok || parts.size() > 3)
            return std::nullopt;
        degrees += v / unit;
        unit *= 60;
    }
    if (ref == QLatin1Char('S') || ref == QLatin1Char('W'))
        degrees = -degrees;
    else if (ref != QLatin1Char('N') && ref != QLatin1Char('E'))
        return std::nullopt;
    return degrees;
}

void ReadPosition(const Exiv2::ExifData& exif, const Exiv2::XmpData& xmp, FileMetadata& out)
{
    double latitude = NAN;
    double longitude = NAN;
    try {
        latitude = ExifDegrees(exif, "Exif.GPSInfo.GPSLatitude", "Exif.GPSInfo.GPSLatitudeRef", 'S')
                       .value_or(NAN);
        longitude =
            ExifDegrees(exif, "Exif.GPSInfo.GPSLongitude", "Exif.GPSInfo.GPSLongitudeRef", 'W')
                .value_or(NAN);
    } catch (...) {
        latitude = NAN;
    }
    if ((std::isnan(latitude) || std::isnan(longitude)) && !xmp.empty()) {
        latitude = XmpDegrees(XmpText(xmp, "Xmp.exif.GPSLatitude")).value_or(NAN);
        longitude = XmpDegrees(XmpText(xmp, "Xmp.exif.GPSLongitude")).value_or(NAN);
    }
    if (std::isfinite(latitude) && std::isfinite(longitude) && std::abs(latitude) <= 90 &&
        std::abs(longitude) <= 180) {
        out.hasPosition = true;
        out.latitude = latitude;
        out.longitude = longitude;
    }
}

void ReadImage(Exiv2::Image& image, const MetadataRequest& request, FileMetadata& out)
{
    static const ExifTag original("Exif.Photo.DateTimeOriginal");
    static const ExifTag digitized("Exif.Photo.DateTimeDigitized");
    static const ExifTag makeTag("Exif.Image.Make");
    static const ExifTag modelTag("Exif.Image.Model");
    static const ExifTag lensModel("Exif.Photo.LensModel");
    image.readMetadata();
    const Exiv2::ExifData& exif = image.exifData();
    const Exiv2::XmpData& xmp = image.xmpData();
    QString originalText, digitizedText, make, model;
    for (const Exiv2::Exifdatum& d : exif) {
        if (original.Is(d))
            originalText = ValueText(d);
        else if (digitized.Is(d))
            digitizedText = ValueText(d);
        else if (makeTag.Is(d))
            make = ValueText(d);
        else if (modelTag.Is(d))
            model = ValueText(d);
        else if (lensModel.Is(d))
            out.lens = ValueText(d);
    }
    out.taken = ParseTakenText(originalText);
    if (!out.taken)
        out.taken = ParseTakenText(digitizedText);
    if (!out.taken && !xmp.empty()) {
        for (const char* key : {"Xmp.exif.DateTimeOriginal", "Xmp.xmp.CreateDate"}) {
            if ((out.taken = ParseTakenText(XmpText(xmp, key))))
                break;
        }
    }
    if (make.isEmpty() && model.isEmpty() && !xmp.empty()) {
        make = XmpText(xmp, "Xmp.tiff.Make");
        model = XmpText(xmp, "Xmp.tiff.Model");
    }
    out.camera = CameraText(make, model);
    // The maker notes' lens tables are looked through only when the lens is asked for.
    if (out.lens.isEmpty() && request.lens) {
        const auto lens = Exiv2::lensName(exif);
        if (lens != exif.end())
            out.lens = FromStd(lens->print(&exif));
        if (out.lens.isEmpty() && !xmp.empty())
            out.lens = XmpText(xmp, "Xmp.aux.Lens");
    }
    out.width = PixelCount(image.pixelWidth());
    out.height = PixelCount(image.pixelHeight());
    if (request.place)
        ReadPosition(exif, xmp, out);
    for (const QString& key : request.imageKeys) {
        try {
            const QString value = PrintedKey(image, key);
            if (!value.isEmpty())
                out.imageKeys.insert(key, value);
        } catch (...) {
        }
    }
}

// The values of a JPEG whose EXIF block has all that `request` asks; false: Exiv2 is needed.
bool TakeQuickExif(const QuickExif& quick, const MetadataRequest& request, FileMetadata& out)
{
    std::optional<QDateTime> taken = ParseTakenText(quick.original);
    if (!taken)
        taken = ParseTakenText(quick.digitized);
    QString camera = CameraText(quick.make, quick.model);
    // Without them Exiv2 looks in the XMP packet (for a position too) and, for the lens, the
    // maker notes.
    if (!taken || camera.isEmpty() || (request.lens && quick.lensModel.isEmpty()) ||
        (request.place && !quick.hasPosition))
        return false;
    out.taken = taken;
    out.camera = std::move(camera);
    out.lens = quick.lensModel;
    out.width = quick.width;
    out.height = quick.height;
    out.hasPosition = quick.hasPosition;
    out.latitude = quick.latitude;
    out.longitude = quick.longitude;
    return true;
}

// The JPEG in `head` (the file's first bytes, all of it when `whole`) read without Exiv2 when
// that suffices; `more` reads the first n bytes of the file again when the head is too short.
template <typename More>
bool ReadJpegQuickly(QByteArray head, bool whole, More more, const MetadataRequest& request,
                     FileMetadata& out)
{
    if (!QuickExifServes(request))
        return false;
    // APP segments before the frame header rarely pass 256 KiB (EXIF is at most 64 KiB).
    constexpr qsizetype kMostRead = 256 * 1024;
    for (;;) {
        QuickExif quick;
        const QuickWalk walk = ReadQuickJpeg(head, whole, quick);
        if (walk == QuickWalk::Done)
            return TakeQuickExif(quick, request, out);
        if (walk == QuickWalk::Refused || head.size() >= kMostRead)
            return false;
        if (!more(std::min<qsizetype>(head.size() * 4, kMostRead), head, whole))
            return false;
    }
}

// A HEIF picture's EXIF block read without Exiv2, when its boxes are laid out as Exiv2 reads
// them and the block has all `request` asks: Exiv2 decodes every box and tag at several times
// the cost. The stored size is the primary item's, as the films' reader gives it.
bool ReadHeifQuickly(qint64 size, const ReadAtFunction& readAt, const MetadataRequest& request,
                     FileMetadata& out)
{
    if (!QuickExifServes(request))
        return false;
    const std::optional<HeifExif> heif = ReadHeifExif(size, readAt);
    QuickExif quick;
    if (!heif || !ReadQuickTiff(reinterpret_cast<const uchar*>(heif->tiff.constData()),
                                heif->tiff.size(), quick))
        return false;
    quick.width = heif->primarySize.width;
    quick.height = heif->primarySize.height;
    return TakeQuickExif(quick, request, out);
}

// The kind of picture Exiv2 finds in the first bytes of a file; none for a file that is no
// picture, and none for films: Exiv2's film readers can loop for ever on a damaged one, and a
// film's date is read from its movie header by a reader of our own.
PictureKind PictureType(const QByteArray& head)
{
    PictureKind type = Exiv2::ImageType::none;
    try {
        type = Exiv2::ImageFactory::getType(reinterpret_cast<const Exiv2::byte*>(head.constData()),
                                            IoCount(head.size()));
    } catch (...) {
        // Too short to be any picture.
    }
#if EXIV2_TEST_VERSION(0, 28, 0)
    constexpr PictureKind kAsf = Exiv2::ImageType::asf;
#else
    // asfvideo.hpp cannot be included on its own: its number, 24, is written here.
    constexpr PictureKind kAsf = 24;
#endif
    for (const PictureKind film :
         {Exiv2::ImageType::qtime, Exiv2::ImageType::riff, Exiv2::ImageType::mkv, kAsf}) {
        if (type == film)
            return Exiv2::ImageType::none;
    }
    return type;
}

// Exiv2's input over the descriptor already opened and examined: no second open of the file
// by its name, and every read checked against the size the file had.
class FdIo : public Exiv2::BasicIo
{
public:
    FdIo(int fd, qint64 size, std::string path) : fd_(fd), size_(size), path_(std::move(path)) {}
    ~FdIo() override { FdIo::munmap(); }

    int open() override
    {
        pos_ = 0;
        eof_ = false;
        return 0;
    }
    int close() override
    {
        munmap();
        return 0;
    }
    IoCount write(const Exiv2::byte*, IoCount) override { return 0; }
    IoCount write(Exiv2::BasicIo&) override { return 0; }
    int putb(Exiv2::byte) override { return EOF; }
    Exiv2::DataBuf read(IoCount rcount) override
    {
        // A length read from the file is never trusted beyond what the file holds.
        const qint64 wanted = std::clamp<qint64>(qint64(rcount), 0, size_ - pos_);
        QByteArray bytes(wanted, Qt::Uninitialized);
        auto* data = reinterpret_cast<Exiv2::byte*>(bytes.data());
        const IoCount got = read(data, IoCount(wanted));
        // Made from the bytes read: how a DataBuf is shortened differs between 0.27 and 0.28.
        return Exiv2::DataBuf(data, got);
    }
    IoCount read(Exiv2::byte* buf, IoCount rcount) override
    {
        const qint64 count = qint64(rcount);
        if (count <= 0)
            return 0;
        qint64 got = 0;
        while (got < count && pos_ < size_) {
            // Markers are scanned a byte at a time: reads go through a buffer of the file.
            if (pos_ < bufferAt_ || pos_ >= bufferAt_ + buffer_.size()) {
                if (!Fill())
                    break;
            }
            const qint64 from = pos_ - bufferAt_;
            const qint64 n = std::min<qint64>(count - got, buffer_.size() - from);
            std::memcpy(buf + got, buffer_.constData() + from, size_t(n));
            got += n;
            pos_ += n;
        }
        if (got < count)
            eof_ = true;
        return IoCount(got);
    }
    int getb() override
    {
        Exiv2::byte b = 0;
        return read(&b, 1) == 1 ? int(b) : EOF;
    }
    void transfer(Exiv2::BasicIo&) override
    {
        throw Exiv2::Error(Exiv2::ErrorCode::kerFunctionNotSupported, "FdIo::transfer");
    }
    int seek(IoOffset offset, Position from) override
    {
        qint64 base = 0;
        if (from == cur)
            base = pos_;
        else if (from == end)
            base = size_;
        if ((offset > 0 && base > std::numeric_limits<qint64>::max() - offset) || base + offset < 0)
            return 1;
        const qint64 to = base + offset;
        if (to > size_) {
            eof_ = true;
            return 1;
        }
        pos_ = to;
        eof_ = false;
        return 0;
    }
    Exiv2::byte* mmap(bool isWriteable) override
    {
        if (isWriteable || size_ <= 0)
            throw Exiv2::Error(Exiv2::ErrorCode::kerCallFailed, path_, "mmap", "read only");
        if (!map_) {
            void* p = ::mmap(nullptr, size_t(size_), PROT_READ, MAP_PRIVATE, fd_, 0);
            if (p == MAP_FAILED)
                throw Exiv2::Error(Exiv2::ErrorCode::kerCallFailed, path_, std::strerror(errno),
                                   "mmap");
            map_ = p;
        }
        return static_cast<Exiv2::byte*>(map_);
    }
    int munmap() override
    {
        if (map_)
            ::munmap(map_, size_t(size_));
        map_ = nullptr;
        return 0;
    }
    IoCount tell() const override { return IoCount(pos_); }
    size_t size() const override { return size_t(size_); }
    bool isopen() const override { return true; }
    int error() const override { return 0; }
    bool eof() const override { return eof_; }
    IoPath path() const noexcept override { return path_; }
    void populateFakeData() override {}

private:
    bool Fill()
    {
        buffer_.resize(qsizetype(std::min<qint64>(kBuffer, size_ - pos_)));
        qint64 got = 0;
        while (got < buffer_.size()) {
            const ssize_t n =
                ::pread(fd_, buffer_.data() + got, size_t(buffer_.size() - got), off_t(pos_ + got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += n;
        }
        buffer_.truncate(qsizetype(got));
        bufferAt_ = pos_;
        return got > 0;
    }

    static constexpr qint64 kBuffer = 16384;
    int fd_;
    qint64 size_;
    std::string path_;
    QByteArray buffer_;
    qint64 bufferAt_ = 0;
    qint64 pos_ = 0;
    bool eof_ = false;
    void* map_ = nullptr;
};

// 0.28 takes Exiv2's input as a std::unique_ptr; 0.27 only as the std::auto_ptr it names
// BasicIo::AutoPtr.
auto OpenImage(std::unique_ptr<Exiv2::BasicIo> io)
{
#if EXIV2_TEST_VERSION(0, 28, 0)
    return Exiv2::ImageFactory::open(std::move(io));
#else
    return Exiv2::ImageFactory::open(Exiv2::BasicIo::AutoPtr(io.release()));
#endif
}

// The file's first `wanted` bytes again, when its head is too short for a JPEG's segments.
bool MorePicture(const FileAt& file, qsizetype wanted, QByteArray& bytes, bool& whole)
{
    const qint64 length = std::min<qint64>(file.Size(), wanted);
    whole = length == file.Size();
    return file.ReadAt(0, length, bytes);
}

class Pictures : public MetadataReader
{
public:
    bool Takes(const FileAt& file, const MetadataRequest& request) const override
    {
        return request.image && !file.IsPdf() && !file.IsZip();
    }
    void Read(const FileAt& file, const MetadataRequest& request, FileMetadata& out) const override
    {
        SetUpExiv2();
        const QByteArray& head = file.Head();
        const qint64 size = file.Size();
        // Only a kind of picture Exiv2 knows is opened: any other file is no damaged one.
        const PictureKind type = PictureType(head);
        try {
            const auto more = [&file](qsizetype wanted, QByteArray& bytes, bool& whole) {
                return MorePicture(file, wanted, bytes, whole);
            };
            const auto readAt = [&file](qint64 offset, qint64 length, QByteArray& bytes) {
                return file.ReadAt(offset, length, bytes);
            };
            if (type == Exiv2::ImageType::jpeg &&
                ReadJpegQuickly(head, head.size() == size, more, request, out)) {
                // Read without Exiv2.
            } else if (type == Exiv2::ImageType::bmff &&
                       ReadHeifQuickly(size, readAt, request, out)) {
                // Read without Exiv2.
            } else if (type != Exiv2::ImageType::none) {
                const QByteArray& path = file.Path();
                const QByteArray name = path.mid(path.lastIndexOf('/') + 1);
                auto image =
                    OpenImage(std::make_unique<FdIo>(file.Descriptor(), size, name.toStdString()));
                if (image.get())
                    ReadImage(*image, request, out);
            }
        } catch (const std::exception& e) {
            out.problem = DamagedText("picture", e);
        } catch (...) {
            out.problem = QStringLiteral("damaged picture");
        }
    }
};

} // namespace

const MetadataReader& PictureReader()
{
    static const Pictures reader;
    return reader;
}

bool KnownImageKey(const QString& key)
{
    SetUpExiv2();
    const std::string k = key.toStdString();
    try {
        if (key.startsWith(QLatin1String("Exif.")))
            Exiv2::ExifKey check(k);
        else if (key.startsWith(QLatin1String("Iptc.")))
            Exiv2::IptcKey check(k);
        else if (key.startsWith(QLatin1String("Xmp.")))
            Exiv2::XmpKey check(k);
        else
            return false;
        return true;
    } catch (...) {
        return false;
    }
}

void ReadImageBytes(const QByteArray& data, const MetadataRequest& request, FileMetadata& out)
{
    SetUpExiv2();
    try {
        const PictureKind type = PictureType(data.left(1024));
        const auto none = [](qsizetype, QByteArray&, bool&) { return false; };
        const auto readAt = [&data](qint64 offset, qint64 length, QByteArray& bytes) {
            if (offset < 0 || length < 0 || offset > data.size() || length > data.size() - offset)
                return false;
            bytes = data.mid(offset, length);
            return true;
        };
        if (type == Exiv2::ImageType::jpeg && ReadJpegQuickly(data, true, none, request, out)) {
            // Read without Exiv2.
        } else if (type == Exiv2::ImageType::bmff &&
                   ReadHeifQuickly(data.size(), readAt, request, out)) {
            // Read without Exiv2.
        } else if (type != Exiv2::ImageType::none) {
            auto image = Exiv2::ImageFactory::open(
                reinterpret_cast<const Exiv2::byte*>(data.constData()), IoCount(data.size()));
            if (image.get())
                ReadImage(*image, request, out);
        }
    } catch (const std::exception& e) {
        out.problem = DamagedText("picture", e);
    } catch (...) {
        out.problem = QStringLiteral("damaged picture");
    }
    if (!out.taken) {
        if (const auto movie = ReadMovieHeaderBytes(data); movie && movie->creationSecs > 0) {
            const QDateTime local =
                QDateTime::fromSecsSinceEpoch(movie->creationSecs).toLocalTime();
            out.taken = QDateTime(local.date(), local.time(), Qt::UTC);
        }
    }
}

void TakeFilmXmp(const QByteArray& packet, FileMetadata& out)
{
    SetUpExiv2();
    Exiv2::XmpData xmp;
    try {
        if (Exiv2::XmpParser::decode(xmp, packet.toStdString()) != 0)
            return;
    } catch (...) {
        return;
    }
    const auto fill = [&xmp](QString& value, std::initializer_list<const char*> keys) {
        for (const char* key : keys) {
            if (!value.isEmpty())
                return;
            value = XmpText(xmp, key).trimmed();
        }
    };
    fill(out.title, {"Xmp.dc.title", "Xmp.xmpDM.shotName"});
    fill(out.artist, {"Xmp.xmpDM.artist", "Xmp.dc.creator"});
    fill(out.album, {"Xmp.xmpDM.album"});
    if (!out.taken) {
        for (const char* key : {"Xmp.xmp.CreateDate", "Xmp.photoshop.DateCreated",
                                "Xmp.exif.DateTimeOriginal", "Xmp.xmpDM.shotDate"}) {
            if ((out.taken = ParseTakenText(XmpText(xmp, key))))
                break;
        }
    }
    if (out.year <= 0) {
        const QString year = XmpText(xmp, "Xmp.xmpDM.releaseDate").left(4);
        bool ok = false;
        const int y = year.toInt(&ok);
        if (ok && year.size() == 4 && y > 0)
            out.year = y;
    }
}

} // namespace meta
