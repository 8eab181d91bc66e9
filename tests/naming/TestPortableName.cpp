// Names other systems accept: each mode alone and combined, on names of several scripts,
// decomposed accents, emoji, control characters, device names, final dots and spaces, bytes
// that are not UTF-8 and names longer than 255 bytes.
#include "base/RawName.h"
#include "naming/PortableName.h"
#include <QtTest>

namespace {

// Repeats a piece n times so that the long-name rows can reach an exact byte count.
QString Times(const QString& piece, int n)
{
    return piece.repeated(n);
}

} // namespace

// Each row's mode text goes through ParsePortableModes before PortableName, so the portable rows
// also exercise the parser.
class TestPortableName : public QObject
{
    Q_OBJECT

private slots:
    // Rows give a name, a comma-separated mode list and the exact result. In posix mode, each
    // character outside letters, digits, dot, underscore and hyphen becomes an underscore, and
    // each run of such characters, together with any underscores already there, shrinks to one.
    void portable_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("modes");
        QTest::addColumn<QString>("result");

        // posix
        QTest::newRow("posix: accent") << QStringLiteral("café.txt") << "posix"
                                       << "caf_.txt";
        // The combining acute belongs to the e before it, so e plus accent gives a single
        // underscore, the same as the composed é in the row above.
        QTest::newRow("posix: decomposed accent is one character")
            << QStringLiteral("cafe\u0301.txt") << "posix"
            << "caf_.txt";
        // The colon and the space after it form one run and become one underscore, and the
        // question mark becomes another.
        QTest::newRow("posix: runs become one") << "Report: 2024?.txt"
                                                << "posix"
                                                << "Report_2024_.txt";
        QTest::newRow("posix: underscores of the name collapse too") << "a__b  c.txt"
                                                                     << "posix"
                                                                     << "a_b_c.txt";
        // All six Cyrillic letters form one run, leaving a single underscore before the extension.
        QTest::newRow("posix: Cyrillic") << QStringLiteral("Привет.txt") << "posix"
                                         << "_.txt";
        // The emoji and the space after it form one run, and the emoji is never split into two
        // replaced halves.
        QTest::newRow("posix: emoji is one character") << QStringLiteral("😀 party.jpg") << "posix"
                                                       << "_party.jpg";
        QTest::newRow("posix: control character") << "tab\there.txt"
                                                  << "posix"
                                                  << "tab_here.txt";
        QTest::newRow("posix: the portable set stays") << "-Az_09.x-y"
                                                       << "posix"
                                                       << "-Az_09.x-y";
        // A leading dot is in the portable set, so the name is not changed and stays hidden.
        QTest::newRow("posix: hidden stays hidden") << ".bashrc"
                                                    << "posix"
                                                    << ".bashrc";
        QTest::newRow("posix: CJK") << QStringLiteral("日本語") << "posix"
                                    << "_";
        // NameFromBytes receives a byte that does not form UTF-8, and in posix mode that byte
        // becomes one underscore like any other foreign character.
        QTest::newRow("posix: byte that is not UTF-8") << NameFromBytes("caf\xe9.txt") << "posix"
                                                       << "caf_.txt";

        // windows
        QTest::newRow("windows: colon and question mark") << "Report: 2024?.txt"
                                                          << "windows"
                                                          << "Report_ 2024_.txt";
        // Windows mode replaces each of these characters with its own underscore, and unlike posix
        // it leaves spaces and non-ASCII letters alone.
        QTest::newRow("windows: every refused character") << "a<b>c:d\"e\\f|g?h*i.txt"
                                                          << "windows"
                                                          << "a_b_c_d_e_f_g_h_i.txt";
        // There is no collapsing here: two question marks give two underscores.
        QTest::newRow("windows: no collapse") << "a??b"
                                              << "windows"
                                              << "a__b";
        // A device name is recognised in the part before the first dot, in any letter case, and
        // gets an underscore straight after it, so aux.txt becomes aux_.txt and con.tar.gz becomes
        // con_.tar.gz.
        QTest::newRow("windows: device with extension") << "aux.txt"
                                                        << "windows"
                                                        << "aux_.txt";
        QTest::newRow("windows: device before the first dot") << "con.tar.gz"
                                                              << "windows"
                                                              << "con_.tar.gz";
        QTest::newRow("windows: device alone, upper case") << "AUX"
                                                           << "windows"
                                                           << "AUX_";
        QTest::newRow("windows: COM1 mixed case") << "Com1.log"
                                                  << "windows"
                                                  << "Com1_.log";
        QTest::newRow("windows: LPT9") << "lpt9"
                                       << "windows"
                                       << "lpt9_";
        QTest::newRow("windows: PRN and NUL") << "prn.nul"
                                              << "windows"
                                              << "prn_.nul";
        // COM and LPT count as devices with one digit, such as 1 or 9, but COM10 and COM0 are left
        // as they are.
        QTest::newRow("windows: COM10 is no device") << "COM10.txt"
                                                     << "windows"
                                                     << "COM10.txt";
        QTest::newRow("windows: COM0 is no device") << "com0"
                                                    << "windows"
                                                    << "com0";
        QTest::newRow("windows: a longer word is no device") << "auxiliary.txt"
                                                             << "windows"
                                                             << "auxiliary.txt";
        // Blanks between the device word and the dot do not hide it: the underscore goes straight
        // after nul, and the space stays.
        QTest::newRow("windows: device followed by blanks") << "nul .txt"
                                                            << "windows"
                                                            << "nul_ .txt";
        // Every dot and space at the end is removed, leaving just name.
        QTest::newRow("windows: final dots and spaces") << "name. . ."
                                                        << "windows"
                                                        << "name";
        // The space after the extension is stripped, while the one before the dot stays.
        QTest::newRow("windows: final space after the extension") << "trailing .txt "
                                                                  << "windows"
                                                                  << "trailing .txt";
        // Final dots are stripped before the device check, so the bare aux left behind still gets
        // its underscore.
        QTest::newRow("windows: device bared by final dots") << "aux..."
                                                             << "windows"
                                                             << "aux_";
        QTest::newRow("windows: line break") << "line\nbreak.txt"
                                             << "windows"
                                             << "line_break.txt";
        // DEL and C1 controls are replaced just like tab and line break, each by its own
        // underscore.
        QTest::newRow("windows: DEL and C1 controls")
            << QStringLiteral("bell\u007f\u0085.txt") << "windows"
            << "bell__.txt";
        // Letters pass through windows mode, and each e followed by a combining acute comes out as
        // the single composed é.
        QTest::newRow("windows: letters stay, composed")
            << QStringLiteral("Ærøskøbing e\u0301te\u0301.jpg") << "windows"
            << QStringLiteral("Ærøskøbing été.jpg");
        // Stripping the final dots leaves nothing, so the result is a lone underscore.
        QTest::newRow("windows: only dots") << "..."
                                            << "windows"
                                            << "_";
        QTest::newRow("windows: byte that is not UTF-8")
            << NameFromBytes("caf\xe9.txt") << "windows"
            << "caf_.txt";
        // The limit is 255 UTF-8 bytes, and the cut falls on the stem so the extension is kept:
        // 296 a plus .txt is 300 bytes, while 251 a plus .txt is exactly 255.
        QTest::newRow("windows: 300 ASCII bytes") << Times("a", 296) + ".txt"
                                                  << "windows" << Times("a", 251) + ".txt";
        // Each é takes two bytes, so 148 of them plus .txt make 300. 126 would need 256 bytes, so
        // 125 remain, for 254.
        QTest::newRow("windows: 300 bytes of two-byte letters")
            << Times(QStringLiteral("é"), 148) + ".txt"
            << "windows" << Times(QStringLiteral("é"), 125) + ".txt";
        // Each emoji takes four UTF-8 bytes: 63 plus .txt would be 256, so 62 remain, for 252
        // bytes, and no emoji is cut in half.
        QTest::newRow("windows: 300 bytes of emoji, no pair split")
            << Times(QStringLiteral("😀"), 74) + ".txt"
            << "windows" << Times(QStringLiteral("😀"), 62) + ".txt";
        // Each q with its combining acute takes three bytes and is kept or dropped whole: 84 pairs
        // plus .txt would be 256 bytes, so 83 remain, for 253.
        QTest::newRow("windows: 301 bytes, a letter keeps its accent")
            << Times(QStringLiteral("q\u0301"), 99) + ".txt"
            << "windows" << Times(QStringLiteral("q\u0301"), 83) + ".txt";
        // With no dot, the whole name is cut to exactly 255 bytes.
        QTest::newRow("windows: 300 bytes without extension")
            << Times("b", 300) << "windows" << Times("b", 255);
        // When the extension alone is too long, the cut falls inside it: a. plus 253 x makes 255
        // bytes.
        QTest::newRow("windows: an extension too long to keep")
            << "a." + Times("x", 300) << "windows"
            << "a." + Times("x", 253);
        // Cutting 266 bytes to 255 leaves 253 c and two spaces, and those final spaces are then
        // stripped, so the cut runs before the trimming.
        QTest::newRow("windows: the cut leaves no final space")
            << Times("c", 253) + "   " + Times("d", 10) << "windows" << Times("c", 253);

        // ascii
        QTest::newRow("ascii: Danish") << QStringLiteral("Ærøskøbing.jpg") << "ascii"
                                       << "AEroskobing.jpg";
        // Transliteration can lengthen a name: ß becomes ss, just as Æ in the row above becomes
        // AE.
        QTest::newRow("ascii: sharp s") << QStringLiteral("Straße.txt") << "ascii"
                                        << "Strasse.txt";
        QTest::newRow("ascii: Cyrillic") << QStringLiteral("Привет.txt") << "ascii"
                                         << "Privet.txt";
        QTest::newRow("ascii: Greek") << QStringLiteral("Αθήνα.png") << "ascii"
                                      << "Athena.png";
        // Chinese characters are spelt out as lower-case words separated by a space.
        QTest::newRow("ascii: Chinese") << QStringLiteral("東京.txt") << "ascii"
                                        << "dong jing.txt";
        // A capital thorn becomes TH, with both letters in capitals.
        QTest::newRow("ascii: Icelandic thorn") << QStringLiteral("Þór") << "ascii"
                                                << "THor";
        // Combining accents are dropped and the base letters remain.
        QTest::newRow("ascii: decomposed accents")
            << QStringLiteral("nai\u0308ve cafe\u0301.md") << "ascii"
            << "naive cafe.md";
        // The emoji has no ASCII form, and dropping it alone would leave .txt, a hidden name, so
        // an underscore takes its place.
        QTest::newRow("ascii: emoji before the extension would hide the file")
            << QStringLiteral("😀.txt") << "ascii"
            << "_.txt";
        QTest::newRow("ascii: nothing left") << QStringLiteral("😀") << "ascii"
                                             << "_";
        // The fraction is spelt with a leading space and a slash. The slash, which no file name
        // can hold, then becomes an underscore, and the space is kept.
        QTest::newRow("ascii: a slash from a fraction") << QStringLiteral("½.txt") << "ascii"
                                                        << " 1_2.txt";
        // The euro sign has no spelling here and is removed without a trace.
        QTest::newRow("ascii: euro sign dropped") << QStringLiteral("€100.txt") << "ascii"
                                                  << "100.txt";
        // Ascii mode on its own touches only characters outside ASCII, so the colon and the
        // question mark pass through.
        QTest::newRow("ascii: ASCII punctuation stays") << "Report: 2024?.txt"
                                                        << "ascii"
                                                        << "Report: 2024?.txt";
        // In ascii mode the byte that is not UTF-8 is dropped, where posix and windows put an
        // underscore.
        QTest::newRow("ascii: byte that is not UTF-8") << NameFromBytes("caf\xe9.txt") << "ascii"
                                                       << "caf.txt";

        // combined
        QTest::newRow("windows,ascii") << QStringLiteral("Ærøskøbing: été?.jpg") << "windows,ascii"
                                       << "AEroskobing_ ete_.jpg";
        // The order in the list does not matter: transliteration runs before the posix pass,
        // otherwise the Cyrillic words would be reduced to underscores as in the posix Cyrillic
        // row.
        QTest::newRow("posix,ascii") << QStringLiteral("Привет мир.txt") << "ascii,posix"
                                     << "Privet_mir.txt";
        // The device check sees the name after transliteration and still finds aux before the
        // first dot.
        QTest::newRow("windows,ascii: device after transliteration")
            << QStringLiteral("aux.Привет") << "windows,ascii"
            << "aux_.Privet";
        // Posix turns ß and the space into underscores but keeps the dots, and windows then strips
        // the final dots, giving Stra_e_.
        QTest::newRow("posix,windows: final dots after posix")
            << QStringLiteral("Straße ...") << "posix,windows"
            << "Stra_e_";
        // Ascii turns Ω into O, and posix merges the colon and space into one underscore.
        // Con_Omega_ is no device name, so windows adds nothing.
        QTest::newRow("all three") << QStringLiteral("Con: Ωmega?.txt") << "posix,windows,ascii"
                                   << "Con_Omega_.txt";

        // none
        QTest::newRow("no mode leaves the name as it is")
            << QStringLiteral("cafe\u0301?.txt") << "" << QStringLiteral("cafe\u0301?.txt");
    }
    void portable()
    {
        QFETCH(QString, name);
        QFETCH(QString, modes);
        QFETCH(QString, result);
        // Every mode list in the rows, the empty one included, must parse, and a failed parse ends
        // the row before PortableName runs.
        const std::optional<PortableModes> parsed = ParsePortableModes(modes);
        QVERIFY(parsed);
        const QString got = PortableName(name, *parsed);
        QCOMPARE(got, result);
        // What is portable stays so.
        QCOMPARE(PortableName(got, *parsed), got);
    }

    // The number column is a bit set. Posix is 1, posix with windows is 3 and windows with ascii
    // is 6, which makes windows 2 and ascii 4, so all three make 7.
    void modes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("modes");
        QTest::addColumn<QString>("canonical");
        QTest::newRow("posix") << "posix" << true << 1 << "posix";
        QTest::newRow("combined") << "windows,ascii" << true << 6 << "windows,ascii";
        // Words are matched ignoring case and surrounding blanks, and the canonical text lists
        // them with posix first, then windows, then ascii.
        QTest::newRow("case and blanks") << " Windows , POSIX " << true << 3 << "posix,windows";
        // A repeated word is not an error and is counted once.
        QTest::newRow("all, repeated")
            << "ascii,posix,windows,ascii" << true << 7 << "posix,windows,ascii";
        QTest::newRow("empty") << "" << true << 0 << "";
        // The word none, like an empty text, selects no mode and prints back as empty text.
        QTest::newRow("none") << "none" << true << 0 << "";
        // One unknown word refuses the whole list, even after a valid word.
        QTest::newRow("unknown word") << "posix,dos" << false << 0 << "";
    }
    void modes()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(int, modes);
        QFETCH(QString, canonical);
        QString error;
        const std::optional<PortableModes> parsed = ParsePortableModes(text, &error);
        QCOMPARE(bool(parsed), ok);
        // Only the refused row reaches this branch, so the expected error names its single unknown
        // word.
        if (!ok) {
            QCOMPARE(error,
                     QStringLiteral("unknown portable mode \"dos\" (posix, windows or ascii)"));
            return;
        }
        // toInt exposes the flag bits, which are compared with the row's number.
        QCOMPARE(int(parsed->toInt()), modes);
        QCOMPARE(PortableModesText(*parsed), canonical);
    }
};

QTEST_GUILESS_MAIN(TestPortableName)
#include "TestPortableName.moc"
