#pragma once
// The last step of naming: regular-expression substitutions over the whole new name, in the
// order given. Perl-compatible patterns (QRegularExpression); in the replacement \1 ... \99
// stand for the groups, \0 for the whole match and \\ for a backslash; \U and \L put what
// follows in upper or lower case up to \E or the end, \u and \l the next character only.
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <optional>

struct Substitution
{
    QString pattern;
    QString replacement;
    bool firstOnly = false;  // replace the first match only
    bool ignoreCase = false; // letters match in either case
};

class CompiledSubstitution
{
public:
    // The step ready to apply, or nullopt with `error` set to a text that names the pattern
    // and says what is wrong with it (a broken pattern, a group the replacement refers to
    // that the pattern does not have).
    static std::optional<CompiledSubstitution> Compile(const Substitution& substitution,
                                                       QString* error);
    // `name` is lossless (RawName.h): bytes that are not UTF-8 survive the step.
    QString Apply(const QString& name) const;

private:
    QRegularExpression regex_;
    QString replacement_; // in the matching form (see Substitution.cpp)
    bool firstOnly_ = false;
    bool rawReplacement_ = false; // holds bytes that are not UTF-8
    bool changesCase_ = false;    // holds \U, \L, \E, \u or \l
};

QString ApplySubstitutions(const QString& name, const QList<CompiledSubstitution>& steps);
