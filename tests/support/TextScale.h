#pragma once
// Windows under larger texts: a longer language and a larger font, for the tests that check
// nothing is clipped or covered.
#include <QApplication>
#include <QFont>
#include <QString>
#include <QTranslator>

// A pseudo-translation: every text 40 % longer.
class LongerTexts : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char*, const char* source, const char*, int) const override
    {
        const QString text = QString::fromUtf8(source);
        return text + QString(int(text.size() * 0.4 + 0.5), QLatin1Char('x'));
    }
};

// The application's font for one test.
class FontScope
{
public:
    explicit FontScope(const QFont& font) : old_(QApplication::font())
    {
        QApplication::setFont(font);
    }
    ~FontScope() { QApplication::setFont(old_); }
    FontScope(const FontScope&) = delete;
    FontScope& operator=(const FontScope&) = delete;

private:
    QFont old_;
};
