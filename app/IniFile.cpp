#include "app/IniFile.h"

#include <QFile>
#include <QSaveFile>
#include <stdexcept>

namespace brevanto {

namespace {
// Windows profile files compare section and key names without case.
bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
} // namespace

IniFile IniFile::FromText(const QString& text)
{
    IniFile ini;
    ini.sections_.push_back(Section{});
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (i == lines.size() - 1 && line.isEmpty())
            break; // the newline that ends the last line
        const QString t = line.trimmed();
        if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
            ini.sections_.push_back(Section{t.mid(1, t.size() - 2).trimmed(), {}});
            continue;
        }
        Entry e;
        e.raw = line;
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq > 0 && !t.startsWith(QLatin1Char(';'))) {
            e.key = line.left(eq).trimmed();
            e.value = line.mid(eq + 1).trimmed();
        }
        ini.sections_.back().entries.push_back(e);
    }
    return ini;
}

IniFile IniFile::Load(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return FromText(QString());
    QByteArray bytes = f.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    return FromText(QString::fromUtf8(bytes));
}

IniFile::Section* IniFile::find(const QString& name)
{
    for (Section& s : sections_)
        if (!s.name.isEmpty() && SameName(s.name, name))
            return &s;
    return nullptr;
}

const IniFile::Section* IniFile::find(const QString& name) const
{
    return const_cast<IniFile*>(this)->find(name);
}

std::optional<QString> IniFile::value(const QString& section, const QString& key) const
{
    if (const Section* s = find(section))
        for (const Entry& e : s->entries)
            if (!e.key.isEmpty() && SameName(e.key, key))
                return e.value;
    return std::nullopt;
}

bool IniFile::hasSection(const QString& section) const
{
    return find(section) != nullptr;
}

void IniFile::eraseSection(const QString& section)
{
    std::erase_if(sections_, [&](const Section& s) {
        return !s.name.isEmpty() && SameName(s.name, section);
    });
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value)
{
    Section* s = find(section);
    if (!s) {
        sections_.push_back(Section{section, {}});
        s = &sections_.back();
    }
    for (Entry& e : s->entries)
        if (!e.key.isEmpty() && SameName(e.key, key)) {
            e.value = value;
            e.raw.clear();
            return;
        }
    s->entries.push_back(Entry{key, value, QString()});
}

QStringList IniFile::sectionNames() const
{
    QStringList names;
    for (const Section& s : sections_)
        if (!s.name.isEmpty())
            names << s.name;
    return names;
}

QStringList IniFile::keys(const QString& section) const
{
    QStringList names;
    if (const Section* s = find(section))
        for (const Entry& e : s->entries)
            if (!e.key.isEmpty())
                names << e.key;
    return names;
}

QString IniFile::toText() const
{
    QString out;
    for (const Section& s : sections_) {
        if (!s.name.isEmpty())
            out += QLatin1Char('[') + s.name + QLatin1String("]\n");
        for (const Entry& e : s.entries) {
            if (e.key.isEmpty() || !e.raw.isEmpty())
                out += e.raw;
            else
                out += e.key + QLatin1Char('=') + e.value;
            out += QLatin1Char('\n');
        }
    }
    return out;
}

void IniFile::save(const QString& path) const
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error(("Cannot write " + path + ": " + f.errorString()).toStdString());
    const QByteArray bytes = toText().toUtf8();
    if (f.write(bytes) != bytes.size() || !f.commit())
        throw std::runtime_error(("Cannot write " + path + ": " + f.errorString()).toStdString());
}

} // namespace brevanto
