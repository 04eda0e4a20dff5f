/*
 * Reads an INI file into an ordered list of sections and entries, lets callers query and change
 * it, and writes it back with the untouched lines as they were. Load decodes the bytes with
 * DecodeText and parses them with FromText; toText is the reverse, and save passes its result to
 * ReplaceFile. An entry keeps its original line in `raw` until setValue changes it. Lookups ignore
 * case and take the first match, so of duplicate names the later ones are kept but not read.
 */
#include "app/IniFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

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
    // The nameless section takes the lines before the first header, and makes sure that back()
    // below has a section to return.
    ini.sections_.push_back(Section{});
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Splitting "a=1\n" gives "a=1" and an empty piece, which is no line. Blank lines
        // elsewhere are kept as entries without a key.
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
        // Comment lines, lines without "=" and lines that begin with it keep an empty key, so
        // lookups pass over them and toText writes them as they stood.
        if (eq > 0 && !t.startsWith(QLatin1Char(';'))) {
            e.key = line.left(eq).trimmed();
            // Only the first "=" separates: "a=b=c" gives the key "a" and the value "b=c".
            e.value = line.mid(eq + 1).trimmed();
        }
        ini.sections_.back().entries.push_back(e);
    }
    return ini;
}

std::optional<QString> IniFile::DecodeText(const QByteArray& bytes)
{
    QString text;
    // A byte-order mark settles the encoding: a UTF-16 error after it rejects the file, with no
    // second attempt as Latin-1.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                           : QStringDecoder::Utf16BE);
        text = utf16(bytes.mid(2));
        if (utf16.hasError())
            return std::nullopt;
    } else {
        const QByteArray body = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
        QStringDecoder utf8(QStringDecoder::Utf8);
        text = utf8(body);
        // Latin-1 has a character for every byte, so this step cannot fail; the control-character
        // check below is what turns binary data away.
        if (utf8.hasError())
            text = QString::fromLatin1(body);
    }
    // A text file holds no control characters but tab and line ends; random
    // bytes, a binary file or a file of zeros (left by a crash) do.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Zero bytes are valid UTF-8 and get this far, but are rejected here. So is UTF-16 without
        // its mark, where "A" is the bytes 41 00.
        if ((u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || u == 0x7F)
            return std::nullopt;
    }
    return text;
}

IniFile IniFile::Load(const QString& path, Found* found)
{
    // The state moves on with each step that succeeds, so a failed open or a read error leaves
    // Unreadable, with the empty file made here.
    Found state = Found::Missing;
    IniFile ini = FromText(QString());
    QFile f(path);
    if (f.exists()) {
        state = Found::Unreadable;
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = f.readAll();
            if (f.error() == QFileDevice::NoError) {
                const std::optional<QString> text = DecodeText(bytes);
                state = text ? Found::Text : Found::NotText;
                if (text)
                    ini = FromText(*text);
            }
        }
    }
    if (found)
        *found = state;
    return ini;
}

// Never returns the nameless section. The pointer is good only until sections_ next changes.
IniFile::Section* IniFile::find(const QString& name)
{
    for (Section& s : sections_)
        if (!s.name.isEmpty() && SameName(s.name, name))
            return &s;
    return nullptr;
}

const IniFile::Section* IniFile::find(const QString& name) const
{
    // Casting const away is sound because the other overload only searches.
    return const_cast<IniFile*>(this)->find(name);
}

std::optional<QString> IniFile::value(const QString& section, const QString& key) const
{
    if (const Section* s = find(section))
        for (const Entry& e : s->entries)
            if (!e.key.isEmpty() && SameName(e.key, key))
                return e.value;
    // An empty optional means that the key is absent; a key with nothing after "=" gives an empty
    // string.
    return std::nullopt;
}

bool IniFile::hasSection(const QString& section) const
{
    return find(section) != nullptr;
}

void IniFile::eraseSection(const QString& section)
{
    // Removes every section of that name, duplicates included; removing only the first would let
    // find bring up the next one.
    std::erase_if(sections_, [&](const Section& s) {
        return !s.name.isEmpty() && SameName(s.name, section);
    });
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value)
{
    Section* s = find(section);
    if (!s) {
        sections_.push_back(Section{section, {}});
        // Taken after the push_back, which may move all sections to new memory.
        s = &sections_.back();
    }
    for (Entry& e : s->entries)
        if (!e.key.isEmpty() && SameName(e.key, key)) {
            e.value = value;
            // With `raw` empty, toText builds the line from key and value: "Width = 5" set to 7
            // becomes "Width=7". The key keeps the spelling it has in the file.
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

// Every line ends in "\n", so a file read with "\r\n" is written without the "\r", and a last line
// without a line end gets one.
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

QString IniFile::save(const QString& path) const
{
    // Written as UTF-8 without a byte-order mark, whatever encoding the file was read in.
    return ReplaceFile(path, toText().toUtf8());
}

QString WriteWhole(QFileDevice& file, const QByteArray& bytes)
{
    if (file.write(bytes) != bytes.size() || !file.flush())
        return file.errorString();
    return {};
}

QString ReplaceFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return f.errorString();
    // The text is fetched before cancelWriting, so it describes the write that failed.
    QString error = WriteWhole(f, bytes);
    if (!error.isEmpty()) {
        f.cancelWriting(); // the temporary file goes, the old file stays
        return error;
    }
    if (!f.commit())
        return f.errorString();
    return {};
}

} // namespace brevanto
