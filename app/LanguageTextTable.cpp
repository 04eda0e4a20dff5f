// Text table of the main window, the shell windows and the messages, in the
// order the language routines assign them: window caption parts, tool bar
// and menus, view titles, messages, side-bar panel captions, the option,
// about and update windows, the report window's tool bar.
// Texts stand exactly as the program shows them, including trailing blanks.
#include "app/LanguageTexts.h"

#include "design/DesignState.h"

#include <cstring>

namespace brevanto {

namespace {
const LanguageText kTexts[] = {
    {"DesignState", "ProgramTitleText", TextKind::Field, -1, 0, "Veltrino Ankerschienen Bemessungsprogramm Brevanto v", "Veltrino Cast-in-channel calculation program Brevanto v", "Veltrino槽式预埋件计算程序Brevanto v"},
    {"DesignState", "FileCaptionText", TextKind::Field, -1, 0, ", Datei - ", ", file- ", "，文件-"},
    {"Form00_Haupt", "SpBtn_PrjOpen", TextKind::Hint, -1, 0, "Projekt öffnen", "Open project", "打开项目"},
    {"Form00_Haupt", "SpBtn_PrjNew", TextKind::Hint, -1, 0, "Neues Projekt", "New project", "新项目"},
    {"Form00_Haupt", "SpBtn_Save", TextKind::Hint, -1, 0, "Projekt speichern", "Save project", "保存项目"},
    {"Form00_Haupt", "SpBtn_SaveAs", TextKind::Hint, -1, 0, "Projekt speichern unter...", "Save project as ...", "将项目另存为..."},
    {"Form00_Haupt", "SpBtn_Konsolen", TextKind::Hint, -1, 0, "Konsole wählen", "Select bracket", "选择锚板"},
    {"Form00_Haupt", "KonsoleV0", TextKind::MenuItem, -1, 0, "Keine Konsole", "No bracket", "无锚板"},
    {"Form00_Haupt", "KonsoleV1", TextKind::MenuItem, -1, 0, "Konsole Deckenoberseite", "Top of slab bracket", "楼板顶上锚板"},
    {"Form00_Haupt", "KonsoleV2", TextKind::MenuItem, -1, 0, "Konsole Deckenstirn", "Front face bracket", "锚板正面"},
    {"Form00_Haupt", "KonsoleV3", TextKind::MenuItem, -1, 0, "Allgemeine Konsole", "User defined bracket", "用户定义锚板"},
    {"Form00_Haupt", "SpBtn_Calc", TextKind::Hint, -1, 0, "Berechnen", "Calculate", "计算"},
    {"Form00_Haupt", "SpBtn_Print", TextKind::Hint, -1, 0, "Drucken", "Print", "打印"},
    {"Form00_Haupt", "SpBtn_Doc", TextKind::Hint, -1, 0, "Dokumente", "Documents", "文件"},
    {"Form00_Haupt", "SpBtn_Cad", TextKind::Hint, -1, 0, "CAD", "CAD", "CAD"},
    {"Form00_Haupt", "SpBtn_Option", TextKind::Hint, -1, 0, "Optionen", "Options", "选项"},
    {"Form00_Haupt", "SpBtn_Lng", TextKind::Hint, -1, 0, "Sprache wählen", "Select language", "选择语言"},
    {"Form00_Haupt", "SpBtn_Update", TextKind::Hint, -1, 0, "Update", "Update", "升级"},
    {"Form00_Haupt", "SpBtn_Info", TextKind::Hint, -1, 0, "Info über Veltrino-KLVA", "Info about Veltrino-KLVA", "关于Veltrino-KLVA的信息"},
    {"Form00_Haupt", "SpBtn_Help", TextKind::Hint, -1, 0, "Hilfe", "Help", "帮助"},
    {"Form00_Haupt", "SpBtn_WWW", TextKind::Hint, -1, 12, "Veltrino - Homepage", "Veltrino - Homepage", "Veltrino - 主页"},
    {"Form00_Haupt", "SpBtn_WWW", TextKind::Hint, -1, 3, "jvu - Homepage", "jvu - Homepage", "jvu - 主页"},
    {"Form00_Haupt", "SpBtn_Exit", TextKind::Hint, -1, 0, "Beenden", "Close", "关闭"},
    {"Form00_Haupt", "SpBtn_ZoomIn", TextKind::Hint, -1, 0, "Zoom in", "Zoom in", "放大"},
    {"Form00_Haupt", "SpBtn_ZoomOut", TextKind::Hint, -1, 0, "Zoom out", "Zoom out", "缩小"},
    {"Form00_Haupt", "SpBtn_Dxf", TextKind::Hint, -1, 0, "Speichern unter als dxf format", "Save as … (dxf-file)", "另存为…… (dxf-文件)"},
    {"DesignState", "TitleFrontView", TextKind::Field, -1, 0, "Vorderansicht", "Front view", "前视图"},
    {"DesignState", "TitlePlanView", TextKind::Field, -1, 0, "Draufsicht", "Top view", "顶视图"},
    {"DesignState", "TitleSectionView", TextKind::Field, -1, 0, "Schnitt", "Section", "截面"},
    {"Form00_Haupt", "Langform", TextKind::MenuItem, -1, 0, "Langausdruck", "Full print out", "全打印"},
    {"Form00_Haupt", "Kurzform", TextKind::MenuItem, -1, 0, "Kurzausdruck", "Short print out", "短打印"},
    {"DesignState", "MsgNoBoltForLoadDistance", TextKind::Field, -1, 0, "Keine Schraube zu den eingegebenen Lastabständen verfügbar!", "No bolt available for the entered load distance!", "输入的轴距无可用螺栓 !"},
    {"DesignState", "MsgLoadsOutsideRail", TextKind::Field, -1, 0, "Es befinden sich Lasten außerhalb der Schiene!", "There are loads outside the rail!", "横杆外有荷载 !"},
    {"DesignState", "MsgBoltPositionWrong", TextKind::Field, -1, 0, "Schraubenlage nicht korrekt!", "Not screw position correctly!", "螺钉位置不正确!"},
    {"DesignState", "MsgAnchorSpacingTooSmall", TextKind::Field, -1, 0, "Der Abstand der Anker ist zu klein! ", "The anchor spacing is too small! ", "锚栓间距太小 !"},
    {"DesignState", "MsgAnchorSpacingTooLarge", TextKind::Field, -1, 0, "Der Abstand der Anker ist zu groß! ", "The anchor spacing is too big! ", "锚栓间距太大 !"},
    {"DesignState", "MsgEdgeReinforcementNeedsEdge", TextKind::Field, -1, 0, "Bei Randbewehrung Querzug mit Randstab muss mindestens ein Rand (c11 oder c12) vorhanden sein!", "For edge shear reinforcement at least one edge distance (c11 or c12) must exist!", "对于边缘剪力钢筋，必须至少存在一个边距（C11或C12） !"},
    {"DesignState", "MsgNoBoltForSpacing", TextKind::Field, -1, 0, "Keine Schraube zu den eingegebenen Achsabständen und Anbauteildicke verfügbar! ", "No bolt available for hte given spacing, edge distances and attachment part thickness!", "指定间距、边距和附件部位厚度无可用的螺栓 ! "},
    {"DesignState", "MsgSaveProject", TextKind::Field, -1, 0, "Soll das bearbeitete Projekt gespeichert werden ?", "Save the project ?", "保存项目 ?"},
    {"DesignState", "MsgLoadsOutsideChannel", TextKind::Field, -1, 0, "Es befinden sich Lasten außerhalb der Schiene!", "There are loads located outside the channel!", "槽外有荷载 !"},
    {"DesignState", "MsgMemberTooThin", TextKind::Field, -1, 0, "Die Betondicke ist zu klein!", "The member thickness is not enough!", "构件厚度不够 !"},
    {"DesignState", "MsgSlidingRangeTooLarge", TextKind::Field, -1, 0, "Der Verschiebebereich ist größer als eine mögliche Lastverschiebung!", "The sliding area is more than the possible load displacement!", "滑动区大于可能的荷载位移 !"},
    {"DesignState", "MsgTensionReinforcementLegTooLong", TextKind::Field, -1, 0, "Schenkellänge bei Zugzulagebeweherung ist größer als vorhandener Beton!", "Side length reinforcement for tension is greater than the existing concrete! ", "拉力用的边长度钢筋大于当前的混凝土 !"},
    {"DesignState", "MsgShearReinforcementLegTooLong", TextKind::Field, -1, 0, "Schenkellänge bei Querzugzulagebewehrung ist größer als vorhandener Beton!", "Side length reinforcement for shear is greater than the existing concrete", "剪力用的边长度钢筋大于当前的混凝土 !"},
    {"DesignState", "MsgBracketBeyondMemberLeft", TextKind::Field, -1, 0, "Die Konsole ragt in der linkesten Laststellung über das Betonteil hinaus.", "The bracket projects beyond the structural member in the most left load position.", "锚板位置超过了结构构件的最左侧"},
    {"DesignState", "MsgBracketBeyondMemberRight", TextKind::Field, -1, 0, "Die Konsole ragt in der rechtesten Laststellung über das Betonteil hinaus.", "The bracket projects beyond the structural member in the most right load position.", "锚板位置超过了结构构件的最右侧"},
    {"DesignState", "MsgInvalidState", TextKind::Field, 1, 0, "Die Anzahl der Lasten ist ungültig (1 bis 50, regelmäßige Lasten 2 bis 50)!", "The number of loads is invalid (1 to 50, continuous loads 2 to 50)!", "荷载数量无效（1至50，连续荷载2至50）！"},
    {"DesignState", "MsgInvalidState", TextKind::Field, 2, 0, "Das Schienenprofil ist ungültig!", "The channel profile is invalid!", "槽型号无效！"},
    {"DesignState", "MsgInvalidState", TextKind::Field, 3, 0, "Der Werkstoff der Schiene oder der Schraube ist ungültig!", "The material of the channel or of the bolt is invalid!", "槽或螺栓的材料无效！"},
    {"DesignState", "MsgInvalidState", TextKind::Field, 4, 0, "Die Schraubengröße ist ungültig!", "The bolt size is invalid!", "螺栓规格无效！"},
    {"DesignState", "MsgInvalidState", TextKind::Field, 5, 0, "Die Betongüte ist ungültig!", "The concrete grade is invalid!", "混凝土等级无效！"},
    {"DesignState", "MsgInvalidState", TextKind::Field, 6, 0, "Die Schienenlänge muss größer als 0 und höchstens %1 mm sein!", "The channel length must be above 0 and at most %1 mm!", "槽长度必须大于0且不超过%1 mm！"},
    {"DesignState", "MsgInvalidState", TextKind::Field, 7, 0, "Lastpositionen, Lastabstand oder Verschiebebereich sind ungültig (Lastgruppe höchstens %1 mm)!", "The load positions, the load spacing or the sliding range are invalid (load group at most %1 mm)!", "荷载位置、荷载间距或滑动范围无效（荷载组最长%1 mm）！"},
    {"DesignState", "MsgInvalidState", TextKind::Field, 8, 0, "Die Lasten oder ihre Teilsicherheitsbeiwerte sind ungültig!", "The loads or their partial safety factors are invalid!", "荷载或其分项安全系数无效！"},
    {"DesignState", "MsgInvalidState", TextKind::Field, 9, 0, "Betondicke, Betondeckung oder Randabstände sind ungültig!", "The member thickness, the concrete cover or the edge distances are invalid!", "构件厚度、混凝土保护层或边距无效！"},
    {"DesignState", "MsgInvalidState", TextKind::Field, 10, 0, "Anbauteildicke, Abstand, Einspanngrad oder Schraubenlänge sind ungültig!", "The fixture thickness, the stand-off, the degree of restraint or the bolt length are invalid!", "附件厚度、间隔距离、约束度或螺栓长度无效！"},
    {"DesignState", "MsgInvalidState", TextKind::Field, 11, 0, "Die Angaben der Zulagebewehrung oder der Randbewehrung sind ungültig!", "The data of the additional reinforcement for tension or shear are invalid!", "附加钢筋数据无效！"},
    {"DesignState", "MsgInvalidState", TextKind::Field, 12, 0, "Die Konsole (Variante, Abmessungen, Schrauben oder Lasten) ist ungültig!", "The bracket (variant, dimensions, bolts or loads) is invalid!", "锚板（类型、尺寸、螺栓或荷载）无效！"},
    {"DesignState", "MsgInvalidState", TextKind::Field, 13, 0, "Die Standardwerte (Teilsicherheitsbeiwerte, Streckgrenze) sind ungültig!", "The standard values (partial safety factors, yield strength) are invalid!", "标准值（分项安全系数、屈服强度）无效！"},
    {"Form01_EditPosition", "DuplicateNameText", TextKind::Field, -1, 0, "Positionbezeichnung bereits vorhanden !", "The name of position already exists !", "位置名称已存在 !"},
    {"Form01_PositionHinzufugen", "DuplicateNameText", TextKind::Field, -1, 0, "Positionsbezeichnung bereits vorhanden !", "The name of position already exists !", "位置名称已存在 !"},
    {"Form01_PositionEntfernen", "L_Entfernen", TextKind::Caption, -1, 0, "Wollen Sie die Position entfernen ?", "Do you want to remove the item ?", "您想移动项目吗 ?"},
    {"FormUpdate", "UpToDateText", TextKind::Field, -1, 0, "Sie arbeiten bereits mit der neuen Version von Veltrino-KLVA.", "You're already using the new version of Veltrino-KLVA.", "您正在使用最新版本的 Veltrino-KLVA."},
    {"FormUpdate", "NewVersionTextHead", TextKind::Field, -1, 0, "Die neue Version von Veltrino-KLVA ", "The new version of Veltrino-KLVA ", "Veltrino-KLVA 的新版本 "},
    {"FormUpdate", "NewVersionTextTail", TextKind::Field, -1, 0, " steht zum Download bereit.", " is available for download.", " 可以下载."},
    {"Form00_Haupt", "CategoryPanel1", TextKind::Caption, -1, 0, "Projektverwaltung", "Project administration", "项目管理"},
    {"Form00_Haupt", "CategoryPanel2", TextKind::Caption, -1, 0, "Schiene und Schraube", "Channel and bolt", "槽和螺栓"},
    {"Form00_Haupt", "CategoryPanel3", TextKind::Caption, -1, 0, "Beton, Betondeckung", "Concrete, Concrete dimension", "混凝土，混凝土厚度"},
    {"Form00_Haupt", "CategoryPanel4", TextKind::Caption, -1, 0, "Bewehrung", "Reinforcement", "钢筋"},
    {"Form00_Haupt", "CategoryPanel5", TextKind::Caption, -1, 0, "Zulagebewehrung Zug", "Additional reinforcement for tension", "拉力用的附加钢筋"},
    {"Form00_Haupt", "CategoryPanel6", TextKind::Caption, -1, 0, "Randbewehrung Querzug", "Additional reinforcement for shear", "剪力用的附加钢筋"},
    {"Form00_Haupt", "CategoryPanel7", TextKind::Caption, -1, 0, "Belastung", "Loads", "荷载"},
    {"Form00_Haupt", "CategoryPanel8", TextKind::Caption, -1, 0, "Ergebnis", "Result", "结果"},
    {"Form00_Haupt", "CategoryPanel9", TextKind::Caption, -1, 0, "Konsolenabmessungen", "Bracket dimensions", "锚板尺寸"},
    {"Form00_Haupt", "CategoryPanel10", TextKind::Caption, -1, 0, "Konsolen Belastung", "Loads", "荷载"},
    {"FormOption", "FormOption", TextKind::WindowCaption, -1, 0, "Optionen", "Options", "选项"},
    {"FormOption", "LB_Option", TextKind::ListEntry, 0, 0, "Standardwerte", "Standard value", "标准值"},
    {"FormOption", "LB_Option", TextKind::ListEntry, 1, 0, "Erscheinungsbild", "Screen options", "屏幕选项"},
    {"FormOption", "BitBtn_Close", TextKind::Caption, -1, 0, "Schliessen", "Close", "关闭"},
    {"FormOption", "BitBtn_Save", TextKind::Caption, -1, 0, "Speichern", "Save", "保存"},
    {"FormOptionStWerte", "L_Streckgrenze", TextKind::Caption, -1, 0, "Streckgrenze", "Yield strength", "屈服强度"},
    {"FormOptionStWerte", "ChB_zusBeton", TextKind::Caption, -1, 0, "zusätzliche Betonsorten", "Additional concrete grade", "附加混凝土等级"},
    {"FormOptionStWerte", "ChB_HintEnab", TextKind::Caption, -1, 0, "Hinweistexte einblenden", "Show indication text", "显示指令文本"},
    {"FormOptionStWerte", "ChB_AuslastZul", TextKind::Caption, -1, 0, "Auslastungen bis 103% zulassen ?", "Utilisation up to 103 % allowed", "允许达 103% 的利用率 ?"},
    {"FormOptionStWerte", "BitBtn_KonfWiederher", TextKind::Caption, -1, 0, "Ursprungliche Konfiguration wiederherstellen", "Recover original configuration", "恢复原始配置"},
    {"FormOptionStWerte", "GB_Options", TextKind::Caption, -1, 0, "Alpha-p-Werte", "Alpha-p-values", "Alpha-p-Werte"},
    {"FormOptionStWerte", "RB_Options1", TextKind::Caption, -1, 0, "Nachweis gemäß ETA 19/7421 und Z-21.4-9906", "Proofs acc. ETA 19/7421 and Z-21.4-9906", "Proofs acc. ETA 19/7421 and Z-21.4-9906"},
    {"FormOptionStWerte", "RB_Options2", TextKind::Caption, -1, 0, "Wie Option 1 jedoch mit alpha-p-Werten gemäß Versuchsbericht", "Proofs as option 1 but with alpha-p values acc. test report", "Proofs as option 1 but with alpha-p values acc. test report"},
    {"FormUber", "Label5", TextKind::Caption, -1, 0, "Dieses Programm wurde erstellt von:", "This program has been created by", "已创建该程序:"},
    {"FormUber", "Label2", TextKind::Caption, -1, 0, "Ingenieurbüro", "Engineering", "工程"},
    {"FormUber", "Label15", TextKind::Caption, -1, 0, "für Befestigungstechnik", "for fixing systems", "用于固定系统"},
    {"FormUber", "Label31", TextKind::Caption, -1, 0, "Vertrieb durch:", "Sales by:", "销售人:"},
    {"FormUpdate", "L_AktuelleVer", TextKind::Caption, -1, 0, "Aktuelle Version:", "Current Version:", "当前版本:"},
    {"FormUpdate", "BitBtn_Prufen", TextKind::Caption, -1, 0, "Auf Aktualisierung prüfen", "Check for Update", "升级检查"},
    {"FormUpdate", "BitBtn_Download", TextKind::Caption, -1, 0, "Herunterladen", "Download", "下载"},
    {"FormUpdate", "BitBtn_Close", TextKind::Caption, -1, 0, "Schließen", "Close", "关闭"},
    {"FormUpdate", "BitBtn_Install", TextKind::Caption, -1, 0, "Installieren", "Install", "安装"},
    {"Form_FR", "SpBtn_Print", TextKind::Hint, -1, 0, "Drucken", "Print", "打印"},
    {"Form_FR", "SpBtn_PrintOpt", TextKind::Hint, -1, 0, "Druckereingeschaften", "Printer setup", "打印机设置"},
    {"Form_FR", "SpBtn_List100", TextKind::Hint, -1, 0, "100%", "100%", "100%"},
    {"Form_FR", "SpBtn_ListWidthMax", TextKind::Hint, -1, 0, "Seitenbreite", "Fit width", "匹配宽度"},
    {"Form_FR", "SpBtn_ListZoom", TextKind::Hint, -1, 0, "Seite passen", "Fit page", "匹配页面"},
    {"Form_FR", "SpBtn_ListZoomIn", TextKind::Hint, -1, 0, "Vergrößern", "Zoom in", "放大"},
    {"Form_FR", "SpBtn_ListZoomOut", TextKind::Hint, -1, 0, "Verkleinern", "Zoom out", "缩小"},
    {"Form_FR", "SpBtn_PagePrior", TextKind::Hint, -1, 0, "Vorherig", "Previous", "上一页"},
    {"Form_FR", "SpBtn_NextPage", TextKind::Hint, -1, 0, "Weiter", "Next", "下一页"},
    {"Form_FR", "SpBtn_ListExit", TextKind::Hint, -1, 0, "Verlassen", "Exit", "退出"},
};
} // namespace

std::span<const LanguageText> LanguageTextTable()
{
    return kTexts;
}

void ApplyDesignStateTexts(DesignState& ds, int language)
{
    struct FieldRef {
        const char* name;
        QString DesignState::*member;
    };
    static const FieldRef fields[] = {
        {"ProgramTitleText", &DesignState::ProgramTitleText},
        {"FileCaptionText", &DesignState::FileCaptionText},
        {"TitleFrontView", &DesignState::TitleFrontView},
        {"TitlePlanView", &DesignState::TitlePlanView},
        {"TitleSectionView", &DesignState::TitleSectionView},
        {"MsgNoBoltForLoadDistance", &DesignState::MsgNoBoltForLoadDistance},
        {"MsgLoadsOutsideRail", &DesignState::MsgLoadsOutsideRail},
        {"MsgBoltPositionWrong", &DesignState::MsgBoltPositionWrong},
        {"MsgAnchorSpacingTooSmall", &DesignState::MsgAnchorSpacingTooSmall},
        {"MsgAnchorSpacingTooLarge", &DesignState::MsgAnchorSpacingTooLarge},
        {"MsgEdgeReinforcementNeedsEdge", &DesignState::MsgEdgeReinforcementNeedsEdge},
        {"MsgNoBoltForSpacing", &DesignState::MsgNoBoltForSpacing},
        {"MsgSaveProject", &DesignState::MsgSaveProject},
        {"MsgLoadsOutsideChannel", &DesignState::MsgLoadsOutsideChannel},
        {"MsgMemberTooThin", &DesignState::MsgMemberTooThin},
        {"MsgSlidingRangeTooLarge", &DesignState::MsgSlidingRangeTooLarge},
        {"MsgTensionReinforcementLegTooLong", &DesignState::MsgTensionReinforcementLegTooLong},
        {"MsgShearReinforcementLegTooLong", &DesignState::MsgShearReinforcementLegTooLong},
        {"MsgBracketBeyondMemberLeft", &DesignState::MsgBracketBeyondMemberLeft},
        {"MsgBracketBeyondMemberRight", &DesignState::MsgBracketBeyondMemberRight},
    };
    for (const LanguageText& t : kTexts) {
        if (std::strcmp(t.window, "DesignState") != 0) continue;
        // The messages of the state validation, one row per fault.
        if (std::strcmp(t.target, "MsgInvalidState") == 0 && t.index >= 1
            && t.index < static_cast<int>(ds.MsgInvalidState.size()))
            ds.MsgInvalidState[t.index] = QString::fromUtf8(t.text(language));
        for (const FieldRef& f : fields)
            if (std::strcmp(f.name, t.target) == 0) ds.*f.member = QString::fromUtf8(t.text(language));
    }
}

QString LookUpText(const char* window, const char* target, int language, int index, int firmaNom)
{
    for (const LanguageText& t : kTexts) {
        if (std::strcmp(t.window, window) == 0 && std::strcmp(t.target, target) == 0
            && t.index == index && t.appliesToEdition(firmaNom))
            return QString::fromUtf8(t.text(language));
    }
    return {};
}

} // namespace brevanto
