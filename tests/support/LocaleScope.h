#pragma once
// Pins the user locale for one test and puts the previous one back.
#include <QLocale>
#include <QString>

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
