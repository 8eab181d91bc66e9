#pragma once
// The windows' texts in the user's language: Velmora's catalogue (built into the program)
// and Qt's own for its standard buttons and dialogs. English is the source: a language
// without a catalogue shows it.
#include <QLocale>
#include <QTranslator>

class Translations
{
public:
    // Installs the catalogues of `locale`'s languages (QLocale() is the desktop's: LANGUAGE,
    // LC_ALL, LC_MESSAGES, LANG) for as long as this lives.
    explicit Translations(const QLocale& locale = QLocale());
    ~Translations();
    Translations(const Translations&) = delete;
    Translations& operator=(const Translations&) = delete;

    // Velmora's own catalogue was found for one of the locale's languages.
    bool Loaded() const { return ownLoaded_; }

private:
    QTranslator qt_;
    QTranslator own_;
    bool qtLoaded_ = false;
    bool ownLoaded_ = false;
};
