// Text table of every window, in the order the language routines assign
// them: window caption parts, tool bar and menus, view titles, messages, then
// the side bar panel by panel (each panel's caption, then its page), the
// result window, the option, about and update windows, the report window's
// tool bar.
// Texts stand exactly as the program shows them, including trailing blanks.
#include "app/LanguageTexts.h"

#include "design/DesignState.h"

#include <cstring>

namespace brevanto {

namespace {
// Holds one row per text and is the sole source that the three functions below read. A row starts
// with its key: window, target, kind, index and edition; the German, English and Chinese texts
// follow in that order. Index -1 marks a single text, while lists carry their item number, so
// CheckTexts 12 is the pullout check. These numbers may have gaps: CheckTexts runs from 10 to 18
// and goes on at 21. Edition is 0 except for the two SpBtn_WWW rows, which share window, target
// and index and differ by 12 and 3. Keep %1 and %2 in all three languages, since they are filled
// in later.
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
    {"SaveDfxDialog", "DxfWriteFailedText", TextKind::Field, -1, 0, "Die DXF-Datei kann nicht geschrieben werden:", "The DXF file cannot be written:", "无法写入DXF文件:"},
    {"SaveDfxDialog", "DxfFolderMissingText", TextKind::Field, -1, 0, "Der Ordner existiert nicht.", "The folder does not exist.", "文件夹不存在。"},
    {"SaveDfxDialog", "DxfNameIsFolderText", TextKind::Field, -1, 0, "Der Name bezeichnet einen Ordner.", "The name is a folder.", "该名称是一个文件夹。"},
    {"SaveDfxDialog", "DxfInvalidDrawingText", TextKind::Field, -1, 0, "Die Zeichnung enthält einen ungültigen Zahlenwert.", "The drawing holds an invalid number.", "图纸包含无效的数值。"},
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
    {"Form00_Haupt", "MsgSettingsNotWritten", TextKind::Field, -1, 0, "Die Einstellungen konnten nicht in die Datei %1 geschrieben werden: %2.\nDie Datei bleibt, wie sie war.", "The settings could not be written to the file %1: %2.\nThe file stays as it was.", "无法将设置写入文件 %1：%2。\n该文件保持原样。"},
    {"DesignState", "MsgLoadsOutsideChannel", TextKind::Field, -1, 0, "Es befinden sich Lasten außerhalb der Schiene!", "There are loads located outside the channel!", "槽外有荷载 !"},
    {"DesignState", "MsgMemberTooThin", TextKind::Field, -1, 0, "Die Betondicke ist zu klein!", "The member thickness is not enough!", "构件厚度不够 !"},
    {"DesignState", "MsgSlidingRangeTooLarge", TextKind::Field, -1, 0, "Der Verschiebebereich ist größer als eine mögliche Lastverschiebung!", "The sliding area is more than the possible load displacement!", "滑动区大于可能的荷载位移 !"},
    {"DesignState", "MsgTensionReinforcementLegTooLong", TextKind::Field, -1, 0, "Schenkellänge bei Zugzulagebeweherung ist größer als vorhandener Beton!", "Side length reinforcement for tension is greater than the existing concrete! ", "拉力用的边长度钢筋大于当前的混凝土 !"},
    {"DesignState", "MsgShearReinforcementLegTooLong", TextKind::Field, -1, 0, "Schenkellänge bei Querzugzulagebewehrung ist größer als vorhandener Beton!", "Side length reinforcement for shear is greater than the existing concrete", "剪力用的边长度钢筋大于当前的混凝土 !"},
    {"DesignState", "MsgBracketBeyondMemberLeft", TextKind::Field, -1, 0, "Die Konsole ragt in der linkesten Laststellung über das Betonteil hinaus.", "The bracket projects beyond the structural member in the most left load position.", "锚板位置超过了结构构件的最左侧"},
    {"DesignState", "MsgBracketBeyondMemberRight", TextKind::Field, -1, 0, "Die Konsole ragt in der rechtesten Laststellung über das Betonteil hinaus.", "The bracket projects beyond the structural member in the most right load position.", "锚板位置超过了结构构件的最右侧"},
    {"DesignState", "MsgInvalidNumber", TextKind::Field, -1, 0, "'%1' ist keine gültige Zahl.", "'%1' is not a valid number.", "'%1' 不是有效的数字。"},
    {"Form01_EditPosition", "DuplicateNameText", TextKind::Field, -1, 0, "Positionbezeichnung bereits vorhanden !", "The name of position already exists !", "位置名称已存在 !"},
    {"Form01_PositionHinzufugen", "DuplicateNameText", TextKind::Field, -1, 0, "Positionsbezeichnung bereits vorhanden !", "The name of position already exists !", "位置名称已存在 !"},
    {"Form01_PositionEntfernen", "L_Entfernen", TextKind::Caption, -1, 0, "Wollen Sie die Position entfernen ?", "Do you want to remove the item ?", "您想移动项目吗 ?"},
    {"FormUpdate", "UpToDateText", TextKind::Field, -1, 0, "Sie arbeiten bereits mit der neuen Version von Veltrino-KLVA.", "You're already using the new version of Veltrino-KLVA.", "您正在使用最新版本的 Veltrino-KLVA."},
    {"FormUpdate", "NewVersionTextHead", TextKind::Field, -1, 0, "Die neue Version von Veltrino-KLVA ", "The new version of Veltrino-KLVA ", "Veltrino-KLVA 的新版本 "},
    {"FormUpdate", "NewVersionTextTail", TextKind::Field, -1, 0, " steht zum Download bereit.", " is available for download.", " 可以下载."},
    // Side bar, panel by panel: position list.
    {"Form00_Haupt", "CategoryPanel1", TextKind::Caption, -1, 0, "Projektverwaltung", "Project administration", "项目管理"},
    // Channel and T-bolt page: text fields, then captions and the hint.
    {"Form00_Haupt", "CategoryPanel2", TextKind::Caption, -1, 0, "Schiene und Schraube", "Channel and bolt", "槽和螺栓"},
    {"DesignState", "MaterialSuffixText", TextKind::Field, -1, 0, "fv", "hdg", "fv"},
    {"Form02_SchieneSchraube", "MaterialItemTexts", TextKind::Field, 0, 0, "feuerverzinkt", "hot dip galvanized", "热浸镀锌"},
    {"Form02_SchieneSchraube", "MaterialItemTexts", TextKind::Field, 1, 0, "Edelstahl", "Stainless steel", "不锈钢"},
    {"Form02_SchieneSchraube", "AllChannelsText", TextKind::Field, -1, 0, "Alle Schienen", "All channels", "所有槽"},
    {"Form02_SchieneSchraube", "LengthTypeItemTexts", TextKind::Field, 0, 0, "Standard", "Standard", "标准"},
    {"Form02_SchieneSchraube", "LengthTypeItemTexts", TextKind::Field, 1, 0, "Benutzerdefiniert", "User defined", "用户定义"},
    {"Form02_SchieneSchraube", "SteelGradeItemTexts", TextKind::Field, 0, 0, "verzinkt 4.6 bzw. 8.8", "galvanised 4.6 resp. 8.8", "镀锌 4.6 或 8.8"},
    {"Form02_SchieneSchraube", "SteelGradeItemTexts", TextKind::Field, 1, 0, "Edelstahl A4-50 bzw. A4-70", "Stainless steel A4-50 resp. A4-70", "不锈钢 A4-50 或 A4-70"},
    {"Form02_SchieneSchraube", "GrB_Schiene", TextKind::Caption, -1, 0, "Schiene", "Channel", "槽"},
    {"Form02_SchieneSchraube", "L_Material", TextKind::Caption, -1, 0, "Material", "Material", "材料"},
    {"Form02_SchieneSchraube", "L_Schienenprofil", TextKind::Caption, -1, 0, "Schienenprofil", "Channel profile", "槽型"},
    {"Form02_SchieneSchraube", "L_TypLange", TextKind::Caption, -1, 0, "Typ (Länge)", "Type (length)", "类型（长度）"},
    {"Form02_SchieneSchraube", "L_Lange", TextKind::Caption, -1, 0, "Länge (mm)", "Length (mm)", "长度 (mm)"},
    {"Form02_SchieneSchraube", "ChB_AnzahlAnker", TextKind::Caption, -1, 0, "Anzahl Anker", "Number of studs", "锚栓数量"},
    {"Form02_SchieneSchraube", "ChB_ZusSchAnker", TextKind::Hint, -1, 0, "Zusätzlicher Schienenanker", "Additional rail anchors", "附加槽锚栓"},
    {"Form02_SchieneSchraube", "L_Anbauteildicke", TextKind::Caption, -1, 0, "Anbauteildicke", "Fixture thickness", "附件厚度"},
    {"Form02_SchieneSchraube", "GrB_Schraube", TextKind::Caption, -1, 0, "Schraube", "Bolt", "螺栓"},
    {"Form02_SchieneSchraube", "L_Werkstoffgute", TextKind::Caption, -1, 0, "Werkstoffgüte", "Steel grade", "钢材等级"},
    {"Form02_SchieneSchraube", "L_Durchmesser", TextKind::Caption, -1, 0, "Durchmesser (mm)", "Diameter (mm)", "直径 (mm)"},
    {"Form02_SchieneSchraube", "ChB_AbstMont", TextKind::Caption, -1, 0, "Abstandsmontage", "Stand-of-installation", "间隔安装"},
    {"Form02_SchieneSchraube", "L_Abstand", TextKind::Caption, -1, 0, "Abstand (mm)", "Distance (mm)", "间距 (mm)"},
    {"Form02_SchieneSchraube", "L_Einspanngrad", TextKind::Caption, -1, 0, "Einspanngrad (Xm)", "Degree of restraint", "约束度"},
    {"Form02_SchieneSchraube", "ChB_Langloch", TextKind::Caption, -1, 0, "Langloch im Anbauteil", "brcket with slotted holes", "带长孔的锚板"},
    {"Form02_SchieneSchraube", "L_Zahnschebendicke", TextKind::Caption, -1, 0, "Zahnscheibendicke", "Serrated washer", "齿形垫圈厚度"},
    {"Form02_SchieneSchraube", "L_KonsoleEinspanngrad", TextKind::Caption, -1, 0, "Einspanngrad", "Degree of restraint", "约束度"},
    // Concrete page.
    {"Form00_Haupt", "CategoryPanel3", TextKind::Caption, -1, 0, "Beton, Betondeckung", "Concrete, Concrete dimension", "混凝土，混凝土厚度"},
    {"Form03_Beton", "CubeStrengthTexts", TextKind::Field, 0, 0, "Würfel", "Cube", "立方體"},
    {"Form03_Beton", "CubeStrengthTexts", TextKind::Field, 1, 0, " N/mm²", " MPa", " MPa"},
    {"Form03_Beton", "ConcreteConditionItemTexts", TextKind::Field, 0, 0, "gerissener Beton", "Cracked concrete", "开裂混凝土"},
    {"Form03_Beton", "ConcreteConditionItemTexts", TextKind::Field, 1, 0, "ungerissener Beton", "Uncracked concrete", "未裂化混凝土"},
    {"Form03_Beton", "RB_BetonNormal", TextKind::Caption, -1, 0, "Normalbeton", "Normal concrete", "普通混凝土"},
    {"Form03_Beton", "RB_BetonLeicht", TextKind::Caption, -1, 0, "Leichtbeton", "Lightweight concrete", "轻质混凝土"},
    {"Form03_Beton", "L_Betongute", TextKind::Caption, -1, 0, "Betongüte", "Concrete grade", "混凝土等级"},
    {"Form03_Beton", "L_BetonRohdichte", TextKind::Caption, -1, 0, "Beton Rohdichte", "Concrete density", "混凝土密度"},
    {"Form03_Beton", "L_Vgrund", TextKind::Caption, -1, 0, "Verankerungsgrund", "Anchorage base", "锚固基础"},
    {"Form03_Beton", "L_BetonDicke", TextKind::Caption, -1, 0, "Betondicke (mm)", "Member thickness (mm)", "构件厚度 (mm)"},
    {"Form03_Beton", "L_BetonDeckung", TextKind::Caption, -1, 0, "Betondeckung (mm)", "Concrete cover (mm)", "混凝土保护层 (mm)"},
    {"Form03_Beton", "ChB_Randabstand1", TextKind::Caption, -1, 0, "Randabstand (mm)", "Edge distance (mm)", "边距 (mm)"},
    {"Form03_Beton", "ChB_Randabstand2", TextKind::Caption, -1, 0, "Randabstand (mm)", "Edge distance (mm)", "边距 (mm)"},
    {"Form03_Beton", "ChB_Randabstand3", TextKind::Caption, -1, 0, "Randabstand (mm)", "Edge distance (mm)", "边距 (mm)"},
    {"Form03_Beton", "ChB_Randabstand4", TextKind::Caption, -1, 0, "Randabstand (mm)", "Edge distance (mm)", "边距 (mm)"},
    // Reinforcement page.
    {"Form00_Haupt", "CategoryPanel4", TextKind::Caption, -1, 0, "Bewehrung", "Reinforcement", "钢筋"},
    {"Form04_Bewehrung", "RB_Unbewehrter", TextKind::Caption, -1, 0, "unbewehrter Beton", "Unreinforced concrete", "无筋混凝土"},
    {"Form04_Bewehrung", "RB_Normal", TextKind::Caption, -1, 0, "normal bewehrter Beton", "Normally reinforced concrete", "普通配筋混凝土"},
    {"Form04_Bewehrung", "RB_Dicht", TextKind::Caption, -1, 0, "dicht bewehrter Beton", "Densely reinforced concrete", "密集配筋混凝土"},
    // Supplementary reinforcement page: text fields, then captions.
    {"Form00_Haupt", "CategoryPanel5", TextKind::Caption, -1, 0, "Zulagebewehrung Zug", "Additional reinforcement for tension", "拉力用的附加钢筋"},
    {"Form05_Zulagebewehrung", "BondItemTexts", TextKind::Field, 0, 0, "gut (VB I)", "good (VB I)", "良好 (VB I)"},
    {"Form05_Zulagebewehrung", "BondItemTexts", TextKind::Field, 1, 0, "mäßig (VB II)", "moderate (VB II)", "中等 (VB II)"},
    {"Form05_Zulagebewehrung", "StirrupShapeItemTexts", TextKind::Field, 0, 0, "Gerade Bügel", "Straight stirrup", "直箍筋"},
    {"Form05_Zulagebewehrung", "StirrupShapeItemTexts", TextKind::Field, 1, 0, "Bügel mit Haken", "Hooked stirrup", "钩状箍筋"},
    {"Form05_Zulagebewehrung", "ChB_Zbewehrung", TextKind::Caption, -1, 0, "Zulagebewehrung vorhanden ?", "Additional reinforcement present ?", "有附加钢筋 ?"},
    {"Form05_Zulagebewehrung", "L_DurchmesBug", TextKind::Caption, -1, 0, "Durchmesser Bügel (mm)", "Stirrup diameter (mm)", "箍筋直径 (mm)"},
    {"Form05_Zulagebewehrung", "L_AnzAnker", TextKind::Caption, -1, 0, "Anzahl je Anker", "Number per anchor", "每个锚栓的数量"},
    {"Form05_Zulagebewehrung", "L_SchenkelLgZ", TextKind::Caption, -1, 0, "minimale Schenkellänge", "Minimum leg length", "最小支腿长度"},
    {"Form05_Zulagebewehrung", "L_Verbund", TextKind::Caption, -1, 0, "Verbundbedinung", "Bond condition", "粘结条件"},
    {"Form05_Zulagebewehrung", "L_Bugelform", TextKind::Caption, -1, 0, "Bügelform", "Stirrup shape", "箍筋形状"},
    // Edge reinforcement page: text fields, then captions.
    {"Form00_Haupt", "CategoryPanel6", TextKind::Caption, -1, 0, "Randbewehrung Querzug", "Additional reinforcement for shear", "剪力用的附加钢筋"},
    {"Form06_Randbewehrung", "EdgeReinforcementItemTexts", TextKind::Field, 0, 0, "keine Randbewehrung Querzug", "No edge reinforcement for shear", "无剪力用的边缘钢筋"},
    {"Form06_Randbewehrung", "EdgeReinforcementItemTexts", TextKind::Field, 1, 0, "gerade Randbewehrung \u2265 \u00f8 12 mm", "straight edge reinforcement \u2265 \u00f8 12 mm", "直边钢筋 \u2265 \u00f8 12 mm"},
    {"Form06_Randbewehrung", "EdgeReinforcementItemTexts", TextKind::Field, 2, 0, "mit Randbewehrung und Bügel a \u2264 100 mm", "with edge reinforcement and stirrup a \u2264 100 mm", "含边缘钢筋和箍筋 a \u2264 100 mm"},
    {"Form06_Randbewehrung", "EdgeReinforcementItemTexts", TextKind::Field, 3, 0, "Berechnung der zusätzlichen Bewehrung am Anker", "Calculation additional reinforcement at anchor", "计算锚栓的附加钢筋"},
    {"Form06_Randbewehrung", "BondItemTexts", TextKind::Field, 0, 0, "gut (VB I)", "good (VB I)", "良好 (VB I)"},
    {"Form06_Randbewehrung", "BondItemTexts", TextKind::Field, 1, 0, "mäßig (VB II)", "moderate (VB II)", "中等 (VB II)"},
    {"Form06_Randbewehrung", "StirrupShapeItemTexts", TextKind::Field, 0, 0, "Gerade Bügel", "Straight stirrup", "直箍筋"},
    {"Form06_Randbewehrung", "StirrupShapeItemTexts", TextKind::Field, 1, 0, "Bügel mit Haken", "Hooked stirrup", "钩状箍筋"},
    {"Form06_Randbewehrung", "RB_SteckerBu", TextKind::Caption, -1, 0, "Bügel als Stecker", "Plug-in stirrup", "插入式箍筋"},
    {"Form06_Randbewehrung", "RB_GeschloseneBu", TextKind::Caption, -1, 0, "geschlossener Bügel", "Closed stirrup", "封闭箍筋"},
    {"Form06_Randbewehrung", "L_DurchmesRand", TextKind::Caption, -1, 0, "Durchmesser Randstab (mm)", "Edge bar diameter (mm)", "边缘钢筋直径 (mm)"},
    {"Form06_Randbewehrung", "L_DurchmesBug", TextKind::Caption, -1, 0, "Durchmesser Bügel (mm)", "Stirrup diameter (mm)", "箍筋直径 (mm)"},
    {"Form06_Randbewehrung", "L_AnzAnker", TextKind::Caption, -1, 0, "Anzahl je Anker", "Number per anchor", "每个锚栓的数量"},
    {"Form06_Randbewehrung", "L_SchenkelLgQ", TextKind::Caption, -1, 0, "minimale Schenkellänge", "Minimum leg length", "最小支腿长度"},
    {"Form06_Randbewehrung", "L_Verbund2", TextKind::Caption, -1, 0, "Verbundbedingung", "Bond condition", "粘结条件"},
    {"Form06_Randbewehrung", "L_Bugelform2", TextKind::Caption, -1, 0, "Bügelform", "Stirrup shape", "箍筋形状"},
    // Load page: text fields, then captions.
    {"Form00_Haupt", "CategoryPanel7", TextKind::Caption, -1, 0, "Belastung", "Loads", "荷载"},
    {"Form07_Belastung", "LoadArrangementItemTexts", TextKind::Field, 0, 0, "Einzellast", "Single load", "单荷载"},
    {"Form07_Belastung", "LoadArrangementItemTexts", TextKind::Field, 1, 0, "Lastpaar", "Pair load", "成对荷载"},
    {"Form07_Belastung", "LoadArrangementItemTexts", TextKind::Field, 2, 0, "regelmäßig", "Continuous", "持续的"},
    {"Form07_Belastung", "LoadArrangementItemTexts", TextKind::Field, 3, 0, "beliebige Last", "Any loads", "任意荷载"},
    {"Form07_Belastung", "LoadNamePrefix", TextKind::Field, -1, 0, "Last ", "Load ", "荷载 "},
    {"Form07_Belastung", "L_Lasttyp", TextKind::Caption, -1, 0, "Lasttyp", "Load type", "荷载类型"},
    {"Form07_Belastung", "ChB_Bemes", TextKind::Caption, -1, 0, "Bemessungslasten", "Design loads", "设计荷载"},
    {"Form07_Belastung", "L_WertYG", TextKind::Caption, -1, 0, "Beiwert ständige Lasten", "Factor permanent loads", "永久荷载系数"},
    {"Form07_Belastung", "L_WertYQ", TextKind::Caption, -1, 0, "Beiwert veränderliche Lasten", "Factor variable loads", "可变荷载系数"},
    {"Form07_Belastung", "L_Lastabst", TextKind::Caption, -1, 0, "Lastabstand (mm)", "Load spacing (mm)", "荷载间距 (mm)"},
    {"Form07_Belastung", "L_AnzahlLast", TextKind::Caption, -1, 0, "Anzahl Lasten", "Number of loads", "荷载数量"},
    {"Form07_Belastung", "ChB_VerschibDef", TextKind::Caption, -1, 0, "Verschiebebereich definiren (mm)", "Define sliding area (mm)", "定义滑动区 (mm)"},
    {"Form07_Belastung", "BitBtn_Hinzufugen", TextKind::Caption, -1, 0, "Hinzufügen", "Add", "添加"},
    {"Form07_Belastung", "BitBtn_Entfernen", TextKind::Caption, -1, 0, "Entfernen", "Remove", "移除"},
    {"Form07_Belastung", "Anpassen1", TextKind::MenuItem, -1, 0, "Anpassen", "Adapt", "调整"},
    // Side-bar result summary.
    {"Form00_Haupt", "CategoryPanel8", TextKind::Caption, -1, 0, "Ergebnis", "Result", "结果"},
    {"Form08_Ergebnis", "L_Schiene", TextKind::Caption, -1, 0, "Schiene", "Channel", "槽"},
    {"Form08_Ergebnis", "L_Schraube", TextKind::Caption, -1, 0, "Schraube", "Bolt", "螺栓"},
    {"Form08_Ergebnis", "L_BerechnungOption", TextKind::Caption, -1, 0, "Berechnung nach Option ", "Calculation by option ", "根據計算選項 "},
    // Bracket panels.
    {"Form00_Haupt", "CategoryPanel9", TextKind::Caption, -1, 0, "Konsolenabmessungen", "Bracket dimensions", "锚板尺寸"},
    {"Form00_Haupt", "CategoryPanel10", TextKind::Caption, -1, 0, "Konsolen Belastung", "Loads", "荷载"},
    // Result window: column captions, the names of the checks and the edge warnings, captions.
    {"FormErgebnis", "ColumnCaptionTexts", TextKind::Field, 0, 0, "Bezeichnung", "Description", "描述"},
    {"FormErgebnis", "ColumnCaptionTexts", TextKind::Field, 1, 0, "Maximale Auslastung", "Maximum utilisation", "最大利用率"},
    {"FormErgebnis", "ColumnCaptionTexts", TextKind::Field, 2, 0, "Ergebnis", "Result", "结果"},
    {"FormErgebnis", "CheckTexts", TextKind::Field, 10, 0, "Anker", "Anchor", "锚栓"},
    {"FormErgebnis", "CheckTexts", TextKind::Field, 11, 0, "Zug - Verbindung zwischen Anker und Schiene", "Tension - Connection between anchor and channel", "拉力 - 锚栓和槽之间的连接"},
    {"FormErgebnis", "CheckTexts", TextKind::Field, 12, 0, "Zug - Herausziehen", "Tension - Pullout failure", "拉力 - 拉出破坏"},
    {"FormErgebnis", "CheckTexts", TextKind::Field, 13, 0, "Zug - Kegelförmiger Betonausbruch", "Tension - Concrete cone failure", "拉力 - 混凝土锥体破坏"},
    {"FormErgebnis", "CheckTexts", TextKind::Field, 14, 0, "Quer - Anker Y", "Shear - Steel anchor failure", "剪力 - 钢锚栓破坏"},
    {"FormErgebnis", "CheckTexts", TextKind::Field, 15, 0, "Quer - Rückwärtiger Betonausbruch", "Shear - Concrete pry -out-failure", "剪力 - 混凝土剪撬破坏"},
    {"FormErgebnis", "CheckTexts", TextKind::Field, 16, 0, "Quer - Betonkantenbruch c", "Shear - Concrete edge failure c", "剪力 - 混凝土边缘破坏 c"},
    {"FormErgebnis", "CheckTexts", TextKind::Field, 17, 0, "Interaktion Anker Stahl", "Interaction anchor steel", "交互锚钢"},
    {"FormErgebnis", "CheckTexts", TextKind::Field, 18, 0, "Interaktion Anker Beton", "Interaction anchor concrete", "交互锚固混凝土"},
    {"FormErgebnis", "CheckTexts", TextKind::Field, 21, 0, "Laststelung", "Load position", "荷载位置"},
    {"FormErgebnis", "CheckTexts", TextKind::Field, 22, 0, "Lastpunkt", "Load point", "荷载点"},
    {"FormErgebnis", "CheckTexts", TextKind::Field, 23, 0, "Zug - Aufbiegung der Schiene", "Tension - steel failure channel lips", "拉力 - 钢破坏槽边缘"},
    {"FormErgebnis", "CheckTexts", TextKind::Field, 24, 0, "Zug - Schraube", "Tension - steel failure bolt", "拉力 - 钢破坏螺栓"},
    {"FormErgebnis", "CheckTexts", TextKind::Field, 25, 0, "Quer - Schraube Y", "Shear - steel failure bolt", "剪力 - 钢破坏螺栓"},
    {"FormErgebnis", "CheckTexts", TextKind::Field, 26, 0, "Quer - Profilschenkel Y", "Shear - steel failure channel lips", "剪力 - 钢破坏槽边缘"},
    {"FormErgebnis", "CheckTexts", TextKind::Field, 27, 0, "Interaktion am Lastangriffspunkt", "Interaction at the load point", "在荷载点交互"},
    {"FormErgebnis", "CheckTexts", TextKind::Field, 28, 0, "Interaktion Schraube", "Interaction bolt", "交互螺栓"},
    {"FormErgebnis", "CheckTexts", TextKind::Field, 29, 0, "- Der Randabstand cmin vom Anker zum Betonrand c11 ist zu klein! ", "- The edge distance c11 is too small ! ", "- 边距c11太小 ! "},
    {"FormErgebnis", "CheckTexts", TextKind::Field, 30, 0, "- Der Randabstand cmin vom Anker zum Betonrand c12 ist zu klein! ", "- The edge distance c12 is too small ! ", "- 边距c12太小 ! "},
    {"FormErgebnis", "CheckTexts", TextKind::Field, 31, 0, "- Der Randabstand cmin vom Schienenende zum Betonrand c21-x ist zu klein! ", "- The distance c21-x from the end of the channel to the concrete edge is too small ! ", "- 槽端至混凝土边缘的距离c21-x太小 ! "},
    {"FormErgebnis", "CheckTexts", TextKind::Field, 32, 0, "- Der Randabstand cmin vom Schienenende zum Betonrand c22-x ist zu klein! ", "- The distance c22-x from the end of the channel to the concrete edge is too small !  ", "- 槽端至混凝土边缘的距离c22-x太小 ! "},
    {"FormErgebnis", "BitBtn_Weiter", TextKind::Caption, -1, 0, "Weiter", "Continue", "继续"},
    {"FormErgebnis", "GrB_Optim", TextKind::Caption, -1, 0, "Randabstände", "Edge distances", "边距"},
    {"FormErgebnis", "GrB_Beschr", TextKind::Caption, -1, 0, "Beschreibung", "Description", "描述"},
    {"FormErgebnis", "L_Durcmesser", TextKind::Caption, -1, 0, "Durchmesser", "Diameter", "直径"},
    {"FormErgebnis", "L_Gute", TextKind::Caption, -1, 0, "Ausführung / Güte", "Finish / grade", "表面处理 / 等级"},
    {"FormErgebnis", "L_Lange", TextKind::Caption, -1, 0, "Länge", "Length", "长度"},
    {"FormErgebnis", "L_Schiene", TextKind::Caption, -1, 0, "Schiene", "Channel", "槽"},
    {"FormErgebnis", "L_Schraube", TextKind::Caption, -1, 0, "Schraube", "Bolt", "螺栓"},
    {"FormErgebnis", "L_Verfug", TextKind::Caption, -1, 0, "Verfügbarkeit", "Availability", "供货情况"},
    {"FormErgebnis", "L_Lagerware", TextKind::Caption, -1, 0, "Lagerware", "Stock item", "库存产品"},
    // Options, about and update windows, the report window's tool bar.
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

// Hands out the whole table as a read-only view for callers that walk the rows themselves, in the
// order in which they stand, instead of asking for a single text. The view owns nothing and copies
// nothing; it points into an array with static storage, so a caller may keep it as long as the
// program runs. Rows come unfiltered: a caller meets the DesignState rows, which have no control
// behind them, and both SpBtn_WWW rows, so it has to check the window, the kind and the edition
// before it assigns a text.
std::span<const LanguageText> LanguageTextTable()
{
    // The array converts to the span by itself and brings its element count along, so a row added
    // to or removed from the table needs no number changed here or in the loops below. This works
    // only while kTexts is a true array in this scope; if it were turned into a plain pointer, the
    // length would be lost and this return would no longer compile.
    return kTexts;
}

// Copies the DesignState rows of the table into the string members of ds, in the chosen language.
// Rows are matched to members by name through the local fields list, because C++ can't find a
// member from a string at run time. The members receive copies, so they don't follow a later
// change of language: the function must run again, and it then overwrites the old texts. Index and
// edition are not looked at, which is enough as long as each of these rows has index -1 and
// edition 0. Members of ds outside the list stay untouched.
void ApplyDesignStateTexts(DesignState& ds, int language)
{
    // Pairs the name used in the table's target column with the member it fills. The member is
    // held as a pointer to member, not as an address, so the list belongs to no particular
    // DesignState and can serve whichever object the caller passes in. Its type admits QString
    // members only; an entry for a member of another type is refused by the compiler. The name
    // half has no such check: a misspelt name compiles and then simply never matches a row.
    struct FieldRef {
        const char* name;
        QString DesignState::*member;
    };
    // Must agree with the table's DesignState rows: at present 22 rows face 22 entries. A new text
    // of this kind needs both a row above and an entry here. With the row alone, the text is
    // skipped without a message; with the entry alone, the member keeps whatever it held before
    // the call. The order is free, as matching goes by name; MaterialSuffixText stands last here,
    // while its row sits among the channel and bolt texts. Take care that both halves of an entry
    // name the same member, since a mix-up compiles and puts the text into the wrong field. Being
    // static, the list is shared by all calls.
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
        {"MsgInvalidNumber", &DesignState::MsgInvalidNumber},
        {"MaterialSuffixText", &DesignState::MaterialSuffixText},
    };
    // Walks the rows outside and the fields inside, so the table decides what is written. For the
    // row TitleFrontView the inner loop passes ProgramTitleText and FileCaptionText, matches at
    // the third entry and stores "Vorderansicht", "Front view" or the Chinese text in
    // ds.TitleFrontView. The walk goes on to the end of the table, so if two DesignState rows ever
    // had the same target, the later one would win. LookUpText does the reverse and stops at the
    // first match, so a duplicate would make the two functions disagree.
    for (const LanguageText& t : kTexts) {
        // The whole table has to be scanned, because the DesignState rows are not in one block:
        // MsgSettingsNotWritten, which belongs to Form00_Haupt, stands between two of them, and
        // MaterialSuffixText comes much later among the rows of the side bar. Testing the window
        // first spares the other rows the inner loop and keeps a control or form text that happens
        // to have the same target name out of ds. strcmp is needed because == on two C strings
        // would compare their addresses, and equal literals need not share one.
        if (std::strcmp(t.window, "DesignState") != 0) continue;
        for (const FieldRef& f : fields)
            if (std::strcmp(f.name, t.target) == 0) ds.*f.member = QString::fromUtf8(t.text(language));
    }
}

// Finds a single text by window, target, index and edition and returns it as a new QString in the
// given language. Both window and target are needed, because names repeat between windows:
// SpBtn_Print exists in Form00_Haupt and in Form_FR, and BondItemTexts in Form05_Zulagebewehrung
// and in Form06_Randbewehrung. Neither pointer may be null, as strcmp reads both. Names must match
// exactly, including upper and lower case. Pass index -1 for a text that is not part of a list;
// index 0 means the first item and does not find a single text.
QString LookUpText(const char* window, const char* target, int language, int index, int firmaNom)
{
    // Takes the first row that passes all four tests. Asking for FormErgebnis, CheckTexts and
    // index 12 skips the rows for 10 and 11 and returns the pullout text. For SpBtn_WWW both rows
    // agree in window, target and index, so only appliesToEdition(firmaNom) can tell them apart;
    // without that test the row marked 12 would be returned for every edition. The kind is not
    // compared: should a control ever get both a caption and a hint under the same index, this
    // loop would give back whichever stands first, and the kind would have to become part of the
    // search.
    for (const LanguageText& t : kTexts) {
        if (std::strcmp(t.window, window) == 0 && std::strcmp(t.target, target) == 0
            && t.index == index && t.appliesToEdition(firmaNom))
            return QString::fromUtf8(t.text(language));
    }
    // Reached when no row fits, for example with a misspelt name, a list text asked for with index
    // -1, or a gap such as CheckTexts 19. The result is a null QString, and nothing is reported,
    // so a caller that shows it unchecked displays a blank. Callers can test it with isEmpty(),
    // which is true for a null string too; as no row holds an empty text in any of its three
    // languages, an empty result can be taken as not found. That stops being true once a row with
    // an empty text is added.
    return {};
}

} // namespace brevanto
