#include "app/Settings.h"

#include "app/IniFile.h"
#include "app/PictureLibrary.h"
#include "design/DesignState.h"

#include <QDir>
#include <QFile>

namespace brevanto {

QString SettingsFilePath(const QString& programFolder)
{
    return programFolder + QLatin1String(kSettingsFileName);
}

bool ParseSettingsInt(const QString& text, int& value)
{
    const QString t = text.trimmed();
    bool ok = false;
    int v = 0;
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = t.mid(2).toInt(&ok, 16);
    else if (t.startsWith(QLatin1Char('$')))
        v = t.mid(1).toInt(&ok, 16);
    else
        v = t.toInt(&ok, 10);
    if (ok)
        value = v;
    return ok;
}

namespace {
constexpr int32_t kDefaultSkinN = 2;
const QString kDefaultSkin = QStringLiteral("Veltrino_Standard");

// A key that is missing or no number leaves the field at its default.
void ReadInt(const IniFile& ini, const char* section, const char* key, int32_t& field)
{
    if (const std::optional<QString> text = ini.value(QLatin1String(section), QLatin1String(key)))
        ParseSettingsInt(*text, field);
}

// A key whose value is no number or lies outside [lo, hi] takes the
// default and is noted; a missing or empty key just keeps the default.
void ReadIntInRange(const IniFile& ini, const char* section, const char* key, int32_t& field,
                    int lo, int hi, SettingsReadNotes* notes)
{
    const std::optional<QString> text = ini.value(QLatin1String(section), QLatin1String(key));
    if (!text || text->trimmed().isEmpty())
        return;
    int value = 0;
    if (ParseSettingsInt(*text, value) && value >= lo && value <= hi) {
        field = value;
        return;
    }
    if (notes)
        notes->resetKeys << QLatin1String(key);
}

// A key that is missing or empty leaves the field at its default.
void ReadText(const IniFile& ini, const char* section, const char* key, QString& field)
{
    const std::optional<QString> text = ini.value(QLatin1String(section), QLatin1String(key));
    if (text && !text->isEmpty())
        field = *text;
}

// A style the picture library does not hold would leave the program
// unstyled with an error at every start: an unknown name takes the default
// style, and an index outside the style list the index of the style named.
void ReadStyle(const IniFile& ini, DesignState& ds)
{
    const QStringList names = VisualStyleNames();
    QString skin = kDefaultSkin;
    int32_t n = -1;
    ReadText(ini, "Skin", "Skin", skin);
    ReadInt(ini, "Skin", "SkinN", n);
    if (!names.contains(skin)) {
        skin = kDefaultSkin;
        n = kDefaultSkinN;
    } else if (n < 0 || n >= names.size()) {
        n = static_cast<int32_t>(names.indexOf(skin));
    }
    ds.Skin = skin;
    ds.SkinN = n;
}
} // namespace

void ReadStyleSettings(DesignState& ds, const QString& programFolder)
{
    ReadStyle(IniFile::Load(SettingsFilePath(programFolder)), ds);
}

void ReadSettings(DesignState& ds, const QString& programFolder, SettingsReadNotes* notes)
{
    IniFile::Found found = IniFile::Found::Missing;
    const IniFile ini = IniFile::Load(SettingsFilePath(programFolder), &found);
    if (notes && found == IniFile::Found::NotText)
        notes->fileUnreadable = true;
    // Every key the file does not give, or gives empty, unreadable or out of
    // its range, keeps the default; the next write puts it back into the file.
    SetDefaultSettings(ds, programFolder);
    ReadIntInRange(ini, "Language", "Language", ds.Language, UiLanguage::German,
                   UiLanguage::Chinese, notes);
    ReadStyle(ini, ds);
    ReadIntInRange(ini, "Standard", "HintEnab", ds.HintEnab, 0, 1, notes);
    ReadIntInRange(ini, "Standard", "ZusBetonEnab", ds.ZusBetonEnab, 0, 1, notes);
    ReadIntInRange(ini, "Standard", "Firma_Nom", ds.Firma_Nom, Edition::First, Edition::Third, notes);
    ReadIntInRange(ini, "Standard", "QZP_ETA", ds.QZP_ETA, 1, 2, notes);
    if (notes)
        notes->resetKeys.removeDuplicates();
    ReadText(ini, "SavePfad", "Dxf_Pfad", ds.Dxf_Pfad);
    ReadText(ini, "SavePfad", "Pdf_Pfad", ds.Pdf_Pfad);
    ReadText(ini, "SavePfad", "Prj_Pfad", ds.Prj_Pfad);
    ReadText(ini, "SavePfad", "LeztePrj_Pfad", ds.LeztePrj_Pfad);
    ReadText(ini, "SavePfad", "Update_Pfad", ds.Update_Pfad);
    // Without a valid language no message text would be set, and without a
    // valid edition the update check would fail at every start.
    if (ds.Language < UiLanguage::German || ds.Language > UiLanguage::Chinese)
        ds.Language = UiLanguage::German;
    if (ds.Firma_Nom < Edition::First || ds.Firma_Nom > Edition::Third)
        ds.Firma_Nom = Edition::First;
}

std::optional<SettingsWriteError> WriteSettings(const DesignState& ds,
                                                const QString& programFolder)
{
    const QString path = SettingsFilePath(programFolder);
    const auto failed = [&](const QString& reason) {
        return SettingsWriteError{QDir::toNativeSeparators(path), reason};
    };
    IniFile::Found found = IniFile::Found::Missing;
    IniFile ini = IniFile::Load(path, &found);
    if (found == IniFile::Found::Unreadable) {
        // Replacing it would lose the sections of other programs.
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return failed(f.errorString());
    }
    if (found == IniFile::Found::NotText) {
        // Keep what was there before the defaults replace it.
        QFile f(path);
        const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        const QString error = ReplaceFile(programFolder + QLatin1String(kBadSettingsFileName), bytes);
        if (!error.isEmpty())
            return failed(error);
    }
    const auto num = [](int32_t v) { return QString::number(v); };
    ini.eraseSection("Language");
    ini.setValue("Language", "Language", num(ds.Language));
    ini.eraseSection("Skin");
    ini.setValue("Skin", "SkinN", num(ds.SkinN));
    ini.setValue("Skin", "Skin", ds.Skin);
    ini.eraseSection("Standard");
    ini.setValue("Standard", "HintEnab", num(ds.HintEnab));
    ini.setValue("Standard", "ZusBetonEnab", num(ds.ZusBetonEnab));
    ini.setValue("Standard", "Firma_Nom", num(ds.Firma_Nom));
    ini.setValue("Standard", "QZP_ETA", num(ds.QZP_ETA));
    ini.eraseSection("SavePfad");
    ini.setValue("SavePfad", "Dxf_Pfad", ds.Dxf_Pfad);
    ini.setValue("SavePfad", "Pdf_Pfad", ds.Pdf_Pfad);
    ini.setValue("SavePfad", "Prj_Pfad", ds.Prj_Pfad);
    ini.setValue("SavePfad", "LeztePrj_Pfad", ds.LeztePrj_Pfad);
    ini.setValue("SavePfad", "Update_Pfad", ds.Update_Pfad);
    const QString error = ini.save(path);
    if (!error.isEmpty())
        return failed(error);
    return std::nullopt;
}

void SetDefaultSettings(DesignState& ds, const QString& programFolder)
{
    ds.Firma_Nom = Edition::First;
    ds.QZP_ETA = 1;
    ds.Language = UiLanguage::German;
    ds.SkinN = kDefaultSkinN;
    ds.Skin = kDefaultSkin;
    ds.HintEnab = 1;
    ds.ZusBetonEnab = 0;
    ds.Dxf_Pfad = programFolder + QLatin1String("Dxf/");
    ds.Pdf_Pfad = programFolder + QLatin1String("Pdf/");
    ds.Prj_Pfad = programFolder + QLatin1String("Projects/");
    ds.Update_Pfad = programFolder + QLatin1String("Update/");
    ds.LeztePrj_Pfad.clear();
}

std::optional<SettingsWriteError> WriteDefaultSettings(DesignState& ds,
                                                       const QString& programFolder)
{
    SetDefaultSettings(ds, programFolder);
    return WriteSettings(ds, programFolder);
}

} // namespace brevanto
