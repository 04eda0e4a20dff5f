#pragma once
// Pins the user locale (QLocale::setDefault) for one test and puts the
// previous one back, so number texts are checked under de_DE and C alike.
#include <QLocale>

namespace brevanto {

class LocaleScope {
public:
    explicit LocaleScope(const char* name) : old_(QLocale()) { QLocale::setDefault(QLocale(QString::fromLatin1(name))); }
    ~LocaleScope() { QLocale::setDefault(old_); }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;

private:
    QLocale old_;
};

} // namespace brevanto
