// Names from the date a photo was taken: a preview of `<taken:yyyyMMdd_HHmmss>_<ddd>` over N
// JPEGs made here, against the exiv2 program reading the same tag from the same files and
// exiftool reading it from some of them (each only when installed); the same by date and camera
// over N HEIC photos. Then the same preview over F films (MP4 movie headers) against exiftool,
// and what `<country>` adds to the preview of the photos once they carry a GPS position, with
// its table of towns kept and made. Prints
// per-file times.
//
// BenchMeta --bin BUILD [--files N] [--films F] [--exiftool-files M] [--repeat R]
//           [--dir PARENT]
#include "support/MetaFixtures.h"

#include <QByteArray>
#include <QList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct Timing
{
    double wall = -1;
    double cpu = -1;
    int status = -1;
};

double Now()
{
    timespec t;
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Runs argv in `dir`, its output to /dev/null.
Timing Run(const std::vector<std::string>& args, const QByteArray& dir)
{
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, dir.constData());
    Timing t;
    const double start = Now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return t;
    }
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    t.wall = Now() - start;
    t.cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
            double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    t.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    posix_spawn_file_actions_destroy(&actions);
    return t;
}

bool Installed(const char* program)
{
    for (const char* dir : {"/usr/bin/", "/usr/local/bin/", "/bin/"}) {
        if (::access((std::string(dir) + program).c_str(), X_OK) == 0)
            return true;
    }
    return false;
}

Timing Median(std::vector<Timing> runs)
{
    std::sort(runs.begin(), runs.end(),
              [](const Timing& a, const Timing& b) { return a.wall < b.wall; });
    return runs.at(runs.size() / 2);
}

} // namespace

int main(int argc, char** argv)
{
    int files = 10000;
    int exiftoolFiles = 2000;
    int films = 1000;
    int repeat = 3;
    QByteArray bin = "build";
    QByteArray parent = "/tmp";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--files")
            files = std::atoi(argv[i + 1]);
        else if (option == "--films")
            films = std::atoi(argv[i + 1]);
        else if (option == "--exiftool-files")
            exiftoolFiles = std::atoi(argv[i + 1]);
        else if (option == "--repeat")
            repeat = std::max(1, std::atoi(argv[i + 1]));
        else if (option == "--bin")
            bin = argv[i + 1];
        else if (option == "--dir")
            parent = argv[i + 1];
    }
    // The programs run in the photos' directory.
    if (char* absolute = ::realpath(bin.constData(), nullptr)) {
        bin = absolute;
        std::free(absolute);
    }
    QByteArray dir = parent + "/velmora-meta-XXXXXX";
    if (!::mkdtemp(dir.data())) {
        std::perror("mkdtemp");
        return 2;
    }

    // One photo written by Exiv2, copied N times with the seconds of its date changed.
    const QByteArray model = dir + "/model.jpg";
    metafixtures::ImageValues values;
    values.exif = {{"Exif.Photo.DateTimeOriginal", "2024:05:17 14:03:09"},
                   {"Exif.Image.Make", "Canon"},
                   {"Exif.Image.Model", "Canon EOS R6"}};
    if (!metafixtures::WriteJpeg(model, values)) {
        std::fprintf(stderr, "cannot write the model photo\n");
        return 2;
    }
    QByteArray photo = fixtures::ReadFile(model);
    ::unlink(model.constData());
    const qsizetype at = photo.indexOf("2024:05:17 14:03:09");
    std::vector<std::string> names;
    for (int i = 0; i < files; ++i) {
        const QByteArray stamp = QByteArray("2024:05:") + QByteArray::number(10 + i / 86400 % 18) +
                                 ' ' + QByteArray::number(i / 3600 % 24).rightJustified(2, '0') +
                                 ':' + QByteArray::number(i / 60 % 60).rightJustified(2, '0') +
                                 ':' + QByteArray::number(i % 60).rightJustified(2, '0');
        photo.replace(at, stamp.size(), stamp);
        const QByteArray name = "IMG_" + QByteArray::number(i).rightJustified(5, '0') + ".jpg";
        fixtures::WriteFile(dir + '/' + name, photo);
        names.push_back(name.toStdString());
    }
    ::sync();

    std::printf("BenchMeta: %d JPEGs in %s, medians of %d runs\n", files, dir.constData(), repeat);
    std::printf("%-58s %9s %9s %12s\n", "case", "time s", "cpu s", "us/file");
    const auto report = [](const char* label, const Timing& t, int count) {
        if (t.wall < 0) {
            std::printf("%-58s %9s\n", label, "(failed)");
            return;
        }
        std::printf("%-58s %9.3f %9.3f %12.1f\n", label, t.wall, t.cpu, t.wall / count * 1e6);
    };

    std::vector<Timing> velmora;
    for (int r = 0; r < repeat; ++r)
        velmora.push_back(Run({QByteArray(bin + "/velmora-cli").toStdString(), "-n", "-e",
                               "<taken:yyyyMMdd_HHmmss>_<ddd>.<curext>"},
                              dir));
    const Timing v = Median(velmora);
    report("velmora-cli -n -e '<taken:yyyyMMdd_HHmmss>_<ddd>.<curext>'", v, files);

    if (Installed("exiv2")) {
        std::vector<Timing> runs;
        std::vector<std::string> args = {"exiv2", "-g", "Exif.Photo.DateTimeOriginal", "-Pv"};
        args.insert(args.end(), names.begin(), names.end());
        for (int r = 0; r < repeat; ++r)
            runs.push_back(Run(args, dir));
        const Timing e = Median(runs);
        report("exiv2 -g Exif.Photo.DateTimeOriginal -Pv", e, files);
        std::printf("  velmora-cli per file / exiv2 per file: %.2f\n", v.wall / e.wall);
    } else {
        std::printf("exiv2: not installed (apt-get install exiv2)\n");
    }
    if (Installed("exiftool")) {
        const int m = std::min(files, exiftoolFiles);
        std::vector<std::string> args = {"exiftool", "-q", "-fast", "-p", "$DateTimeOriginal"};
        args.insert(args.end(), names.begin(), names.begin() + m);
        const Timing x = Run(args, dir); // once: it is slow
        report(
            ("exiftool -q -fast -p '$DateTimeOriginal' (" + std::to_string(m) + " files)").c_str(),
            x, m);
        std::printf("  exiftool per file / velmora-cli per file: %.1f\n",
                    (x.wall / m) / (v.wall / files));
    } else {
        std::printf("exiftool: not installed (apt-get install libimage-exiftool-perl)\n");
    }

    // The same photos as HEIC (an Exif item in a HEIF file), named by date and camera.
    const QByteArray heicDir = dir + "/heic";
    ::mkdir(heicDir.constData(), 0755);
    QByteArray heic = metafixtures::HeicWithExif(values);
    const qsizetype heicAt = heic.indexOf("2024:05:17 14:03:09");
    if (heicAt < 0) {
        std::fprintf(stderr, "cannot write the model HEIC\n");
        return 2;
    }
    std::vector<std::string> heicNames;
    for (int i = 0; i < files; ++i) {
        const QByteArray stamp = QByteArray("2024:05:") + QByteArray::number(10 + i / 86400 % 18) +
                                 ' ' + QByteArray::number(i / 3600 % 24).rightJustified(2, '0') +
                                 ':' + QByteArray::number(i / 60 % 60).rightJustified(2, '0') +
                                 ':' + QByteArray::number(i % 60).rightJustified(2, '0');
        heic.replace(heicAt, stamp.size(), stamp);
        const QByteArray name = "IMG_" + QByteArray::number(i).rightJustified(5, '0') + ".heic";
        fixtures::WriteFile(heicDir + '/' + name, heic);
        heicNames.push_back(name.toStdString());
    }
    ::sync();
    std::vector<Timing> heicRuns;
    for (int r = 0; r < repeat; ++r)
        heicRuns.push_back(Run({QByteArray(bin + "/velmora-cli").toStdString(), "-n", "-e",
                                "<taken:yyyyMMdd_HHmmss>_<camera>.<curext>"},
                               heicDir));
    const Timing vh = Median(heicRuns);
    report("velmora-cli <taken>_<camera>, HEIC", vh, files);
    if (Installed("exiv2")) {
        std::vector<Timing> runs;
        std::vector<std::string> args = {"exiv2",
                                         "-g",
                                         "Exif.Photo.DateTimeOriginal",
                                         "-g",
                                         "Exif.Image.Make",
                                         "-g",
                                         "Exif.Image.Model",
                                         "-Pv"};
        args.insert(args.end(), heicNames.begin(), heicNames.end());
        for (int r = 0; r < repeat; ++r)
            runs.push_back(Run(args, heicDir));
        const Timing e = Median(runs);
        report("exiv2 -g DateTimeOriginal -g Make -g Model -Pv, HEIC", e, files);
        std::printf("  velmora-cli per file / exiv2 per file: %.2f\n", vh.wall / e.wall);
    }
    if (Installed("exiftool")) {
        const int m = std::min(files, exiftoolFiles);
        std::vector<std::string> args = {"exiftool", "-q", "-fast", "-p",
                                         "$DateTimeOriginal $Make $Model"};
        args.insert(args.end(), heicNames.begin(), heicNames.begin() + m);
        const Timing x = Run(args, heicDir);
        report(("exiftool -q -fast, the same, HEIC (" + std::to_string(m) + " files)").c_str(), x,
               m);
        std::printf("  exiftool per file / velmora-cli per file: %.1f\n",
                    (x.wall / m) / (vh.wall / files));
    }

    // Films: MP4 movie headers, each with its own creation time.
    const QByteArray filmDir = dir + "/films";
    ::mkdir(filmDir.constData(), 0755);
    std::vector<std::string> filmNames;
    for (int i = 0; i < films; ++i) {
        // 2024-05-17 14:03:09 UTC in seconds since 1904, one second more a film.
        const quint32 created = 3798799389u + quint32(i);
        const QByteArray name = "VID_" + QByteArray::number(i).rightJustified(5, '0') + ".mp4";
        fixtures::WriteFile(filmDir + '/' + name, metafixtures::Mp4(created, 1000, 12000));
        filmNames.push_back(name.toStdString());
    }
    ::sync();
    std::vector<Timing> filmRuns;
    for (int r = 0; r < repeat; ++r)
        filmRuns.push_back(Run({QByteArray(bin + "/velmora-cli").toStdString(), "-n", "-e",
                                "<taken:yyyyMMdd_HHmmss>_<ddd>.<curext>"},
                               filmDir));
    const Timing vf = Median(filmRuns);
    report(("velmora-cli, the same, " + std::to_string(films) + " films").c_str(), vf, films);
    if (Installed("exiftool")) {
        std::vector<std::string> args = {"exiftool", "-q", "-fast", "-p", "$CreateDate"};
        args.insert(args.end(), filmNames.begin(), filmNames.end());
        const Timing x = Run(args, filmDir);
        report("exiftool -q -fast -p '$CreateDate' (films)", x, films);
        std::printf("  exiftool per film / velmora-cli per film: %.1f\n", x.wall / vf.wall);
    }

    // Places: the photos again, each with a GPS position of its own in a square of one minute
    // of arc in Paris (about 1.9 by 1.2 km, as a day's walk would give), named by date alone
    // and by date and country. The table of towns is kept between runs, here in a cache
    // folder of the bench's own: one run makes it, the runs measured read it. Then the runs
    // that make it each time (a first run, or one whose language or libgeonames changed).
    values.exif.append(QPair<QByteArray, QByteArray>("Exif.GPSInfo.GPSLatitudeRef", "N"));
    values.exif.append(
        QPair<QByteArray, QByteArray>("Exif.GPSInfo.GPSLatitude", "48/1 51/1 2400/100"));
    values.exif.append(QPair<QByteArray, QByteArray>("Exif.GPSInfo.GPSLongitudeRef", "E"));
    values.exif.append(
        QPair<QByteArray, QByteArray>("Exif.GPSInfo.GPSLongitude", "2/1 21/1 800/100"));
    if (!metafixtures::WriteJpeg(model, values)) {
        std::fprintf(stderr, "cannot write the model photo with a position\n");
        return 2;
    }
    QByteArray placed = fixtures::ReadFile(model);
    ::unlink(model.constData());
    // The seconds of each position (rationals in hundredths, in the EXIF block's byte order).
    const auto rational = [](quint32 numerator, bool little) {
        QByteArray r;
        for (const quint32 value : {numerator, quint32(100)}) {
            for (int b = 0; b < 4; ++b)
                r.append(char(value >> (little ? 8 * b : 24 - 8 * b)));
        }
        return r;
    };
    const bool little = placed.contains(rational(2400, true));
    const qsizetype latitudeAt = placed.indexOf(rational(2400, little));
    const qsizetype longitudeAt = placed.indexOf(rational(800, little));
    if (latitudeAt < 0 || longitudeAt < 0) {
        std::fprintf(stderr, "cannot find the position in the model photo\n");
        return 2;
    }
    for (size_t i = 0; i < names.size(); ++i) {
        placed.replace(latitudeAt, 8, rational(quint32(i * 37 % 6000), little));
        placed.replace(longitudeAt, 8, rational(quint32(i * 53 % 6000), little));
        fixtures::WriteFile(dir + '/' + QByteArray::fromStdString(names[i]), placed);
    }
    ::sync();
    const QByteArray cache = dir + ".cache";
    ::setenv("XDG_CACHE_HOME", cache.constData(), 1);
    const std::vector<std::string> byDate = {QByteArray(bin + "/velmora-cli").toStdString(), "-n",
                                             "-e", "<taken:yyyyMMdd_HHmmss>_<ddd>.<curext>"};
    const std::vector<std::string> byCountry = {QByteArray(bin + "/velmora-cli").toStdString(),
                                                "-n", "-e",
                                                "<taken:yyyyMMdd_HHmmss>_<country>_<ddd>.<curext>"};
    // The same name with the country as a text of its own: what a longer name costs.
    const std::vector<std::string> byText = {QByteArray(bin + "/velmora-cli").toStdString(), "-n",
                                             "-e", "<taken:yyyyMMdd_HHmmss>_France_<ddd>.<curext>"};
    Run(byCountry, dir); // makes the table
    std::vector<Timing> dated;
    std::vector<Timing> countried;
    std::vector<Timing> texted;
    std::vector<Timing> cold;
    for (int r = 0; r < repeat; ++r) {
        dated.push_back(Run(byDate, dir));
        countried.push_back(Run(byCountry, dir));
        texted.push_back(Run(byText, dir));
    }
    for (int r = 0; r < repeat; ++r) {
        fixtures::RemoveTree(cache);
        cold.push_back(Run(byCountry, dir));
    }
    fixtures::RemoveTree(cache);
    const Timing d = Median(dated);
    const Timing c = Median(countried);
    const Timing t = Median(texted);
    const Timing k = Median(cold);
    report("velmora-cli <taken>, photos with a position", d, files);
    report("velmora-cli <taken>_<country>, the same photos", c, files);
    report("velmora-cli <taken>_France, the same photos", t, files);
    report("velmora-cli <taken>_<country>, table made in the run", k, files);
    std::printf("  <country> adds: %.1f %% (wall), %.1f %% (cpu)\n", (c.wall / d.wall - 1) * 100,
                (c.cpu / d.cpu - 1) * 100);
    std::printf("  <country> adds to the same name with the text: %.1f %% (wall), %.1f %% (cpu)\n",
                (c.wall / t.wall - 1) * 100, (c.cpu / t.cpu - 1) * 100);
    std::printf("  <country> adds, table made in the run: %.1f %% (wall), %.1f %% (cpu)\n",
                (k.wall / d.wall - 1) * 100, (k.cpu / d.cpu - 1) * 100);

    fixtures::RemoveTree(dir);
    return 0;
}
