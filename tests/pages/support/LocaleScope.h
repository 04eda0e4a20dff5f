#pragma once
// Pins the user locale for one test and puts the previous one back, so number
// texts are checked under de_DE and C alike. Both halves of the user's setting
// are pinned: QLocale::setDefault, which the program's own number rules read,
// and the C library's LC_NUMERIC, which QApplication takes from LANG/LC_ALL at
// start — a conversion that wrongly goes through the C library then reads
// "1.35" as 1 under de_DE whatever locale the test run itself was started in.
#include <QLocale>
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>

namespace brevanto {

class LocaleScope {
public:
    explicit LocaleScope(const char* name) : old_(QLocale())
    {
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        if (const char* current = std::setlocale(LC_NUMERIC, nullptr)) oldNumeric_ = current;
        const std::string numeric = std::strcmp(name, "C") == 0 ? std::string("C") : std::string(name) + ".UTF-8";
        if (!std::setlocale(LC_NUMERIC, numeric.c_str()))
            ADD_FAILURE() << "locale " << numeric << " missing: scripts/setup.sh generates it";
    }
    ~LocaleScope()
    {
        QLocale::setDefault(old_);
        if (!oldNumeric_.empty()) std::setlocale(LC_NUMERIC, oldNumeric_.c_str());
    }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;

private:
    QLocale old_;
    std::string oldNumeric_;
};

} // namespace brevanto
