#include "app/Settings.h"

#include "app/IniFile.h"
#include "design/DesignState.h"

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
void ReadInt(const IniFile& ini, const char* section, const char* key, int32_t& field)
{
    if (auto v = ini.value(QLatin1String(section), QLatin1String(key)))
        ParseSettingsInt(*v, field);
}

void ReadText(const IniFile& ini, const char* section, const char* key, QString& field)
{
    if (auto v = ini.value(QLatin1String(section), QLatin1String(key)))
        field = *v;
}
} // namespace

void ReadStyleSettings(DesignState& ds, const QString& programFolder)
{
    const IniFile ini = IniFile::Load(SettingsFilePath(programFolder));
    ReadInt(ini, "Skin", "SkinN", ds.SkinN);
    ReadText(ini, "Skin", "Skin", ds.Skin);
}

void ReadSettings(DesignState& ds, const QString& programFolder)
{
    const IniFile ini = IniFile::Load(SettingsFilePath(programFolder));
    ReadInt(ini, "Language", "Language", ds.Language);
    ReadInt(ini, "Skin", "SkinN", ds.SkinN);
    ReadText(ini, "Skin", "Skin", ds.Skin);
    ReadInt(ini, "Standard", "HintEnab", ds.HintEnab);
    ReadInt(ini, "Standard", "ZusBetonEnab", ds.ZusBetonEnab);
    ReadInt(ini, "Standard", "Firma_Nom", ds.Firma_Nom);
    ReadInt(ini, "Standard", "QZP_ETA", ds.QZP_ETA);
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

void WriteSettings(const DesignState& ds, const QString& programFolder)
{
    const QString path = SettingsFilePath(programFolder);
    IniFile ini = IniFile::Load(path);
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
    ini.save(path);
}

void SetDefaultSettings(DesignState& ds, const QString& programFolder)
{
    ds.Firma_Nom = Edition::First;
    ds.QZP_ETA = 1;
    ds.Language = UiLanguage::German;
    ds.SkinN = 2;
    ds.Skin = QStringLiteral("Veltrino_Standard");
    ds.HintEnab = 1;
    ds.ZusBetonEnab = 0;
    ds.Dxf_Pfad = programFolder + QLatin1String("Dxf/");
    ds.Pdf_Pfad = programFolder + QLatin1String("Pdf/");
    ds.Prj_Pfad = programFolder + QLatin1String("Projects/");
    ds.Update_Pfad = programFolder + QLatin1String("Update/");
    ds.LeztePrj_Pfad.clear();
}

void WriteDefaultSettings(DesignState& ds, const QString& programFolder)
{
    SetDefaultSettings(ds, programFolder);
    WriteSettings(ds, programFolder);
}

} // namespace brevanto
